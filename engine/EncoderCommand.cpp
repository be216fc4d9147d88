#include "engine/EncoderCommand.h"

#include <filesystem>

namespace {

std::string AbsolutePath(const std::string& path) {
    std::error_code error;
    auto absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.string();
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

EncoderCommand BuildEncoderCommand(const std::string& encoderPath, const std::string& sourcePath,
                                   const VideoJobSettings& settings, const std::string& outputPath) {
    const std::string source = AbsolutePath(sourcePath);
    const std::string output = AbsolutePath(outputPath);
    EncoderCommand command;
    command.arguments = {encoderPath, "-y", "-i", source};
    command.text = Quoted(encoderPath) + " -y -i " + Quoted(source);
    if (settings.HasFrameSize()) {
        const std::string frameSize = std::to_string(settings.width) + "*" + std::to_string(settings.height);
        command.arguments.insert(command.arguments.end(), {"-s", frameSize});
        command.text += " -s " + Quoted(frameSize);
    }
    const std::vector<std::string> coding = {"-vcodec", "h264",
                                             "-acodec", "aac",
                                             "-preset", settings.preset,
                                             "-crf",    std::to_string(settings.crf),
                                             "-ab",     std::to_string(settings.bitrate),
                                             "-ar",     std::to_string(settings.sampleRate),
                                             "-ac",     std::to_string(settings.channel)};
    command.arguments.insert(command.arguments.end(), coding.begin(), coding.end());
    for (const auto& piece : coding) {
        command.text += " " + piece;
    }
    command.arguments.push_back(output);
    command.text += " " + Quoted(output);
    return command;
}
