#pragma once

#include <string>
#include <vector>

#include <QString>

#include "engine/JobRecords.h"
#include "engine/MediaKinds.h"

// What each list accepts: the open-file dialog's filter and the extension forms of a folder scan.
struct FileListKind {
    QString dialogDescription;  // the filter's description, as the dialog shows it
    QString dialogPatterns;     // ";"-separated patterns; the dialog matches them without regard to case
    QString folderTitle;        // title of the folder picker
    const std::vector<std::string>* extensionForms;  // compared case-sensitively by the folder scan
};

FileListKind VideoListKind();
FileListKind ImageListKind();

// The files of folder (not of its sub-folders) whose extension is one of forms, sorted by name, each
// with its full path and size. Everything of the scan is collected before the caller adds any row. A
// folder that cannot be read gives nothing.
std::vector<FileEntry> ScanFolder(const std::string& folder, const std::vector<std::string>& forms);

// Entries for the files the open-file dialog returned, in the dialog's order; a path that is no longer
// a readable file is left out.
std::vector<FileEntry> EntriesOfPaths(const std::vector<std::string>& paths);
