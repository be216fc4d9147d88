/*
 * Describes what the video and image lists accept, and turns a folder or the dialog's paths into
 * file entries. The kind functions pair the dialog's filter texts with the engine's extension
 * forms. ScanFolder reads one folder level and skips anything it cannot size. EntriesOfPaths wraps
 * MakeFileEntry for each path.
 */
#include "app/FileListScan.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <QCoreApplication>

#include "engine/MediaKinds.h"

// Made anew on each call, so the texts are in the language in force.
FileListKind VideoListKind() {
    // The translated description repeats the pattern list, and the folder scan uses the separate
    // VideoExtensionForms, so adding an extension means changing all three in step.
    return FileListKind{
        QCoreApplication::translate(
            "FileListScan",
            "视频文件(*.mp4;*.flv;*.wmv;*.avi;*.mov;*.mkv;*.m4v;*.f4v;*.ts;*.mts;*.rm;*.rmvb;"
            "*.m3u8;*.webm;*.mpg;*.mpeg;*.asf;*.dat;*.3gp;*.3g2;*.vob;*.ogv;*.divx;*.mxf)"),
        QStringLiteral("*.mp4;*.flv;*.wmv;*.avi;*.mov;*.mkv;*.m4v;*.f4v;*.ts;*.mts;*.rm;*.rmvb;*.m3u8;*.webm;"
                       "*.mpg;*.mpeg;*.asf;*.dat;*.3gp;*.3g2;*.vob;*.ogv;*.divx;*.mxf"),
        QCoreApplication::translate("FileListScan", "选择视频存放目录"),
        &VideoExtensionForms(),
    };
}

FileListKind ImageListKind() {
    return FileListKind{
        QCoreApplication::translate(
            "FileListScan", "支持图片格式(*.bmp;*.jpg;*.jpeg;*.jpe;*.png;*.gif;*.webp;*.avif;*.heic;*.heif)"),
        QStringLiteral("*.bmp;*.jpg;*.jpeg;*.jpe;*.png;*.gif;*.webp;*.avif;*.heic;*.heif"),
        QCoreApplication::translate("FileListScan", "选择图片存放目录"),
        &ImageExtensionForms(),
    };
}

std::vector<FileEntry> ScanFolder(const std::string& folder, const std::vector<std::string>& forms) {
    std::vector<FileEntry> found;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) {
        return found;
    }
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        // A folder named like a video is no file to compress; only regular files (or links to them).
        if (!MatchesExtensionForm(name, forms) || !entry.is_regular_file(error)) {
            continue;
        }
        // A file whose size cannot be read is skipped rather than listed with a wrong size.
        const auto size = entry.file_size(error);
        if (error) {
            continue;
        }
        // The path is built from the folder as the caller spelled it plus the name, not from a
        // canonical form.
        found.push_back(
            FileEntry{name, (std::filesystem::path(folder) / name).string(), static_cast<int64_t>(size)});
    }
    // The directory's own order is arbitrary on Linux; rows come in name order.
    std::sort(found.begin(), found.end(),
              [](const FileEntry& a, const FileEntry& b) { return a.fileName < b.fileName; });
    return found;
}

std::vector<FileEntry> EntriesOfPaths(const std::vector<std::string>& paths) {
    std::vector<FileEntry> entries;
    for (const std::string& path : paths) {
        // A path for which MakeFileEntry gives nothing is skipped, and the remaining entries keep
        // their order.
        if (auto entry = MakeFileEntry(path)) {
            entries.push_back(std::move(*entry));
        }
    }
    return entries;
}
