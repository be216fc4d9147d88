/*
 * Reads the update server's JSON version file into a VersionFile and compares releases.
 * ParseVersionFile parses the body with jsoncpp and reads each known key through TextMember or
 * IntMember. A missing key becomes "" or 0, and a key of the wrong type rejects the whole file.
 * The version text must then yield three numbers through ParseVersion, and the release notes are
 * trimmed by CutAtCharacterBoundary. ParseVersion splits at dots with SplitAtDots and parses the
 * first three pieces with ParseDecimal, and IsNewerVersion compares two triples.
 */
#include "online/VersionFile.h"

#include <charconv>
#include <tuple>
#include <vector>

#include <json/json.h>

namespace {

// Empty pieces are dropped, so "1..2.3" gives "1", "2", "3" and "" gives no pieces at all.
std::vector<std::string> SplitAtDots(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    // start can equal size after a trailing dot; find then returns npos, the empty tail is skipped
    // and the loop breaks.
    while (start <= text.size()) {
        const size_t dot = text.find('.', start);
        const size_t end = dot == std::string::npos ? text.size() : dot;
        if (end > start) {
            pieces.push_back(text.substr(start, end - start));
        }
        if (dot == std::string::npos) {
            break;
        }
        start = dot + 1;
    }
    return pieces;
}

// from_chars takes an optional leading minus but no plus or spaces, and fails on int overflow;
// stop != end rejects trailing text, so "3rc1" stops at 'r' and gives nothing.
std::optional<int> ParseDecimal(const std::string& piece) {
    int value = 0;
    const char* end = piece.data() + piece.size();
    const auto [stop, error] = std::from_chars(piece.data(), end, value);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// A text member, or empty when missing; nothing when present with another type.
std::optional<std::string> TextMember(const Json::Value& root, const char* key) {
    // A key missing from the object reads as a null value, which counts as present but empty.
    const Json::Value& value = root[key];
    if (value.isNull()) {
        return std::string();
    }
    if (!value.isString()) {
        return std::nullopt;
    }
    return value.asString();
}

std::optional<int> IntMember(const Json::Value& root, const char* key) {
    const Json::Value& value = root[key];
    if (value.isNull()) {
        return 0;
    }
    // isConvertibleTo rejects whole numbers outside int, so 3000000000 makes the file invalid
    // rather than wrapping.
    if (!value.isIntegral() || !value.isConvertibleTo(Json::intValue)) {
        return std::nullopt;
    }
    return value.asInt();
}

}  // namespace

std::optional<VersionTriple> ParseVersion(const std::string& text) {
    const std::vector<std::string> pieces = SplitAtDots(text);
    if (pieces.size() < 3) {
        return std::nullopt;
    }
    const auto major = ParseDecimal(pieces[0]);
    const auto minor = ParseDecimal(pieces[1]);
    const auto revision = ParseDecimal(pieces[2]);
    if (!major || !minor || !revision) {
        return std::nullopt;
    }
    return VersionTriple{*major, *minor, *revision};
}

// std::tie compares member by member, so 1.10.0 is newer than 1.9.5 (10 > 9), and equal triples
// give false.
bool IsNewerVersion(const VersionTriple& offered, const VersionTriple& installed) {
    return std::tie(offered.major, offered.minor, offered.revision) >
           std::tie(installed.major, installed.minor, installed.revision);
}

std::string CutAtCharacterBoundary(const std::string& text, size_t limit) {
    if (text.size() <= limit) {
        return text;
    }
    // Example: "aé" is bytes 61 C3 A9, and with limit 2 text[2] is the continuation byte A9, so
    // end steps back to 1 and the result is "a". When text[limit] is ASCII or a lead byte, the cut
    // is exactly at limit.
    size_t end = limit;
    // Step back over continuation bytes (10xxxxxx) to the lead byte of the cut character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end);
}

std::optional<VersionFile> ParseVersionFile(const std::string& body) {
    Json::Value root;
    Json::Reader reader;
    // An array or a bare number parses as JSON but is still rejected, because only an object has
    // the keys.
    if (!reader.parse(body, root, true) || !root.isObject()) {
        return std::nullopt;
    }
    const auto version = TextMember(root, "version");
    const auto md5 = TextMember(root, "md5");
    const auto update = IntMember(root, "update");
    const auto information = TextMember(root, "information");
    // A missing version reads as "", which ParseVersion rejects, so in effect version is required
    // even though the other keys may be absent. md5 is taken as given, with no check on its form.
    if (!version || !md5 || !update || !information || !ParseVersion(*version)) {
        return std::nullopt;
    }
    return VersionFile{*version, *md5, *update, CutAtCharacterBoundary(*information, kInformationLimit)};
}
