// Adds a folder of small images and a folder of tiny videos to the real main window (offscreen, through
// its add-folder buttons) and prints, as one JSON object on its last line: the seconds until every row
// exists, the seconds until every video's duration is known, the longest time the event loop was
// blocked meanwhile, the resident memory added per row and the time to switch to the tab with the
// images. --compress also compresses all the images and says how that went.
//
//     build/bin/list_bench [--images N] [--videos M] [--compress]

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include "app/ImageListView.h"
#include "app/MainMessages.h"
#include "app/MainWnd.h"
#include "app/VideoListView.h"
#include "settings/ConfigKeys.h"
#include "tests/support/QtTestApp.h"
#include "tests/support/RunFfmpeg.h"
#include "tests/support/TempDir.h"
#include "ui/UILib.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    int images = 10000;
    int videos = 1000;
    bool compress = false;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--images" || arg == "--videos") && i + 1 < argc) {
            const int count = std::atoi(argv[++i]);
            if (count < 0) {
                return std::nullopt;
            }
            (arg == "--images" ? options.images : options.videos) = count;
        } else if (arg == "--compress") {
            options.compress = true;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

// count copies of one file made by the encoder, named prefix00001.ext...
bool MakeCopies(const fs::path& folder, const std::string& prefix, const std::string& ext,
                const std::vector<std::string>& encoderArgs, int count) {
    fs::create_directories(folder);
    const fs::path first = folder / (prefix + "-source" + ext);
    if (count == 0) {
        return true;
    }
    std::vector<std::string> args = encoderArgs;
    args.push_back(first.string());
    if (!RunFfmpeg(args)) {
        return false;
    }
    char name[64];
    for (int i = 1; i < count; ++i) {
        std::snprintf(name, sizeof name, "%s%05d%s", prefix.c_str(), i, ext.c_str());
        fs::copy_file(first, folder / name);
    }
    return true;
}

int64_t ResidentBytes() {
    malloc_trim(0);
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<int64_t>(resident) * sysconf(_SC_PAGESIZE);
}

// A timer that fires every few milliseconds and records how late it came: the longest time the event
// loop could not run it.
class LatenessProbe {
  public:
    LatenessProbe() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(kIntervalMs);
        QObject::connect(&timer_, &QTimer::timeout,
                         [this] { maxLateMs_ = std::max(maxLateMs_, clock_.restart() - kIntervalMs); });
    }
    void Restart() {
        maxLateMs_ = 0;
        clock_.start();
        timer_.start();
    }
    qint64 MaxBlockMs() const { return std::max(maxLateMs_, clock_.elapsed() - kIntervalMs); }

  private:
    static constexpr qint64 kIntervalMs = 5;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 maxLateMs_ = 0;
};

double Seconds(const QElapsedTimer& clock) {
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

bool Click(CMainWnd& window, const char* name) {
    auto* button = window.GetPaintManager().FindControl<CButtonUI>(name);
    return button && button->Activate();
}

// The longest of a few switches to the image tab and back, each until the window has painted.
double TabSwitchMs(CMainWnd& window) {
    auto* images = window.GetPaintManager().FindControl<COptionUI>("compress-image");
    auto* videos = window.GetPaintManager().FindControl<COptionUI>("compress-video");
    double longest = 0;
    for (int i = 0; i < 3; ++i) {
        for (COptionUI* tab : {images, videos}) {
            QElapsedTimer clock;
            clock.start();
            tab->Activate();
            QCoreApplication::processEvents();
            window.GetWidget()->repaint();
            longest = std::max(longest, static_cast<double>(clock.nsecsElapsed()) / 1e6);
        }
    }
    return longest;
}

}  // namespace

