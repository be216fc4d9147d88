/*
 * Reads and rewrites INI text as lines without building a tree. SplitLines cuts the text into
 * views, and Locate walks them once, tracking the current section. FindIniValue and SetIniValue
 * then act on the line indexes Locate returns. SetIniValue copies the lines into owned strings,
 * replaces or inserts one line and joins them again with "\n", so every untouched line keeps its
 * bytes, a trailing "\r" included. Names compare after trimming blanks and folding only ASCII
 * letters.
 */
#include "platform/IniText.h"

#include <cstdint>
#include <vector>

namespace platform {
namespace {

// "\n" is absent because lines are already split at it; "\r" counts as a blank, so CR LF lines
// trim like LF lines.
constexpr std::string_view kBlanks = " \t\r\v\f";

std::string_view Trim(std::string_view text) {
    size_t begin = text.find_first_not_of(kBlanks);
    // An empty or all-blank text gives an empty view, so substr is never called with npos.
    if (begin == std::string_view::npos) {
        return {};
    }
    size_t end = text.find_last_not_of(kBlanks);
    return text.substr(begin, end - begin + 1);
}

// Only A to Z are folded, so non-ASCII bytes in names must match exactly.
char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    a = Trim(a);
    b = Trim(b);
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// The lines of the text without their "\n" (a "\r" before it stays part of the line).
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    // A text ending in "\n" gives no empty last line, and an empty text gives no lines: "a\nb\n"
    // gives "a" and "b".
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The section name of a "[name]" line.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    // A UTF-8 byte-order mark in front of a header, as at the start of a file, is skipped so the
    // header is still found.
    if (line.size() >= 3 && line.front() == '\xEF' && line.substr(0, 3) == "\xEF\xBB\xBF") {
        line = Trim(line.substr(3));
    }
    if (line.empty() || line.front() != '[') {
        return std::nullopt;
    }
    // Anything after the first "]" is ignored: "[a] ; note" names section a.
    size_t close = line.find(']');
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    return Trim(line.substr(1, close - 1));
}

// The key and raw value of a "key=value" line.
std::optional<std::pair<std::string_view, std::string_view>> KeyValue(std::string_view line) {
    // Only the first "=" splits, so a value may hold more: "k=a=b" gives key k and value "a=b".
    size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    return std::make_pair(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
}

std::string_view StripQuotes(std::string_view value) {
    // Only one pair of matching quotes is removed, and only when both ends carry the same quote
    // character.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

std::string EncodeValue(std::string_view value) {
    // Quoting whenever trimming or stripping would change the value lets FindIniValue read it back
    // as given. A value with a leading blank is wrapped; so is a value already in double quotes,
    // which then strips back to its quoted self.
    if (value != Trim(value) || StripQuotes(value) != value) {
        return "\"" + std::string(value) + "\"";
    }
    return std::string(value);
}

// Where a key lives, as line indexes; -1 when absent.
struct Location {
    int sectionLine = -1;
    int keyLine = -1;
    int lastEntryLine = -1;  // last non-blank line of the first matching section (where a new key goes)
};

// Every section with the matching name is searched in order, and the first line whose key matches
// ends the scan, so the first occurrence wins.
Location Locate(const std::vector<std::string_view>& lines, std::string_view section, std::string_view key) {
    Location found;
    bool inSection = false;
    bool inFirstSection = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (auto name = SectionName(lines[i])) {
            inSection = SameName(*name, section);
            // Only the first header with this name is marked; a later duplicate section is still
            // searched for the key, but new keys never go there.
            inFirstSection = inSection && found.sectionLine < 0;
            if (inFirstSection) {
                found.sectionLine = found.lastEntryLine = static_cast<int>(i);
            }
            continue;
        }
        if (!inSection) {
            continue;
        }
        // Comments and other non-blank lines also move the insert point, so blank lines after a
        // section stay below a new key.
        if (inFirstSection && !Trim(lines[i]).empty()) {
            found.lastEntryLine = static_cast<int>(i);
        }
        auto entry = KeyValue(lines[i]);
        if (entry && SameName(entry->first, key)) {
            found.keyLine = static_cast<int>(i);
            return found;
        }
    }
    return found;
}

}  // namespace

std::optional<std::string> FindIniValue(std::string_view text, std::string_view section,
                                        std::string_view key) {
    std::vector<std::string_view> lines = SplitLines(text);
    Location where = Locate(lines, section, key);
    if (where.keyLine < 0) {
        return std::nullopt;
    }
    // KeyValue cannot fail here, because Locate sets keyLine only on a line it parsed.
    return std::string(StripQuotes(KeyValue(lines[where.keyLine])->second));
}

std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key,
                        std::string_view value) {
    std::vector<std::string_view> lines = SplitLines(text);
    // The first line decides the line end of new lines; an empty text, or a first line without
    // "\r", gets LF.
    const bool crlf = !lines.empty() && !lines.front().empty() && lines.front().back() == '\r';
    const std::string cr = crlf ? "\r" : "";
    Location where = Locate(lines, section, key);

    std::vector<std::string> out(lines.begin(), lines.end());
    if (where.keyLine >= 0) {
        std::string_view old = lines[where.keyLine];
        // The text before "=" is kept as it was, blanks and case included, so only the value
        // changes.
        std::string_view keyText = old.substr(0, old.find('='));
        out[where.keyLine] = std::string(keyText) + "=" + EncodeValue(value) + cr;
    } else {
        std::string entry = std::string(Trim(key)) + "=" + EncodeValue(value) + cr;
        if (where.sectionLine >= 0) {
            // lastEntryLine starts at the header, so in a section with no non-blank line the new
            // key goes right under it.
            out.insert(out.begin() + where.lastEntryLine + 1, entry);
        } else {
            // The new section and its key go after the last line, with the trimmed names.
            out.push_back("[" + std::string(Trim(section)) + "]" + cr);
            out.push_back(entry);
        }
    }
    // Every line ends with a line end, also a last line that had none before.
    std::string result;
    for (const std::string& line : out) {
        result += line;
        result += '\n';
    }
    return result;
}

// A "]" in the section would end its header early; an "=" in the key, or a leading "[", would read
// back as another key or as a header.
bool IsWritableIniEntry(std::string_view section, std::string_view key, std::string_view value) {
    auto hasLineBreak = [](std::string_view text) {
        return text.find_first_of("\r\n") != std::string_view::npos;
    };
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value)) {
        return false;
    }
    if (Trim(section).empty() || section.find(']') != std::string_view::npos) {
        return false;
    }
    return !Trim(key).empty() && key.find('=') == std::string_view::npos && Trim(key).front() != '[';
}

// Example: " -12x" skips the blank, takes the minus, reads 12 and stops at x, giving -12;
// "4294967297" wraps to 1.
int ParseProfileInt(std::string_view text) {
    size_t i = 0;
    // Every byte up to the space character counts as a blank, control characters included.
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10u + static_cast<uint32_t>(text[i] - '0');
    }
    if (negative) {
        // Negating unsigned avoids signed overflow: "-2147483648" gives the lowest int.
        value = 0u - value;
    }
    return static_cast<int>(value);
}

}  // namespace platform
