/*
 * Builds the encoder's argument vector and its display line in one pass, adding each option to
 * both so they stay in step. The order is the input, then an optional size or padding filter, then
 * the fixed codec options, then any extra codec arguments, and last the output.
 */
#include "engine/EncoderCommand.h"

#include <filesystem>

namespace {

std::string AbsolutePath(const std::string& path) {
    std::error_code error;
    auto absolute = std::filesystem::absolute(path, error);
    // When the path cannot be made absolute, it is used as given.
    return error ? path : absolute.string();
}

// Used only for the display text: no character inside is escaped, so the text is for reading and
// is not meant to be run.
std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The encoder's H.264 in 4:2:0 takes only even frame sizes: an odd side grows by one pixel.
int EvenUp(int size) {
    // For example, a width of 719 becomes 720, and 720 stays 720.
    return size % 2 == 0 ? size : size + 1;
}

// Pads an odd source frame with one black row or column instead of scaling the picture.
constexpr const char* kPadToEven = "pad=ceil(iw/2)*2:ceil(ih/2)*2";

}  // namespace

EncoderCommand BuildEncoderCommand(const std::string& encoderPath, const std::string& sourcePath,
                                   const VideoJobSettings& settings, const std::string& outputPath) {
    const std::string source = AbsolutePath(sourcePath);
    const std::string output = AbsolutePath(outputPath);
    EncoderCommand command;
    command.arguments = {encoderPath, "-y", "-i", source};
    command.text = Quoted(encoderPath) + " -y -i " + Quoted(source);
    // A chosen frame size wins: the padding filter is added only when no size was set.
    if (settings.HasFrameSize()) {
        const std::string frameSize =
            std::to_string(EvenUp(settings.width)) + "*" + std::to_string(EvenUp(settings.height));
        command.arguments.insert(command.arguments.end(), {"-s", frameSize});
        command.text += " -s " + Quoted(frameSize);
    } else if (settings.padToEvenSize) {
        command.arguments.insert(command.arguments.end(), {"-vf", kPadToEven});
        command.text += std::string(" -vf ") + kPadToEven;
    }
    // Unlike the paths, these pieces go into the text without quotation marks.
    std::vector<std::string> coding = {"-vcodec", settings.encoder,
                                       "-acodec", "aac",
                                       "-preset", settings.preset,
                                       "-crf",    std::to_string(settings.crf),
                                       "-ab",     std::to_string(settings.bitrate),
                                       "-ar",     std::to_string(settings.sampleRate),
                                       "-ac",     std::to_string(settings.channel)};
    // Extra codec arguments are placed after the fixed options and before the output path.
    coding.insert(coding.end(), settings.codecArguments.begin(), settings.codecArguments.end());
    command.arguments.insert(command.arguments.end(), coding.begin(), coding.end());
    for (const auto& piece : coding) {
        command.text += " " + piece;
    }
    // The output path is always the last argument.
    command.arguments.push_back(output);
    command.text += " " + Quoted(output);
    return command;
}
