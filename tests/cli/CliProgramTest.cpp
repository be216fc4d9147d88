/*
 * Runs the built tarvoclipsqueeze-cli as a child process and checks its exit status, its standard
 * output and the files it writes. RunCli starts it through /bin/sh with standard error sent to
 * /dev/null, reads standard output to the end and then waits for the status. The fixture gives
 * each test its own TempAccount and TempDir, and fills the folder with a two-second clip made by
 * /usr/bin/ffmpeg and a broken .mp4 that is only text. The expected statuses are 0 when every file
 * finished, 1 when any file failed, 2 for usage errors and 128 plus the signal when stopped. Some
 * tests copy the program next to a small shell script named ffmpeg to see which encoder it runs
 * and how it ends one.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <Magick++.h>

#include "cli/OutputText.h"
#include "platform/Process.h"
#include "settings/ConfigKeys.h"
#include "support/RunFfmpeg.h"
#include "support/TempDir.h"
#include "support/TestImages.h"

namespace {

struct ProgramRun {
    // Stays -1 when the child could not be started.
    int status = -1;
    std::string output;  // standard output only
};

// Runs the built front end with the arguments; standard error is dropped so that standard output can
// be read as it is (the JSON).
std::string BuiltCli() {
    // The folder of the built binaries comes from the TARVO_BIN_DIR environment variable.
    return std::string(std::getenv("TARVO_BIN_DIR")) + "/tarvoclipsqueeze-cli";
}

ProgramRun RunCli(const std::vector<std::string>& arguments, const std::string& program = BuiltCli()) {
    // The shell receives the program as $0 and the arguments as "$@", so each argument reaches the
    // program as one word whatever it contains; exec replaces the shell, so the status read later
    // is the program's own.
    std::vector<std::string> command = {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>/dev/null", program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    auto process = platform::ChildProcess::Start(command);
    // A start failure returns the default run, status -1 and no output, which fails any status
    // check.
    if (!process) {
        return {};
    }
    ProgramRun run;
    char buffer[4096];
    long count;
    // Standard output is read to its end before Wait, so the child never blocks on a full pipe
    // while the test waits for it.
    while ((count = process->Read(buffer, sizeof buffer)) > 0) {
        run.output.append(buffer, static_cast<size_t>(count));
    }
    run.status = process->Wait();
    return run;
}

// Makes a 320x240, two-second clip with mpeg4 video and PCM audio; -shortest ends the file with
// the shorter input. Success means ffmpeg exited with 0.
bool MakeClip(const std::filesystem::path& path) {
    auto process = platform::ChildProcess::Start({"/usr/bin/ffmpeg",
                                                  "-y",
                                                  "-loglevel",
                                                  "error",
                                                  "-f",
                                                  "lavfi",
                                                  "-i",
                                                  "testsrc2=size=320x240:duration=2",
                                                  "-f",
                                                  "lavfi",
                                                  "-i",
                                                  "sine=duration=2",
                                                  "-c:v",
                                                  "mpeg4",
                                                  "-q:v",
                                                  "2",
                                                  "-c:a",
                                                  "pcm_s16le",
                                                  "-shortest",
                                                  path.string()});
    if (!process) {
        return false;
    }
    char buffer[256];
    // The output is read and thrown away only so ffmpeg cannot block on a full pipe.
    while (process->Read(buffer, sizeof buffer) > 0) {
    }
    return process->Wait() == 0;
}

Json::Value ParseJson(const std::string& text) {
    Json::Value value;
    std::string errors;
    std::istringstream stream(text);
    // A parse failure is recorded with the errors and the raw text, but the function still
    // returns, handing back whatever value was parsed.
    EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), stream, &value, &errors)) << errors << "\n"
                                                                                           << text;
    return value;
}

// The process id written into path by a stand-in encoder, waiting up to a minute for it; 0 when none came.
pid_t WaitForPidFile(const std::filesystem::path& path) {
    // 1200 tries 50 ms apart give the minute; the file is read again on each try, because it may
    // exist before the number is written.
    for (int i = 0; i < 1200; ++i) {
        std::ifstream file(path);
        pid_t pid = 0;
        if (file >> pid && pid > 0) {
            return pid;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}

// True once no process has this id, waiting up to ten seconds.
bool ProcessGone(pid_t pid) {
    for (int i = 0; i < 200; ++i) {
        // Signal 0 only checks whether the process exists; ESRCH means no process has the id. 200
        // tries of 50 ms make the ten seconds.
        if (kill(pid, 0) != 0 && errno == ESRCH) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

class CliProgramTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(MakeClip(dir_ / "clip.mov"));
        // A file with a video extension that holds no video, used where a file must fail to
        // encode.
        std::ofstream(dir_ / "broken.mp4") << "not a video at all\n";
    }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    // Declared before dir_, so the account is set up first and torn down last.
    TempAccount account_;
    TempDir dir_;
};

TEST_F(CliProgramTest, UsageErrorsExitTwo) {
    // No arguments, an unknown level word, an unknown option and "-o" with no value each count as
    // usage errors.
    for (const auto& arguments : std::vector<std::vector<std::string>>{{},
                                                                       {"--level", "ultra", Path("clip.mov")},
                                                                       {"--nope", Path("clip.mov")},
                                                                       {Path("clip.mov"), "-o"}}) {
        EXPECT_EQ(RunCli(arguments).status, 2) << (arguments.empty() ? "" : arguments[0]);
    }
    EXPECT_EQ(RunCli({"--help"}).status, 0);
}

TEST_F(CliProgramTest, JsonTellsEachFileInOrderAndFailureExitsOne) {
    // Three files, of which only the middle one can be encoded; the results must come back in
    // argument order, and one failure makes the whole run exit 1.
    const auto run = RunCli({"--json", "-o", Path("out"), "--format", "mkv", Path("broken.mp4"),
                             Path("clip.mov"), Path("missing.mov")});
    EXPECT_EQ(run.status, 1);
    const Json::Value results = ParseJson(run.output);
    ASSERT_TRUE(results.isArray());
    ASSERT_EQ(results.size(), 3u);

    EXPECT_EQ(results[0]["source"].asString(), Path("broken.mp4"));
    EXPECT_EQ(results[0]["status"].asString(), "failed");
    EXPECT_NE(results[0]["error"].asString(), "");

    const Json::Value& clip = results[1];
    EXPECT_EQ(clip["status"].asString(), "finished");
    // "out" does not exist beforehand, so the program must create it; "--format mkv" gives the
    // .mkv extension.
    EXPECT_EQ(clip["output"].asString(), Path("out/clip.mkv"));
    EXPECT_EQ(clip["sourceSize"].asInt64(),
              static_cast<int64_t>(std::filesystem::file_size(Path("clip.mov"))));
    EXPECT_EQ(clip["resultSize"].asInt64(),
              static_cast<int64_t>(std::filesystem::file_size(Path("out/clip.mkv"))));
    EXPECT_GT(clip["savingPercent"].asDouble(), 0);
    EXPECT_EQ(clip["error"].asString(), "");

    EXPECT_EQ(results[2]["status"].asString(), "failed");
}

TEST_F(CliProgramTest, ResultLinesAndTheConfiguredOutputFolder) {
    // Writes the output folder and video type into the configuration instead of passing options;
    // with no -o the result is expected in that folder as clip.mov.
    WriteString(kOutputDir, Path("configured"));
    WriteInt(kVideoType, 2);
    const auto run = RunCli({Path("clip.mov")});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(std::filesystem::exists(Path("configured/clip.mov")));
    // Without --json each result is a line of the form "source -> output" that also mentions the
    // saving.
    EXPECT_NE(run.output.find(Path("clip.mov") + " -> " + Path("configured/clip.mov")), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("saving "), std::string::npos) << run.output;
}

TEST_F(CliProgramTest, UnusableOutputFolderFailsEveryFileWithItsReason) {
    // a-file is a plain file, so "a-file/out" can never be made as a folder. The folder is tried
    // once from -o and once from the configuration, and each time both files must fail with an
    // error naming the path.
    std::ofstream(dir_ / "a-file") << "x";
    const auto check = [this](const std::vector<std::string>& arguments) {
        const auto run = RunCli(arguments);
        EXPECT_EQ(run.status, 1);
        const Json::Value results = ParseJson(run.output);
        ASSERT_EQ(results.size(), 2u);
        for (const auto& result : results) {
            EXPECT_EQ(result["status"].asString(), "failed");
            EXPECT_NE(result["error"].asString().find("a-file/out"), std::string::npos);
        }
    };
    check({"--json", "-o", Path("a-file/out"), Path("clip.mov"), Path("clip.mov")});
    WriteString(kOutputDir, Path("a-file/out"));
    check({"--json", Path("clip.mov"), Path("clip.mov")});
}

TEST_F(CliProgramTest, EncoderBesideTheProgramIsPreferred) {
    std::filesystem::create_directory(dir_ / "app");
    std::filesystem::copy_file(BuiltCli(), dir_ / "app" / "tarvoclipsqueeze-cli");
    // The script walks its arguments so that $last ends as the last one, copies its third argument
    // there unchanged and prints a line shaped like ffmpeg's summary.
    std::ofstream(dir_ / "app" / "ffmpeg") << "#!/bin/sh\n"
                                              "for last; do :; done\n"
                                              "cp \"$3\" \"$last\"\n"
                                              "echo 'video:1kB muxing overhead: 1%'\n";
    // owner_all includes the execute bit, without which the script could not run.
    std::filesystem::permissions(dir_ / "app" / "ffmpeg", std::filesystem::perms::owner_all);
    const auto run = RunCli({"-o", Path("out"), Path("clip.mov")}, Path("app/tarvoclipsqueeze-cli"));
    EXPECT_EQ(run.status, 0);
    // the stand-in's copy of the source, not an encoding
    EXPECT_EQ(std::filesystem::file_size(dir_ / "out" / "clip.mp4"),
              std::filesystem::file_size(dir_ / "clip.mov"));
}

TEST_F(CliProgramTest, MixedListRunsVideosAndImagesSideBySide) {
    // The list mixes a 1000x800 PNG with an upper-case extension, a clip, a PNG cut in half and a
    // 12-frame GIF; the damaged picture makes the run exit 1.
    MakePhoto(dir_ / "photo.PNG", 1000, 800);
    MakeAnimatedGif(dir_ / "anim.gif", 12);
    MakePhoto(dir_ / "cut.png", 400, 300);
    TruncateToHalf(dir_ / "cut.png");
    const auto run =
        RunCli({"--json", "-o", Path("out"), "--image-level", "deep", "--ratio", "2", "--gif-drop", "3",
                Path("photo.PNG"), Path("clip.mov"), Path("cut.png"), Path("anim.gif")});
    EXPECT_EQ(run.status, 1);
    const Json::Value results = ParseJson(run.output);
    ASSERT_EQ(results.size(), 4u);

    const Json::Value& photo = results[0];
    EXPECT_EQ(photo["status"].asString(), "finished") << photo["error"].asString();
    // The extension keeps its case: photo.PNG becomes out/photo.PNG.
    EXPECT_EQ(photo["output"].asString(), Path("out/photo.PNG"));
    EXPECT_EQ(photo["resultSize"].asInt64(),
              static_cast<int64_t>(std::filesystem::file_size(Path("out/photo.PNG"))));
    Magick::Image written(Path("out/photo.PNG"));
    // With "--ratio 2" the 1000x800 picture is expected at 800x640, and "--image-level deep" is
    // expected to leave at most 220 colours.
    EXPECT_EQ(written.columns(), 800u);
    EXPECT_EQ(written.rows(), 640u);
    EXPECT_LE(written.totalColors(), 220u);

    EXPECT_EQ(results[1]["status"].asString(), "finished") << results[1]["error"].asString();
    EXPECT_EQ(results[1]["output"].asString(), Path("out/clip.mp4"));

    // A damaged picture is said so in plain words; the image library's own text is only the detail.
    EXPECT_EQ(results[2]["status"].asString(), "failed");
    EXPECT_EQ(results[2]["error"].asString(), "the picture is damaged or incomplete");
    EXPECT_NE(results[2]["detail"].asString(), "");
    // A failed picture leaves no partial file behind.
    EXPECT_FALSE(std::filesystem::exists(Path("out/cut.png")));

    EXPECT_EQ(results[3]["status"].asString(), "finished") << results[3]["error"].asString();
    std::vector<Magick::Image> frames;
    Magick::readImages(&frames, Path("out/anim.gif"));
    // "--gif-drop 3" is expected to turn 12 frames into 8.
    EXPECT_EQ(frames.size(), 8u);
}

// A video that only grows when compressed: the options keep the original in its place and its date.
TEST_F(CliProgramTest, KeepSmallerAndKeepDates) {
    // A tiny 64x48 clip at the lowest mpeg4 quality with 8 kbit/s mono audio, which compression
    // only makes larger.
    ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "color=size=64x48:duration=1", "-f", "lavfi", "-i",
                           "sine=duration=1:sample_rate=8000", "-c:v", "mpeg4", "-q:v", "31", "-c:a", "aac",
                           "-b:a", "8k", "-ac", "1", Path("tiny.mp4")}));
    const auto sourceTime = std::filesystem::last_write_time(Path("tiny.mp4")) - std::chrono::hours(24);
    // The source's date is moved back 24 hours, so an output date equal to it can only have been
    // copied from the source.
    std::filesystem::last_write_time(Path("tiny.mp4"), sourceTime);
    struct Row {
        std::vector<std::string> options;
        bool kept;
        bool sourceTime;
    };
    // With no options the larger encoding is kept and "kept" is false; with "--keep-smaller" the
    // original is kept in its place; adding "--keep-dates" also keeps the source's date.
    const std::vector<Row> rows = {{{}, false, false},
                                   {{"--keep-smaller"}, true, false},
                                   {{"--keep-smaller", "--keep-dates"}, true, true}};
    int run = 0;
    for (const Row& row : rows) {
        // Each row writes to its own folder, so an earlier row's output cannot answer a later one.
        const std::string out = Path("keep" + std::to_string(run++));
        std::vector<std::string> arguments = {"--json", "-o", out};
        arguments.insert(arguments.end(), row.options.begin(), row.options.end());
        arguments.push_back(Path("tiny.mp4"));
        const auto result = ParseJson(RunCli(arguments).output);
        ASSERT_EQ(result.size(), 1u);
        EXPECT_EQ(result[0]["status"].asString(), "finished") << result[0]["error"].asString();
        EXPECT_EQ(result[0]["kept"].asBool(), row.kept) << out;
        const std::string output = result[0]["output"].asString();
        // Equal sizes are taken as the sign that the original file was kept.
        EXPECT_EQ(std::filesystem::file_size(output) == std::filesystem::file_size(Path("tiny.mp4")),
                  row.kept)
            << out;
        EXPECT_EQ(std::filesystem::last_write_time(output) == sourceTime, row.sourceTime) << out;
    }
}

// ".jpeg" photos are images, and a file of no known kind is refused rather than handed to the encoder.
TEST_F(CliProgramTest, FileKindIsToldByExtension) {
    MakePhoto(dir_ / "photo.png", 200, 100);
    Magick::Image photo(Path("photo.png"));
    // Magick++ chooses the format from the upper-case ".JPEG" extension, so this writes a real
    // JPEG.
    photo.write(Path("camera.JPEG"));
    std::ofstream(dir_ / "notes.txt") << "not media\n";
    const auto run = RunCli({"--json", "-o", Path("out"), Path("camera.JPEG"), Path("notes.txt")});
    EXPECT_EQ(run.status, 1);
    const Json::Value results = ParseJson(run.output);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0]["status"].asString(), "finished") << results[0]["error"].asString();
    EXPECT_EQ(results[0]["output"].asString(), Path("out/camera.JPEG"));
    EXPECT_EQ(Magick::Image(Path("out/camera.JPEG")).magick(), "JPEG");
    EXPECT_EQ(results[1]["status"].asString(), "failed");
    EXPECT_EQ(results[1]["error"].asString(), "unsupported file type");
    // A file of unknown kind gets no output at all, not even one under the video extension.
    EXPECT_FALSE(std::filesystem::exists(Path("out/notes.mp4")));
}

TEST_F(CliProgramTest, NewerPictureFormatsAreCompressedInTheirOwnFormat) {
    MakePhoto(dir_ / "photo.png", 320, 200);
    Magick::Image photo(Path("photo.png"));
    // Written at quality 95, so the deep level has room to make every file smaller.
    photo.quality(95);
    struct Row {
        const char* source;
        const char* magick;  // the library reads AVIF with its HEIC reader
    };
    const std::vector<Row> rows = {{"photo.webp", "WEBP"}, {"photo.avif", "HEIC"}, {"IMG_0001.HEIC", "HEIC"}};
    for (const Row& row : rows) {
        photo.write(Path(row.source));
        const auto run = RunCli({"--json", "-o", Path("out"), "--image-level", "deep", Path(row.source)});
        EXPECT_EQ(run.status, 0) << row.source << "\n" << run.output;
        const Json::Value results = ParseJson(run.output);
        ASSERT_EQ(results.size(), 1u);
        // Each picture keeps its name and extension and is expected to stay in its own format at
        // its width of 320.
        EXPECT_EQ(results[0]["output"].asString(), Path(std::string("out/") + row.source));
        EXPECT_LT(results[0]["resultSize"].asUInt64(), results[0]["sourceSize"].asUInt64()) << row.source;
        Magick::Image written(Path(std::string("out/") + row.source));
        EXPECT_EQ(written.magick(), row.magick) << row.source;
        EXPECT_EQ(written.columns(), 320u) << row.source;
    }
}

// Standard output holds only the results, whatever the names and even when the configuration folder
// cannot be made; a name that is not UTF-8 keeps its bytes in "sourceBytes", one with a line break
// stays on its line.
TEST_F(CliProgramTest, OutputStaysParsableWhateverTheNames) {
    std::ofstream(dir_ / "a-file") << "x";
    // XDG_CONFIG_HOME points inside a plain file, so the configuration folder cannot be created,
    // yet output must stay parsable.
    ScopedEnv config("XDG_CONFIG_HOME", Path("a-file/config"));
    // One name has bytes that are not valid UTF-8, the other contains a line break.
    const std::vector<std::string> files = {Path("bad\xff\xfe.mov"), Path("line\nbreak.mov")};
    std::vector<std::string> arguments = {"--json", "-o", Path("out")};
    arguments.insert(arguments.end(), files.begin(), files.end());
    auto run = RunCli(arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(IsValidUtf8(run.output));
    const Json::Value results = ParseJson(run.output);
    ASSERT_EQ(results.size(), 2u);
    // Each invalid byte reaches "source" as U+FFFD, while "sourceBytes" holds the original bytes
    // percent-escaped, as "bad%FF%FE.mov".
    EXPECT_EQ(results[0]["source"].asString(), Path("bad\xEF\xBF\xBD\xEF\xBF\xBD.mov"));
    EXPECT_EQ(results[0]["sourceBytes"].asString(), PercentEscapedBytes(files[0]));
    EXPECT_NE(PercentEscapedBytes(files[0]).find("bad%FF%FE.mov"), std::string::npos);
    EXPECT_EQ(results[1]["source"].asString(), files[1]);
    // A name that is valid UTF-8 gets no "sourceBytes", even with a line break in it.
    EXPECT_FALSE(results[1].isMember("sourceBytes"));

    // The same files again without "--json": exactly one line per file, with the line break
    // written as the two characters backslash and n.
    run = RunCli(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 2) << run.output;
    EXPECT_NE(run.output.find("line\\nbreak.mov: failed"), std::string::npos) << run.output;
}

// Stopped by a signal, the front end ends its encoder, leaves no partial file, reports every file and
// exits with 128 + the signal.
TEST_F(CliProgramTest, SignalStopsTheEncoderAndLeavesNoPartialFile) {
    std::filesystem::create_directory(dir_ / "app");
    std::filesystem::copy_file(BuiltCli(), dir_ / "app" / "tarvoclipsqueeze-cli");
    // A stand-in encoder that writes part of its output and then waits to be ended.
    std::ofstream(dir_ / "app" / "ffmpeg") << "#!/bin/sh\nfor last; do :; done\n"
                                              "head -c 1000 \"$3\" > \"$last\"\n"
                                              "echo $$ > '"
                                           << Path("encoder.pid") << "'\nexec sleep 600\n";
    std::filesystem::permissions(dir_ / "app" / "ffmpeg", std::filesystem::perms::owner_all);
    // The expected statuses are 128 plus the signal: 143 for SIGTERM and 130 for SIGINT.
    for (const auto& [signal, status] : {std::pair{SIGTERM, 143}, std::pair{SIGINT, 130}}) {
        // Removed first so the second round cannot read the id written by the first.
        std::filesystem::remove(dir_ / "encoder.pid");
        const std::string out = Path("out" + std::to_string(signal));
        // exec makes the shell become the front end, so Pid() and the signal reach the program
        // itself.
        auto process = platform::ChildProcess::Start({"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>/dev/null",
                                                      Path("app/tarvoclipsqueeze-cli"), "--json", "-o", out,
                                                      Path("clip.mov"), Path("clip.mov")});
        ASSERT_TRUE(process);
        const pid_t encoder = WaitForPidFile(dir_ / "encoder.pid");
        ASSERT_GT(encoder, 0) << "the encoder never started";
        // The signal is sent only after the script has written its id, while the first file is
        // being encoded and a partial output exists.
        kill(process->Pid(), signal);
        std::string output;
        char buffer[4096];
        long count;
        while ((count = process->Read(buffer, sizeof buffer)) > 0) {
            output.append(buffer, static_cast<size_t>(count));
        }
        EXPECT_EQ(process->Wait(), status);
        EXPECT_TRUE(ProcessGone(encoder)) << "the encoder must not outlive the front end";
        // The output folder must exist and be empty: the 1000 bytes the script wrote must be gone.
        EXPECT_TRUE(std::filesystem::is_empty(out)) << "no partial output stays behind";
        const Json::Value results = ParseJson(output);
        ASSERT_EQ(results.size(), 2u);
        for (const auto& result : results) {
            EXPECT_EQ(result["status"].asString(), "failed");
            // Both files are reported, including the second one that never started.
            EXPECT_EQ(result["error"].asString(), "stopped before it was finished");
        }
    }
}

TEST_F(CliProgramTest, ImageSizeAndFormatOptions) {
    MakePhoto(dir_ / "photo.png", 1000, 800);
    struct Row {
        std::vector<std::string> options;
        const char* output;
        const char* format;
        size_t width, height;
    };
    // A 300x300 box fits 1000x800 as 300x240, keeping the proportions, and adding "--ratio 5" does
    // not change that; "--ratio 5" alone is expected to give 500x400. An image format option
    // changes the extension, and AVIF output is read back as HEIC.
    const std::vector<Row> rows = {
        {{"--box", "300x300"}, "box/photo.png", "PNG", 300, 240},
        {{"--box", "300x300", "--ratio", "5"}, "box-ratio/photo.png", "PNG", 300, 240},
        {{"--ratio", "5"}, "half/photo.png", "PNG", 500, 400},
        {{"--image-format", "jpg"}, "jpeg/photo.jpg", "JPEG", 1000, 800},
        {{"--image-format", "webp"}, "webp/photo.webp", "WEBP", 1000, 800},
        // The library reads AVIF with its HEIC reader.
        {{"--image-format", "avif", "--ratio", "5"}, "avif/photo.avif", "HEIC", 500, 400},
    };
    for (const Row& row : rows) {
        // Each row's folder is the parent of its expected output, so no row shares a folder with
        // another.
        const std::string folder = std::filesystem::path(row.output).parent_path().string();
        std::vector<std::string> arguments = {"-o", Path(folder)};
        arguments.insert(arguments.end(), row.options.begin(), row.options.end());
        arguments.push_back(Path("photo.png"));
        const auto run = RunCli(arguments);
        EXPECT_EQ(run.status, 0) << row.output << "\n" << run.output;
        ASSERT_TRUE(std::filesystem::exists(Path(row.output))) << run.output;
        Magick::Image written(Path(row.output));
        EXPECT_EQ(written.magick(), row.format) << row.output;
        EXPECT_EQ(written.columns(), row.width) << row.output;
        EXPECT_EQ(written.rows(), row.height) << row.output;
    }
}

}  // namespace
