#pragma once

// Every key of configure.ini with its default, in one place. Use them through ReadInt/ReadString/
// ReadChoice below, or read many at once from a ConfigSnapshot.

#include <string>

#include "settings/SettingChoices.h"

inline constexpr const char* kGlobalSection = "global";

struct IntKey {
    const char* name;
    int defaultValue;
};

struct TextKey {
    const char* name;
    const char* defaultValue;
};

// A key holding one choice of a name table (SettingChoices.h), stored as the choice's number. A number
// no entry has reads as the default. As an IntKey it gives the stored number itself.
template <class E>
struct ChoiceKey {
    const char* name;
    E defaultValue;

    constexpr IntKey Stored() const { return {name, static_cast<int>(defaultValue)}; }
    constexpr operator IntKey() const { return Stored(); }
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
inline constexpr ChoiceKey<CompressLevel> kCompressType{"compress-type", CompressLevel::General};
inline constexpr ChoiceKey<VideoContainer> kVideoType{"video-type", VideoContainer::Mp4};
inline constexpr IntKey kVideoRatioIndex{"video-ratio-index", 0};
inline constexpr IntKey kVideoRatioWidth{"video-ratio-width", 0};
inline constexpr IntKey kVideoRatioHeight{"video-ratio-height", 0};
inline constexpr ChoiceKey<CompressLevel> kImageCompressType{"image-compress-type", CompressLevel::General};
inline constexpr ChoiceKey<ImageFormat> kImageType{"image-type", ImageFormat::Original};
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

// Reads and writes of one key in section "global" through ConfigStore::Instance(). Each opens the file:
// a job reads all its keys from one ConfigSnapshot instead.
int ReadInt(IntKey key);
std::string ReadString(TextKey key);
bool WriteInt(IntKey key, int value);
bool WriteString(TextKey key, const std::string& value);

template <class E>
E ReadChoice(ChoiceKey<E> key) {
    return ChoiceFromIni<E>(ReadInt(key.Stored())).value_or(key.defaultValue);
}

template <class E>
bool WriteChoice(ChoiceKey<E> key, E value) {
    return WriteInt(key.Stored(), IniValueOf(value));
}
