// The lossless finishing pass: the real optimiser programs where installed, and stand-ins on PATH for a
// missing, failing or hanging one (the real programs cannot be made to hang on purpose).

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <list>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include <Magick++.h>

#include "engine/ImageCompressor.h"
#include "engine/LosslessFinish.h"
#include "engine/MagickSetup.h"
#include "engine/ProgramLocator.h"
#include "platform/Log.h"
#include "support/TempDir.h"
#include "support/TestImages.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Returns the whole file as raw bytes; binary mode keeps the picture data free of line-end
// translation.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every frame as the viewer shows it, as RGBA bytes one after another.
std::string ShownPixels(const std::string& bytes) {
    std::list<Magick::Image> frames;
    Magick::readImages(&frames, Magick::Blob(bytes.data(), bytes.size()));
    std::list<Magick::Image> shown;
    // Coalescing draws each frame over the frames before it, so two GIFs that store their frames
    // as different partial updates still compare equal when they look the same.
    Magick::coalesceImages(&shown, frames.begin(), frames.end());
    std::string pixels;
    for (Magick::Image& frame : shown) {
        // Each frame gives columns × rows × 4 bytes, e.g. 120 × 90 × 4 = 43200.
        std::string one(frame.columns() * frame.rows() * 4, '\0');
        frame.write(0, 0, frame.columns(), frame.rows(), "RGBA", Magick::CharPixel, one.data());
        pixels += one;
    }
    return pixels;
}

// Eight 120 x 90 frames on one canvas: a square moving over a gradient, so that frames share most pixels.
void MakeMovingSquareGif(const fs::path& path) {
    std::list<Magick::Image> frames;
    // The 20 × 20 square moves 10 pixels right per frame, from x 10 in frame 0 to x 80..100 in
    // frame 7, so it stays inside the 120-pixel width.
    for (int i = 0; i < 8; ++i) {
        Magick::Image frame;
        frame.size(Magick::Geometry(120, 90));
        frame.read("gradient:navy-orange");
        frame.fillColor(Magick::Color("red"));
        frame.draw(Magick::DrawableRectangle(10 + 10 * i, 20, 30 + 10 * i, 40));
        frame.animationDelay(10);
        frames.push_back(frame);
    }
    Magick::writeImages(frames.begin(), frames.end(), path.string());
}

void WriteScript(const fs::path& path, const std::string& body) {
    std::ofstream(path) << "#!/bin/sh\nPATH=/usr/bin:/bin\n" << body << "\n";
    chmod(path.c_str(), 0755);
}

class LosslessFinishTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Magick must be set up before any image is made or read; out receives the job results and
        // temp must be empty after every case.
        EnsureMagickInitialized();
        fs::create_directories(bin());
        fs::create_directories(temp());
        fs::create_directories(dir_ / "out");
    }

    fs::path bin() const { return dir_ / "bin"; }
    fs::path temp() const { return dir_ / "temp"; }

    // The result of the whole job for `source`.
    std::string CompressedBytes(const fs::path& source) {
        ImageJob job;
        job.sourcePath = source.string();
        job.outputDir = (dir_ / "out").string();
        job.tempDir = temp().string();
        const ImageJobResult result = CompressImageJob(job);
        EXPECT_TRUE(result.written) << result.error << " " << result.detail;
        const std::string bytes = ReadAll(result.outputPath);
        // Removing the result leaves the out folder empty, so the next job for the same source
        // starts from the same state.
        fs::remove(result.outputPath);
        return bytes;
    }

    TempDir dir_;
};

TEST_F(LosslessFinishTest, TheRealOptimisersMakeResultsNoLargerAndShowTheSamePixels) {
    MakePhoto(dir_ / "photo.png", 300, 200);
    MakeMovingSquareGif(dir_ / "anim.gif");
    const std::vector<std::pair<FinishFormat, std::string>> cases = {{FinishFormat::Png, "photo.png"},
                                                                     {FinishFormat::Gif, "anim.gif"}};
    for (const auto& [format, name] : cases) {
        SCOPED_TRACE(name);
        // GTEST_SKIP returns from the whole test, so a missing PNG optimiser also skips the GIF
        // case.
        if (!FindProgram(FinishingProgramName(format))) {
            GTEST_SKIP() << FinishingProgramName(format) << " is not installed";
        }
        std::string plain;
        {
            const ScopedEnv noOptimiser("PATH", bin().string());
            plain = CompressedBytes(dir_ / name);
        }
        const std::string finished = CompressedBytes(dir_ / name);
        EXPECT_LE(finished.size(), plain.size());
        // Lossless means the coalesced pixels match exactly even when the frames are stored
        // differently; temp must hold no leftover file.
        EXPECT_TRUE(ShownPixels(finished) == ShownPixels(plain));
        EXPECT_TRUE(fs::is_empty(temp()));
    }
}

