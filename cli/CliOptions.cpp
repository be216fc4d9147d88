/*
 * Turns the arguments after the program name into CliOptions with getopt_long, or into the first
 * usage error met. ParseCliOptions builds a C-style argv and hands each recognised option and its
 * value to Apply. Apply parses named choices, sizes and bounded integers into the optional fields,
 * and passes the image-only options on to ApplyImageOption. Each parser returns empty text on
 * success or a BadValue message, and the first non-empty message ends parsing. The arguments left
 * after the options become the file list, and CliUsage builds the help text from the same WordList
 * tables that ParseChoice reports.
 */
#include "cli/CliOptions.h"

#include <getopt.h>

#include <charconv>
#include <initializer_list>
#include <utility>

namespace {

// The short options use their own letters as ids, so getopt_long returns the same value for -o and
// --output. The long-only ids start at 1000 to stay clear of any character value, and the rest
// count up from there.
enum OptionId {
    kOutput = 'o',
    kHelp = 'h',
    kLevel = 1000,
    kFormat,
    kSize,
    kCrf,
    kPreset,
    kAudioChannels,
    kSampleRate,
    kAudioBitrate,
    kJson,
    kKeepSmaller,
    kKeepDates,
    kImageLevel,
    kImageFormat,
    kRatio,
    kBox,
    kGifDrop,
};

// Each entry maps a long name to its OptionId and leaves the flag pointer null, so getopt_long
// returns the id itself. The all-null entry ends the table.
const option kLongOptions[] = {
    {"output", required_argument, nullptr, kOutput},
    {"level", required_argument, nullptr, kLevel},
    {"format", required_argument, nullptr, kFormat},
    {"size", required_argument, nullptr, kSize},
    {"crf", required_argument, nullptr, kCrf},
    {"preset", required_argument, nullptr, kPreset},
    {"audio-channels", required_argument, nullptr, kAudioChannels},
    {"sample-rate", required_argument, nullptr, kSampleRate},
    {"audio-bitrate", required_argument, nullptr, kAudioBitrate},
    {"image-level", required_argument, nullptr, kImageLevel},
    {"image-format", required_argument, nullptr, kImageFormat},
    {"ratio", required_argument, nullptr, kRatio},
    {"box", required_argument, nullptr, kBox},
    {"gif-drop", required_argument, nullptr, kGifDrop},
    {"json", no_argument, nullptr, kJson},
    {"keep-smaller", no_argument, nullptr, kKeepSmaller},
    {"keep-dates", no_argument, nullptr, kKeepDates},
    {"help", no_argument, nullptr, kHelp},
    {nullptr, 0, nullptr, 0},
};

// The whole text as a decimal integer within [low, high].
std::optional<int> ParseInt(std::string_view text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing text, overflow and out-of-range values all fail here. For example, "12abc" stops at
    // 'a' so end falls short, "99999999999" gives result_out_of_range, and "52" for --crf fails
    // value > high. Empty text fails as invalid_argument, and from_chars takes no leading spaces
    // or '+'.
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// The position of text among names.
std::optional<int> ParseName(std::string_view text, std::initializer_list<const char*> names) {
    // The result is the index in the order given, so "fast" among {"ultrafast", "fast"} gives 1.
    // The comparison is exact and case-sensitive.
    int index = 0;
    for (const char* name : names) {
        if (text == name) {
            return index;
        }
        ++index;
    }
    return std::nullopt;
}

std::string BadValue(const char* option, const char* value, const std::string& expected) {
    // For example, "abc" for --crf gives "invalid value 'abc' for --crf (expected a whole number
    // from 0 to 51)".
    return std::string("invalid value '") + value + "' for " + option + " (expected " + expected + ")";
}

// Sets `choice` to the entry of its name table that `value` names; the usage error, or empty.
template <class E>
std::string ParseChoice(const char* option, const char* value, std::optional<E>& choice) {
    // choice is assigned even when the word is unknown, so it is left empty, and the returned
    // message then ends parsing.
    choice = ChoiceFromWord<E>(value);
    return choice ? "" : BadValue(option, value, WordList<E>());
}

// "WxH" (or "W*H") with both sides in 1..16384.
bool ParseSize(std::string_view text, std::optional<int>& width, std::optional<int>& height) {
    // The text is split at the first 'x' or '*'. "800" has no separator, so height stays empty and
    // the size fails. "800x600x2" fails because "600x2" has trailing text.
    const auto x = text.find_first_of("x*");
    width = ParseInt(text.substr(0, x), 1, 16384);
    height = x == std::string_view::npos ? std::nullopt : ParseInt(text.substr(x + 1), 1, 16384);
    return width && height;
}

// The options that only concern images.
std::string ApplyImageOption(int id, const char* value, CliOptions& options) {
    // This is reached through Apply's default branch for any id it does not handle itself.
    switch (id) {
        case kImageLevel:
            return ParseChoice("--image-level", value, options.imageCompressType);
        case kImageFormat:
            return ParseChoice("--image-format", value, options.imageType);
        case kRatio:
            // 0 is a valid ratio, and an optional holding 0 still tests true, so only a failed
            // parse produces the error.
            options.imageRatioIndex = ParseInt(value, 0, 5);
            return options.imageRatioIndex ? "" : BadValue("--ratio", value, "a whole number from 0 to 5");
        case kBox:
            return ParseSize(value, options.boxWidth, options.boxHeight)
                       ? ""
                       : BadValue("--box", value, "WIDTHxHEIGHT such as 800x600");
        case kGifDrop:
            options.gifDropIndex = ParseInt(value, 0, 4);
            return options.gifDropIndex ? "" : BadValue("--gif-drop", value, "a whole number from 0 to 4");
        default:
            return "unknown option";
    }
}

// Applies one option with its value; the usage error, or empty.
std::string Apply(int id, const char* value, CliOptions& options) {
    // 2^30 (1073741824) bounds the rate and bitrate values while staying below the int maximum.
    constexpr int kMaxInt = 1 << 30;
    switch (id) {
        case kOutput:
            // value is optarg, which is set for a required_argument option, so only the empty
            // string needs rejecting.
            if (*value == '\0') {
                return "empty folder for --output";
            }
            options.outputDir = value;
            return {};
        case kLevel:
            return ParseChoice("--level", value, options.compressType);
        case kFormat:
            return ParseChoice("--format", value, options.videoType);
        case kSize:
            return ParseSize(value, options.width, options.height)
                       ? ""
                       : BadValue("--size", value, "WIDTHxHEIGHT such as 1280x720");
        case kCrf:
            options.crf = ParseInt(value, 0, 51);
            return options.crf ? "" : BadValue("--crf", value, "a whole number from 0 to 51");
        case kPreset: {
            const auto preset = ParseName(value, {"ultrafast", "fast"});
            // "fast" (index 1) gives true, "ultrafast" gives false, and any other word leaves the
            // field empty and reports the error.
            options.balancedPreset = preset ? std::optional(*preset == 1) : std::nullopt;
            return preset ? "" : BadValue("--preset", value, "ultrafast or fast");
        }
        case kAudioChannels:
            options.audioChannels = ParseInt(value, 1, 64);
            return options.audioChannels ? ""
                                         : BadValue("--audio-channels", value, "a whole number from 1 to 64");
        case kSampleRate:
            options.sampleRate = ParseInt(value, 1, kMaxInt);
            return options.sampleRate ? "" : BadValue("--sample-rate", value, "a positive number of Hz");
        case kAudioBitrate:
            options.audioBitrate = ParseInt(value, 1, kMaxInt);
            return options.audioBitrate ? ""
                                        : BadValue("--audio-bitrate", value, "a positive number of bit/s");
        case kJson:
            options.json = true;
            return {};
        case kKeepSmaller:
            options.keepSmaller = true;
            return {};
        case kKeepDates:
            options.keepDates = true;
            return {};
        case kHelp:
            options.help = true;
            return {};
        default:
            return ApplyImageOption(id, value, options);
    }
}

}  // namespace

CliParseResult ParseCliOptions(const std::vector<std::string>& arguments) {
    // getopt_long treats argv[0] as the program name and skips it, so one is prepended. storage
    // owns the strings and must outlive the char pointers in argv.
    std::vector<std::string> storage = {"tarvoclipsqueeze-cli"};
    storage.insert(storage.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& argument : storage) {
        argv.push_back(argument.data());
    }
    // argv ends with a null pointer as main's does, but argc does not count it.
    argv.push_back(nullptr);
    const int argc = static_cast<int>(storage.size());

    CliOptions options;
    // getopt_long keeps its state in globals: start afresh and report errors ourselves.
    optind = 0;
    opterr = 0;
    for (;;) {
        // The leading ':' makes getopt_long return ':' instead of '?' for a missing value, which
        // is how the two error cases below are told apart. "o:" takes a value and "h" takes none.
        const int id = getopt_long(argc, argv.data(), ":o:h", kLongOptions, nullptr);
        if (id == -1) {
            break;
        }
        // given is the argument getopt_long last stepped past. It is used only to name the option
        // in the two error messages below.
        const std::string given = argv[optind - 1];
        if (id == '?') {
            // For an unknown short option, optopt holds its letter, so "-q" is reported as "-q". A
            // long option such as "--quiet" starts with "--" and is shown exactly as typed.
            const bool shortOption = optopt > 0 && optopt < 128 && given.size() > 1 && given[1] != '-';
            return {std::nullopt,
                    "unknown option '" + (shortOption ? std::string("-") + char(optopt) : given) + "'"};
        }
        if (id == ':') {
            return {std::nullopt, "option '" + given + "' needs a value"};
        }
        if (std::string error = Apply(id, optarg, options); !error.empty()) {
            return {std::nullopt, std::move(error)};
        }
    }
    // By default, GNU getopt_long moves non-option arguments behind the options. Everything from
    // optind on is therefore a file, wherever it stood on the command line.
    for (int i = optind; i < argc; ++i) {
        options.files.push_back(argv[i]);
    }
    // --help alone is accepted without files, so the caller can print the usage text.
    if (options.files.empty() && !options.help) {
        return {std::nullopt, "no input files"};
    }
    return {std::move(options), {}};
}

std::string CliUsage() {
    // The level list is built once and used for both --level and --image-level.
    const std::string levels = WordList<CompressLevel>();
    return "Usage: tarvoclipsqueeze-cli [options] FILE...\n"
           "Compresses each file into the output folder: videos one at a time, images (.jpg, .jpeg, .jpe, "
           ".png,\n"
           ".bmp, .gif, .webp, .avif, .heic, .heif in any letter case) three at a time, both side by side.\n"
           "Options override configure.ini for this run only.\n"
           "\n"
           "  -o, --output DIR         output folder (default: the configured one)\n"
           "      --level LEVEL        videos: " +
           levels + "\n" + "      --format FORMAT      videos: " + WordList<VideoContainer>() + "\n" +
           "      --size WxH           videos: output frame size, such as 1280x720\n"
           "      --crf N              encoder quality 0-51, in place of the level's\n"
           "      --preset PRESET      ultrafast or fast\n"
           "      --audio-channels N   audio channels\n"
           "      --sample-rate HZ     audio sample rate\n"
           "      --audio-bitrate BPS  audio bit rate in bit/s\n"
           "      --image-level LEVEL  images: " +
           levels + "\n" + "      --image-format FMT   images: " + WordList<ImageFormat>() +
           " (original keeps the format)\n" +
           "      --ratio N            images: 0 keeps the size, 1-5 shrink to 90%-50% of the width\n"
           "      --box WxH            images: fit into this box, in place of --ratio\n"
           "      --gif-drop N         GIF animations: drop every 6th (0), 5th, 4th, 3rd or 2nd (4) frame\n"
           "      --keep-smaller       a result larger than its source becomes a copy of the source\n"
           "      --keep-dates         results get their source's modification time\n"
           "      --json               print the results as one JSON array\n"
           "  -h, --help               show this text\n"
           "\n"
           "Exit status: 0 when every file was compressed, 1 when any failed, 2 for a usage error.\n";
}
