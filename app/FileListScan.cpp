#include "app/FileListScan.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// Longest extension a folder scan compares; longer ones match nothing.
constexpr size_t kMaxExtensionLength = 19;

const std::vector<std::string> kVideoForms = {
    "mp4",  "MP4",  "flv",  "FLV",  "wmv", "WMV", "avi",  "AVI",  "mov",  "MOV",  "mkv",  "MKV",
    "m4v",  "M4V",  "f4v",  "F4V",  "ts",  "TS",  "mts",  "MTS",  "rm",   "RM",   "rmvb", "RMVB",
    "m3u8", "M3U8", "webm", "WEBM", "mpg", "MPG", "mpeg", "MPEG", "asf",  "ASF",  "dat",  "DAT",
    "3gp",  "3GP",  "3g2",  "3G2",  "vob", "VOB", "ogv",  "OGV",  "divx", "DIVX", "mxf",  "MXF",
};

const std::vector<std::string> kImageForms = {"bmp", "BMP", "jpg", "JPG", "png", "PNG", "gif", "GIF"};

}  // namespace

const FileListKind& VideoListKind() {
    static const FileListKind kind{
        QString::fromUtf8("视频文件(*.mp4;*.flv;*.wmv;*.avi;*.mov;*.mkv;*.m4v;*.f4v;*.ts;*.mts;*.rm;*.rmvb;"
                          "*.m3u8;*.webm;*.mpg;*.mpeg;*.asf;*.dat;*.3gp;*.3g2;*.vob;*.ogv;*.divx;*.mxf)"),
        QStringLiteral("*.mp4;*.flv;*.wmv;*.avi;*.mov;*.mkv;*.m4v;*.f4v;*.ts;*.mts;*.rm;*.rmvb;*.m3u8;*.webm;"
                       "*.mpg;*.mpeg;*.asf;*.dat;*.3gp;*.3g2;*.vob;*.ogv;*.divx;*.mxf"),
        QString::fromUtf8("选择视频存放目录"),
        &kVideoForms,
    };
    return kind;
}

const FileListKind& ImageListKind() {
    static const FileListKind kind{
        QString::fromUtf8("支持图片格式(*.bmp;*.jpg;*.png;*.gif)"),
        QStringLiteral("*.bmp;*.jpg;*.png;*.gif"),
        QString::fromUtf8("选择图片存放目录"),
        &kImageForms,
    };
    return kind;
}

bool MatchesExtensionForm(const std::string& name, const std::vector<std::string>& forms) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        return false;
    }
    const std::string extension = name.substr(dot + 1);
    if (extension.size() > kMaxExtensionLength) {
        return false;
    }
    return std::find(forms.begin(), forms.end(), extension) != forms.end();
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
