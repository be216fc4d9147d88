/*
 * Runs the lists' slow file work on worker threads and posts each outcome as a ListEvent to the
 * window's mailbox. Folder scans and path sorting are posted to scans_, and duration probes to
 * probes_. Each found file is paired with the CanonicalKey of its path before it is posted.
 */
#include "app/ListFeeder.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "app/FileListScan.h"
#include "app/IncomingPaths.h"
#include "app/WorkerMailbox.h"
#include "engine/MediaKinds.h"
#include "engine/MediaProbe.h"

namespace {

// Rows arrive in parts of this many, so a large folder shows its first rows at once and the window
// never adds more in one go than it can in a few milliseconds.
constexpr size_t kPartSize = 1000;

}  // namespace

std::string CanonicalKey(const std::string& path) {
    std::error_code error;
    // weakly_canonical resolves the part of the path that exists. When it fails, the absolute path
    // is normalised lexically instead, or the path itself if that fails too, so a key is always
    // produced.
    const auto canonical = std::filesystem::weakly_canonical(path, error);
    if (!error) {
        return canonical.string();
    }
    const auto absolute = std::filesystem::absolute(path, error);
    return (error ? std::filesystem::path(path) : absolute).lexically_normal().string();
}

std::vector<FoundFile> WithKeys(std::vector<FileEntry> entries) {
    std::vector<FoundFile> found;
    found.reserve(entries.size());
    for (FileEntry& entry : entries) {
        std::string key = CanonicalKey(entry.filePath);
        found.push_back(FoundFile{std::move(entry), std::move(key)});
    }
    return found;
}

ListFeeder::ListFeeder(WorkerMailbox& mailbox, DurationProbe probe)
    : mailbox_(mailbox), probe_(probe ? std::move(probe) : DurationProbe(ProbeMediaDuration)) {}

void ListFeeder::ScanFolder(FoundFor list, const std::string& folder) {
    scans_.Post([this, list, folder](std::stop_token stop) {
        const auto& forms = list == FoundFor::VideoList ? VideoExtensionForms() : ImageExtensionForms();
        std::vector<FileEntry> entries = ::ScanFolder(folder, forms);
        size_t next = 0;
        // The do-while posts one part even for an empty folder; that part is marked last, so the
        // list's pending-scan count still drops.
        do {
            const size_t end = std::min(entries.size(), next + kPartSize);
            FilesFound part;
            part.target = list;
            std::vector<FileEntry> slice(
                std::make_move_iterator(entries.begin() + static_cast<ptrdiff_t>(next)),
                std::make_move_iterator(entries.begin() + static_cast<ptrdiff_t>(end)));
            (list == FoundFor::VideoList ? part.videos : part.images) = WithKeys(std::move(slice));
            // A stop seen while a part is built marks that part last and ends the loop. Without a
            // stop, 2500 files go out as parts of 1000, 1000 and 500, and only the third is marked
            // last.
            part.last = end == entries.size() || stop.stop_requested();
            mailbox_.PostEvent(ListEvent(std::move(part)));
            next = end;
        } while (next < entries.size() && !stop.stop_requested());
    });
}

void ListFeeder::SortPaths(const std::vector<std::string>& paths) {
    scans_.Post([this, paths](std::stop_token) {
        SortedPaths sorted = SortIncomingPaths(paths);
        FilesFound found;
        found.target = FoundFor::Sorted;
        found.videos = WithKeys(std::move(sorted.videos));
        found.images = WithKeys(std::move(sorted.images));
        found.refused = std::move(sorted.refused);
        mailbox_.PostEvent(ListEvent(std::move(found)));
    });
}

void ListFeeder::ProbeDuration(int32_t taskId, const std::string& path) {
    probes_.Post([this, taskId, path](std::stop_token) {
        mailbox_.PostEvent(ListEvent(DurationProbed{taskId, probe_(path)}));
    });
}