// Stand-ins for the optimiser: each is found on PATH in place of the real one.
struct StandInCase {
    const char* name;
    const char* script;
    // budget is the time the finishing pass is given; stopAfterStart starts a thread that requests
    // a stop once the script has begun.
    std::chrono::milliseconds budget;
    bool stopAfterStart;
    // An empty string is found in any log text, so cases with "" check nothing in the log.
    const char* logged;  // what the log says about it
};

TEST_F(LosslessFinishTest, AMissingFailingSlowOrStoppedOptimiserLeavesTheResultAsItWasAndNoFile) {
    const std::string started = (dir_ / "started").string();
    const std::vector<StandInCase> cases = {
        {"missing", nullptr, 10s, false, ""},
        {"failing", "echo broken >&2; exit 3", 10s, false, "broken"},
        {"writes a larger file", "cat \"$4\" \"$4\" > \"$5\"", 10s, false, ""},
        {"writes something else", "echo 'not a picture at all' > \"$5\"", 10s, false, ""},
        {"out of time", "echo partial > \"$5\"; exec sleep 30", 300ms, false, "out of time"},
        {"deaf to the request to end", "trap '' TERM; echo partial > \"$5\"; exec sleep 30", 300ms, false,
         "out of time"},
        {"stopped", "echo partial > \"$5\"; touch \"$(dirname \"$0\")/../started\"; exec sleep 30", 60s, true,
         ""},
    };
    const ScopedEnv onlyStandIns("PATH", bin().string());
    const std::string png = "\x89PNG\r\n\x1A\n and the rest of a picture";
    for (const StandInCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(bin() / "zopflipng");
        fs::remove(started);
        if (c.script != nullptr) {
            WriteScript(bin() / "zopflipng", c.script);
        }
        std::stop_source stop;
        std::jthread stopper;
        if (c.stopAfterStart) {
            // The stopped script touches dir_/started, the parent of bin, just before sleeping;
            // this thread polls for it for at most 500 × 10 ms = 5 s, requests the stop either
            // way, and is joined when the loop body ends.
            stopper = std::jthread([&] {
                for (int i = 0; i < 500 && !fs::exists(started); ++i) {
                    std::this_thread::sleep_for(10ms);
                }
                stop.request_stop();
            });
        }
        const platform::LogCapture log;
        const auto begin = std::chrono::steady_clock::now();
        EXPECT_FALSE(FinishLosslessly(FinishFormat::Png, png, temp().string(), c.budget, stop.get_token()));
        // Every sleeping script waits 30 s, so returning within 20 s shows that the pass ended it,
        // including the script that ignores TERM.
        EXPECT_LT(std::chrono::steady_clock::now() - begin, 20s);
        EXPECT_TRUE(fs::is_empty(temp()));
        EXPECT_NE(log.Text().find(c.logged), std::string::npos) << log.Text();
        // Only the stopped script touches the marker, which shows that it really started before
        // the stop.
        EXPECT_EQ(fs::exists(started), c.stopAfterStart);
    }
}

TEST_F(LosslessFinishTest, ASmallerOutputOfTheSameFormatIsTaken) {
    const ScopedEnv onlyStandIn("PATH", bin().string());
    // The output keeps the input's GIF89a start and is 12 bytes against the input's 24, so it is
    // taken.
    WriteScript(bin() / "gifsicle", "printf 'GIF89a-small' > \"$5\"");
    const std::optional<std::string> finished =
        FinishLosslessly(FinishFormat::Gif, "GIF89a and a longer rest", temp().string(), 10s, {});
    ASSERT_TRUE(finished);
    EXPECT_EQ(*finished, "GIF89a-small");
    EXPECT_TRUE(fs::is_empty(temp()));
}

}  // namespace
