#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The choices the user makes from fixed lists, each with one table of names: the value stored in
// configure.ini (the enumerator's number), the front end's option word and the text the windows show.
// A window's control for a choice is named after the word ("compress-type-" + "deep", "radio-" + "mkv").

enum class CompressLevel : int32_t { General = 0, Deep = 1, Limit = 2 };
enum class VideoContainer : int32_t { Mp4 = 0, Flv = 1, Mov = 2, Mkv = 3 };
enum class ImageFormat : int32_t { Original = 0, Jpg = 1, Webp = 2, Avif = 3 };
enum class VideoCodec : int32_t { H264 = 0, H265 = 1, Av1 = 2 };
// How long the encoder may take for a smaller file at the same quality.
enum class VideoSpeed : int32_t { Fastest = 0, Balanced = 1, Smallest = 2 };

template <class E>
struct ChoiceName {
    E value;
    const char* word;  // the front end's option word; also the file extension of a container
    const char* text;  // what the windows show
};

std::span<const ChoiceName<CompressLevel>> ChoiceNames(CompressLevel);
std::span<const ChoiceName<VideoContainer>> ChoiceNames(VideoContainer);
std::span<const ChoiceName<ImageFormat>> ChoiceNames(ImageFormat);
std::span<const ChoiceName<VideoCodec>> ChoiceNames(VideoCodec);
std::span<const ChoiceName<VideoSpeed>> ChoiceNames(VideoSpeed);

template <class E>
std::span<const ChoiceName<E>> NamesOf() {
    return ChoiceNames(E{});
}

// The number configure.ini stores for a choice.
template <class E>
int32_t IniValueOf(E value) {
    return static_cast<int32_t>(value);
}

// The choice a stored number stands for; nullopt for a number no entry has.
template <class E>
std::optional<E> ChoiceFromIni(int64_t stored) {
    for (const ChoiceName<E>& name : NamesOf<E>()) {
        if (IniValueOf(name.value) == stored) {
            return name.value;
        }
    }
    return std::nullopt;
}

// The choice an option word names (exact spelling); nullopt for any other word.
template <class E>
std::optional<E> ChoiceFromWord(std::string_view word) {
    for (const ChoiceName<E>& name : NamesOf<E>()) {
        if (word == name.word) {
            return name.value;
        }
    }
    return std::nullopt;
}

// The table entry of a choice; the first entry for a value outside the table.
template <class E>
const ChoiceName<E>& NameOf(E value) {
    const auto names = NamesOf<E>();
    for (const ChoiceName<E>& name : names) {
        if (name.value == value) {
            return name;
        }
    }
    return names.front();
}

// The words of a table for a usage message: "general, deep or limit".
template <class E>
std::string WordList() {
    const auto names = NamesOf<E>();
    std::string list;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            list += i + 1 == names.size() ? " or " : ", ";
        }
        list += names[i].word;
    }
    return list;
}
