/*
 * Owns one newly created file. Claim opens the first candidate name that does not exist yet.
 * WriteAll writes all the bytes and closes the file. MoveToFreeName renames it to a free name
 * without replacing anything. The destructor closes any open handle and deletes the file unless a
 * rename succeeded and set keep_.
 */
#include "engine/ClaimedFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/RenameNoReplace.h"

namespace {

// Enough for every "(n)" a folder could sensibly hold; ends the loop should the candidates repeat.
constexpr int kMaxClaimAttempts = 100000;

}  // namespace

ClaimedFile::~ClaimedFile() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
    // A file that was claimed and written but never moved is deleted here.
    if (!path_.empty() && !keep_) {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
}

Result<void> ClaimedFile::Claim(const std::function<std::string()>& nextCandidate) {
    std::string previous;
    // The loop stops when the generator repeats its last candidate or after kMaxClaimAttempts
    // tries. Either way it fails with EEXIST and names the last candidate tried.
    for (int attempt = 0; attempt < kMaxClaimAttempts; ++attempt) {
        std::string candidate = nextCandidate();
        if (candidate == previous) {
            break;
        }
        // "x" creates the file only when it does not exist yet (O_EXCL); "e" keeps it out of the encoder
        // and every other program this process starts (O_CLOEXEC).
        file_ = std::fopen(candidate.c_str(), "wbxe");
        if (file_ != nullptr) {
            path_ = std::move(candidate);
            return {};
        }
        // Any error other than "already exists" ends the claim at once.
        if (errno != EEXIST) {
            // errno is saved before the message is built.
            const int code = errno;
            return Fail(code, "cannot create " + candidate + ": " + std::strerror(code));
        }
        previous = std::move(candidate);
    }
    return Fail(EEXIST, "no free file name near " + previous);
}

Result<void> ClaimedFile::WriteAll(std::string_view bytes) {
    if (file_ == nullptr) {
        return Fail(EBADF, "no file to write");
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
    // The file is closed even after a short write, so file_ is null either way and a second
    // WriteAll fails with EBADF.
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!written || !closed) {
        const int code = errno;
        return Fail(code, "cannot write " + path_ + ": " + std::strerror(code));
    }
    return {};
}

// Closing keeps the file on disk; only the destructor, without keep_, removes it.
void ClaimedFile::Close() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

Result<void> ClaimedFile::MoveToFreeName(const std::function<std::string()>& nextCandidate) {
    std::string previous;
    for (int attempt = 0; attempt < kMaxClaimAttempts; ++attempt) {
        std::string candidate = nextCandidate();
        if (candidate == previous) {
            break;
        }
        // Returns 0 on success, otherwise an error code. EEXIST means the name is taken, so the
        // next candidate is tried.
        const int code = platform::RenameNoReplace(path_, candidate);
        if (code == 0) {
            path_ = std::move(candidate);
            // Set only after a successful rename.
            keep_ = true;
            return {};
        }
        if (code != EEXIST) {
            return Fail(code, "cannot name the result " + candidate + ": " + std::strerror(code));
        }
        previous = std::move(candidate);
    }
    return Fail(EEXIST, "no free file name near " + previous);
}
