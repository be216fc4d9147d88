/*
 * Implements the INI profile functions on top of whole-file reads and atomic file writes. Every
 * public call takes the one process-wide mutex and reads the file again, then either looks a
 * section/key up in the text or rewrites the whole text with one key changed. The read and the
 * write of WriteProfileString both happen under that lock, so two writers in this process can't
 * interleave and drop each other's keys.
 */
#include "platform/ProfileIni.h"

#include <sys/stat.h>

#include <cerrno>
#include <mutex>
#include <optional>

#include "platform/AtomicFile.h"
#include "platform/IniText.h"

namespace platform {
namespace {

// A function-local static, so the mutex is built on first use by whichever thread calls first,
// independent of the order of static initialisation.
std::mutex& ProfileLock() {
    static std::mutex lock;
    return lock;
}

bool IsMissing(const std::string& path) {
    struct stat info {};
    // True only when stat fails with ENOENT; a permission error or any other failure counts as
    // present, so the caller refuses to overwrite.
    return ::stat(path.c_str(), &info) != 0 && errno == ENOENT;
}

std::optional<std::string> FindValue(std::string_view section, std::string_view key,
                                     const std::string& path) {
    std::optional<std::string> text = ReadWholeFile(path);
    if (!text) {
        return std::nullopt;
    }
    return FindIniValue(*text, section, key);
}

}  // namespace

std::string ReadProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                              const std::string& path) {
    std::lock_guard guard(ProfileLock());
    std::optional<std::string> value = FindValue(section, key, path);
    return value ? *value : std::string(defaultValue);
}

std::string ReadProfileText(const std::string& path) {
    std::lock_guard guard(ProfileLock());
    return ReadWholeFile(path).value_or(std::string());
}

int ReadProfileInt(std::string_view section, std::string_view key, int defaultValue,
                   const std::string& path) {
    std::lock_guard guard(ProfileLock());
    std::optional<std::string> value = FindValue(section, key, path);
    // An empty value gives the default rather than going to ParseProfileInt, as a missing one
    // does.
    if (!value || value->empty()) {
        return defaultValue;
    }
    return ParseProfileInt(*value);
}

bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value,
                        const std::string& path) {
    if (!IsWritableIniEntry(section, key, value)) {
        return false;
    }
    std::lock_guard guard(ProfileLock());
    std::optional<std::string> text = ReadWholeFile(path);
    if (!text) {
        // Only a missing file counts as empty; an unreadable one must not be replaced by a single key.
        if (!IsMissing(path)) {
            return false;
        }
        text.emplace();
    }
    return WriteFileAtomically(path, SetIniValue(*text, section, key, value));
}

}  // namespace platform
