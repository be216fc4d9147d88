/*
 * Sorts paths handed in from outside into video entries, image entries and refused names, in the
 * order of the paths. A folder is scanned once for each list's forms. A file goes to the first
 * list whose forms match its name, and the video list is tried first.
 */
#include "app/IncomingPaths.h"

#include <filesystem>
#include <system_error>

#include "app/FileListScan.h"
#include "engine/MediaKinds.h"

namespace {

void Append(std::vector<FileEntry>& to, std::vector<FileEntry> from) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

}  // namespace

SortedPaths SortIncomingPaths(const std::vector<std::string>& paths) {
    SortedPaths sorted;
    for (const std::string& path : paths) {
        std::error_code error;
        // An error here counts as not a folder. The path is then judged by its name, and a
        // matching name that is no readable file ends up neither listed nor refused.
        if (std::filesystem::is_directory(path, error)) {
            Append(sorted.videos, ScanFolder(path, VideoExtensionForms()));
            Append(sorted.images, ScanFolder(path, ImageExtensionForms()));
            continue;
        }
        const std::string name = std::filesystem::path(path).filename().string();
        std::vector<FileEntry>* list = MatchesExtensionForm(name, VideoExtensionForms())   ? &sorted.videos
                                       : MatchesExtensionForm(name, ImageExtensionForms()) ? &sorted.images
                                                                                           : nullptr;
        if (!list) {
            sorted.refused.push_back(name);
        } else {
            Append(*list, EntriesOfPaths({path}));
        }
    }
    return sorted;
}
