#pragma once

#include <optional>
#include <string>
#include <vector>

#include "settings/SettingChoices.h"

// The command line of tarvoclipsqueeze-cli. Every option overrides configure.ini for this run only.
struct CliOptions {
    std::optional<std::string> outputDir;       // -o/--output DIR
    std::optional<CompressLevel> compressType;  // --level general|deep|limit
    std::optional<VideoContainer> videoType;    // --format mp4|flv|mov|mkv
    std::optional<int> width;                   // --size WxH
    std::optional<int> height;
    std::optional<int> crf;                          // --crf N
    std::optional<bool> balancedPreset;              // --preset ultrafast|fast
    std::optional<int> audioChannels;                // --audio-channels N
    std::optional<int> sampleRate;                   // --sample-rate HZ
    std::optional<int> audioBitrate;                 // --audio-bitrate BPS
    std::optional<CompressLevel> imageCompressType;  // --image-level general|deep|limit
    std::optional<ImageFormat> imageType;            // --image-format original|jpg
    std::optional<int> imageRatioIndex;              // --ratio 0..5
    std::optional<int> boxWidth;                     // --box WxH: fit images into this box
    std::optional<int> boxHeight;
    std::optional<int> gifDropIndex;  // --gif-drop 0..4: drop GIF frames
    bool keepSmaller = false;         // --keep-smaller (on as well when configure.ini says so)
    bool keepDates = false;           // --keep-dates (likewise)
    bool json = false;                // --json
    bool help = false;                // --help
    std::vector<std::string> files;
};

// The options, or the message of a usage error naming the bad option or value.
struct CliParseResult {
    std::optional<CliOptions> options;
    std::string error;
};

// Parses the arguments after the program name.
CliParseResult ParseCliOptions(const std::vector<std::string>& arguments);

// The text of --help.
std::string CliUsage();
