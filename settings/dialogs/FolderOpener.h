#pragma once

#include <string>
#include <vector>

// Shows a folder in the desktop's file manager. The dialogs open folders through FolderOpen(); tests
// put a RecordingFolderOpener in place with SetFolderOpener and see what would have been opened.
class FolderOpener {
  public:
    virtual ~FolderOpener() = default;
    // False when the desktop could not be asked to open it.
    virtual bool OpenFolder(const std::string& path) = 0;
};

FolderOpener& FolderOpen();
// Replaces the opener (not owned); nullptr brings back the desktop's.
void SetFolderOpener(FolderOpener* opener);

// Opens nothing and keeps every path it was asked for, in order.
class RecordingFolderOpener : public FolderOpener {
  public:
    bool OpenFolder(const std::string& path) override {
        opened.push_back(path);
        return true;
    }
    std::vector<std::string> opened;
};
