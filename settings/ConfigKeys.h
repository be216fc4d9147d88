#pragma once

// Every key of configure.ini with its default, in one place. Use them as
//   ConfigStore::Instance().GetInt(kGlobalSection, kCompressType.name, kCompressType.defaultValue)
// or through ReadInt/ReadString below.

#include <string>

inline constexpr const char* kGlobalSection = "global";

struct IntKey {
    const char* name;
    int defaultValue;
};

struct TextKey {
    const char* name;
    const char* defaultValue;
};

inline constexpr TextKey kOutputDir{"output-dir", ""};
inline constexpr IntKey kOutputDirType{"output-dir-type", 0};
inline constexpr IntKey kWindowClose{"window-close", 0};
// 1: a result larger than its source becomes a copy of the source.
inline constexpr IntKey kKeepSmaller{"keep-smaller", 0};
// 1: a result gets its source's modification time.
inline constexpr IntKey kKeepDates{"keep-dates", 0};
inline constexpr IntKey kAudioChannelIndex{"audio-channel-index", 0};
inline constexpr IntKey kAudioChannel{"audio-channel", 2};
inline constexpr IntKey kAudioSampleRateIndex{"audio-sample-rate-index", 4};
inline constexpr IntKey kAudioSampleRate{"audio-sample-rate", 44100};
inline constexpr IntKey kAudioBitrateIndex{"audio-bitrate-index", 1};
inline constexpr IntKey kAudioBitrate{"audio-bitrate", 128000};
inline constexpr IntKey kCompressType{"compress-type", 0};
inline constexpr IntKey kVideoType{"video-type", 0};
inline constexpr IntKey kVideoRatioIndex{"video-ratio-index", 0};
inline constexpr IntKey kVideoRatioWidth{"video-ratio-width", 0};
inline constexpr IntKey kVideoRatioHeight{"video-ratio-height", 0};
inline constexpr IntKey kImageCompressType{"image-compress-type", 0};
inline constexpr IntKey kImageType{"image-type", 0};
inline constexpr IntKey kImageRatioIndex{"image-ratio-index", 0};
inline constexpr IntKey kImageDefineParam{"image-define-param", 0};
inline constexpr IntKey kGifDefineParam{"gif-define-param", 0};
// The texts of the custom image size fields, as typed.
inline constexpr TextKey kImageWidthText{"image-width", ""};
inline constexpr TextKey kImageHeightText{"image-height", ""};
inline constexpr IntKey kGifDropFrameIndex{"gif-drop-frame-index", 0};
inline constexpr IntKey kRemind{"remind", 0};
inline constexpr TextKey kVersion{"version", ""};
// The language of the window: "zh_CN", "en", or empty to follow the desktop's locale.
inline constexpr TextKey kLanguage{"language", ""};
// The folder the file dialogs and folder pickers open in: the one last chosen.
inline constexpr TextKey kLastFolder{"last-folder", ""};
// Base addresses of the online services; empty means the built-in default.
inline constexpr TextKey kUpdateServer{"update-server", ""};
inline constexpr TextKey kFeedbackServer{"feedback-server", ""};
inline constexpr TextKey kHomePageServer{"home-page-server", ""};

// Reads and writes of one key in section "global" through ConfigStore::Instance().
int ReadInt(IntKey key);
std::string ReadString(TextKey key);
bool WriteInt(IntKey key, int value);
bool WriteString(TextKey key, const std::string& value);
