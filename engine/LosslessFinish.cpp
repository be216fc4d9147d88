#include "engine/LosslessFinish.h"

#include <random>
#include <string_view>
#include <vector>

#include "engine/ClaimedFile.h"
#include "engine/FileBytes.h"
#include "engine/ImageContent.h"
#include "engine/ProgramLocator.h"
#include "engine/TimedChildRun.h"
#include "platform/Log.h"

namespace {

// zopflipng with one iteration and only the "none" row filter: the filter a palette PNG almost always
// takes, and most of zopfli's gain over zlib for a fraction of its time. gifsicle's highest level only
// rearranges how the frames are stored.
std::vector<std::string> FinishingArguments(FinishFormat format, const std::string& program,
                                            const std::string& in, const std::string& out) {
    if (format == FinishFormat::Png) {
        return {program, "--iterations=1", "--filters=0", "-y", in, out};
    }
    return {program, "-O3", "--no-warnings", in, "-o", out};
}

ImageContent ContentOf(FinishFormat format) {
    return format == FinishFormat::Png ? ImageContent::Png : ImageContent::Gif;
}

// A hidden name in tempDir that no one else uses: ".finish-<random>-<role>.<extension>".
std::string TempCandidate(const std::string& tempDir, const char* role, FinishFormat format) {
    thread_local std::mt19937 generator{std::random_device{}()};
    return tempDir + "/.finish-" + std::to_string(generator()) + "-" + role +
           (format == FinishFormat::Png ? ".png" : ".gif");
}

}  // namespace

const char* FinishingProgramName(FinishFormat format) {
    return format == FinishFormat::Png ? "zopflipng" : "gifsicle";
}

std::optional<std::string> FinishLosslessly(FinishFormat format, const std::string& bytes,
                                            const std::string& tempDir, std::chrono::milliseconds budget,
                                            const std::stop_token& stop) {
    const std::optional<std::string> program = FindProgram(FinishingProgramName(format));
    if (!program || tempDir.empty() || stop.stop_requested()) {
        return std::nullopt;
    }
    // Both files go when this function ends, however it ends.
    ClaimedFile in;
    ClaimedFile out;
    Result<void> ready = in.Claim([&] { return TempCandidate(tempDir, "in", format); });
    if (ready) {
        ready = in.WriteAll(bytes);
    }
    if (ready) {
        ready = out.Claim([&] { return TempCandidate(tempDir, "out", format); });
        out.Close();
    }
    if (!ready) {
        platform::LogWarning("no lossless finishing: %s\n", ready.error().message.c_str());
        return std::nullopt;
    }
    const TimedChildEnd end = RunChildUntil(FinishingArguments(format, *program, in.path(), out.path()),
                                            std::chrono::steady_clock::now() + budget, stop);
    if (end.kind != TimedChildEnd::Kind::Exited || end.status != 0) {
        if (end.kind != TimedChildEnd::Kind::Stopped) {
            platform::LogInfo("%s gave no result (%s)\n", program->c_str(),
                              end.kind == TimedChildEnd::Kind::TimedOut ? "out of time" : end.output.c_str());
        }
        return std::nullopt;
    }
    std::string error;
    std::optional<std::string> finished = ReadFileBytes(out.path(), error);
    if (!finished || finished->empty() || finished->size() >= bytes.size() ||
        DetectImageContent(*finished) != ContentOf(format)) {
        return std::nullopt;
    }
    return finished;
}