namespace {

struct AddTimes {
    double rowsSeconds = -1;
    double durationsSeconds = -1;
    qint64 maxBlockMs = 0;
};

// Adds both folders through the add-folder buttons and waits for every row and every duration.
std::optional<AddTimes> AddFolders(CMainWnd& window, ScriptedFileDialogs& dialogs, const fs::path& images,
                                   const fs::path& videos, int rows) {
    LatenessProbe lateness;
    lateness.Restart();
    QElapsedTimer clock;
    clock.start();
    dialogs.QueueFolder(images.string());
    dialogs.QueueFolder(videos.string());
    if (!Click(window, "add-image-dir") || !Click(window, "add-video-dir")) {
        return std::nullopt;
    }
    VideoListView& videoView = window.GetVideoListView();
    ImageListView& imageView = window.GetImageListView();
    AddTimes times;
    const bool done = PumpUntil(
        [&] {
            const int count = videoView.List()->RowCount() + imageView.List()->RowCount();
            if (times.rowsSeconds < 0 && count == rows && videoView.ScansPending() == 0 &&
                imageView.ScansPending() == 0) {
                times.rowsSeconds = Seconds(clock);
            }
            return times.rowsSeconds >= 0 && videoView.ProbesPending() == 0;
        },
        30 * 60 * 1000);
    if (!done) {
        return std::nullopt;
    }
    times.durationsSeconds = Seconds(clock);
    times.maxBlockMs = lateness.MaxBlockMs();
    return times;
}

// Compresses every image row and prints how long it took, the longest block and how many results
// there are.
void CompressImages(CMainWnd& window, const fs::path& output, int images) {
    LatenessProbe lateness;
    lateness.Restart();
    QElapsedTimer clock;
    clock.start();
    Click(window, "compress-image");
    Click(window, "all-image-compress");
    const BatchSummary& batch = window.GetImageListView().Batch();
    PumpUntil([&] { return !batch.Running(); }, 60 * 60 * 1000);
    const auto results = std::distance(fs::directory_iterator(output), fs::directory_iterator());
    std::printf("compressed %d images in %.2f s, longest block %lld ms, %ld results, %d ended\n", images,
                Seconds(clock), static_cast<long long>(lateness.MaxBlockMs()), static_cast<long>(results),
                batch.EndedCount());
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = ParseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: list_bench [--images N] [--videos M] [--compress]\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TempAccount account;
    TempDir files;
    TempDir output;
    QApplication& app = TestApp();
    CPaintManagerUI::SetResourcePath(app.applicationDirPath() + "/skin/");
    if (!CResourceManager::GetInstance().LoadResource("res.xml")) {
        std::fprintf(stderr, "list_bench: no skin beside the program\n");
        return 1;
    }
    WriteString(kOutputDir, output.path().string());
    WriteInt(kOutputDirType, 1);
    ScriptedFileDialogs dialogs;
    SetFileDialogs(&dialogs);

    const fs::path images = files / "images";
    const fs::path videos = files / "videos";
    if (!MakeCopies(images, "photo", ".png", {"-f", "lavfi", "-i", "testsrc=size=16x16", "-frames:v", "1"},
                    options->images) ||
        !MakeCopies(videos, "clip", ".mp4",
                    {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=10", "-t", "0.5", "-c:v", "libx264",
                     "-preset", "ultrafast", "-pix_fmt", "yuv420p"},
                    options->videos)) {
        std::fprintf(stderr, "list_bench: ffmpeg could not make the sources\n");
        return 1;
    }
    bool closed = false;
    auto* window = new CMainWnd([&closed] { closed = true; });
    if (!window->Create(nullptr, "Tarvoclipsqueeze")) {
        return 1;
    }
    window->ShowWindow();
    PumpUntil([] { return false; }, 500);  // the window settles
    const int64_t before = ResidentBytes();

    const int rows = options->images + options->videos;
    const auto times = AddFolders(*window, dialogs, images, videos, rows);
    if (!times) {
        std::fprintf(stderr, "list_bench: the rows did not all come\n");
        return 1;
    }
    const int64_t after = ResidentBytes();
    const double tabSwitchMs = TabSwitchMs(*window);
    if (options->compress) {
        CompressImages(*window, output.path(), options->images);
    }
    window->Close(static_cast<int>(kExplicitQuit));
    PumpUntil([&closed] { return closed; });
    SetFileDialogs(nullptr);
    std::printf(
        "{\"rows\": %d, \"rowsSeconds\": %.3f, \"durationsSeconds\": %.3f, \"maxBlockMs\": %lld, "
        "\"bytesPerRow\": %lld, \"tabSwitchMs\": %.1f}\n",
        rows, times->rowsSeconds, times->durationsSeconds, static_cast<long long>(times->maxBlockMs),
        static_cast<long long>(rows > 0 ? (after - before) / rows : 0), tabSwitchMs);
    return 0;
}
