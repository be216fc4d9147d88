#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The offered release as the update server's version file describes it.
struct VersionFile {
    std::string version;      // "major.minor.revision", optionally a fourth number
    std::string md5;          // the installer's MD5, 32 lower-case hexadecimal digits
    int update = 0;           // 0 optional; nonzero forced
    std::string information;  // release notes, UTF-8
};

// The first three numbers of a version text.
struct VersionTriple {
    int major = 0;
    int minor = 0;
    int revision = 0;
};

// Longest release notes shown in the prompt, in bytes.
inline constexpr size_t kInformationLimit = 259;

// The version file in body, or nothing when it is not a JSON object, a known key has the wrong type
// or `version` does not hold three numbers. Missing keys read as empty text or 0. The information
// text is cut to kInformationLimit bytes at a character boundary.
std::optional<VersionFile> ParseVersionFile(const std::string& body);

// The first three dot-separated numbers of text (empty pieces are skipped, a fourth and later pieces
// are ignored), or nothing when there are fewer than three or one of them is not a decimal number
// in the range of int.
std::optional<VersionTriple> ParseVersion(const std::string& text);

// True when offered is a later release than installed, comparing major, minor, then revision.
bool IsNewerVersion(const VersionTriple& offered, const VersionTriple& installed);

// text cut to at most limit bytes without splitting a UTF-8 sequence.
std::string CutAtCharacterBoundary(const std::string& text, size_t limit);
