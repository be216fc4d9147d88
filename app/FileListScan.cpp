#include "app/FileListScan.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/MediaKinds.h"

const FileListKind& VideoListKind() {
    static const FileListKind kind{
        QString::fromUtf8("视频文件(*.mp4;*.flv;*.wmv;*.avi;*.mov;*.mkv;*.m4v;*.f4v;*.ts;*.mts;*.rm;*.rmvb;"
                          "*.m3u8;*.webm;*.mpg;*.mpeg;*.asf;*.dat;*.3gp;*.3g2;*.vob;*.ogv;*.divx;*.mxf)"),
        QStringLiteral("*.mp4;*.flv;*.wmv;*.avi;*.mov;*.mkv;*.m4v;*.f4v;*.ts;*.mts;*.rm;*.rmvb;*.m3u8;*.webm;"
                       "*.mpg;*.mpeg;*.asf;*.dat;*.3gp;*.3g2;*.vob;*.ogv;*.divx;*.mxf"),
        QString::fromUtf8("选择视频存放目录"),
        &VideoExtensionForms(),
    };
    return kind;
}

const FileListKind& ImageListKind() {
    static const FileListKind kind{
        QString::fromUtf8("支持图片格式(*.bmp;*.jpg;*.jpeg;*.jpe;*.png;*.gif;*.webp;*.avif;*.heic;*.heif)"),
        QStringLiteral("*.bmp;*.jpg;*.jpeg;*.jpe;*.png;*.gif;*.webp;*.avif;*.heic;*.heif"),
        QString::fromUtf8("选择图片存放目录"),
        &ImageExtensionForms(),
    };
    return kind;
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
        const auto size = entry.file_size(error);
        if (error) {
            continue;
        }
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
        if (auto entry = MakeFileEntry(path)) {
            entries.push_back(std::move(*entry));
        }
    }
    return entries;
}
