/*
 * Provides helpers that make media and text files for tests, and the MainWindowTest fixture that
 * drives the real main window. The constructor points the skin at the source tree, loads the
 * resource index once per process, sends output to a temporary folder and installs scripted file
 * dialogs. Open creates the window with a callback that counts its final teardown in finals_. The
 * destructor closes a window still open, waits for that count, and clears the dialog and
 * modal-answer hooks. Clicks go through Activate, so they take the same path a user's click takes.
 */
#include "ListsFixture.h"

#include <cstdlib>
#include <fstream>

#include "app/ImageListView.h"
#include "app/ListRows.h"
#include "app/MainMessages.h"
#include "app/VideoListView.h"
#include "settings/ConfigKeys.h"
#include "tests/support/RunFfmpeg.h"

bool MakeMedia(const std::string& source, const std::vector<std::string>& args,
               const std::filesystem::path& path) {
    // The command line is: -f lavfi -i source, then the caller's args, then the output path last,
    // which is where ffmpeg expects it.
    std::vector<std::string> arguments = {"-f", "lavfi", "-i", source};
    arguments.insert(arguments.end(), args.begin(), args.end());
    arguments.push_back(path.string());
    return RunFfmpeg(arguments);
}

bool MakeClip(const std::filesystem::path& path, double seconds) {
    // std::to_string(2.0) gives "2.000000", which ffmpeg reads as two seconds. Both lavfi inputs
    // never end by themselves, so -t sets the length.
    const std::string length = std::to_string(seconds);
    return MakeMedia("testsrc=size=160x120:rate=25",
                     {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100", "-t", length, "-c:v",
                      "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest"},
                     path);
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

std::vector<std::string> CopiesOf(const std::filesystem::path& file, int count) {
    std::vector<std::string> paths{file.string()};
    // With a.png and count 3, this adds a-2.png and a-3.png. A count of 1 or less returns only the
    // original file. overwrite_existing lets a copy replace one left from an earlier call.
    for (int i = 2; i <= count; ++i) {
        std::filesystem::path copy = file;
        copy.replace_filename(file.stem().string() + "-" + std::to_string(i) + file.extension().string());
        std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
        paths.push_back(copy.string());
    }
    return paths;
}

MainWindowTest::MainWindowTest() {
    TestApp();
    const char* source = std::getenv("TARVO_SOURCE_DIR");
    EXPECT_NE(source, nullptr) << "TARVO_SOURCE_DIR is set by CTest";
    CPaintManagerUI::SetResourcePath(QString::fromUtf8(source) + "/skin/");
    // The static runs LoadResource once per process; later fixtures reuse its first result.
    static const bool loaded = CResourceManager::GetInstance().LoadResource("res.xml");
    EXPECT_TRUE(loaded);
    WriteString(kOutputDir, output_.path().string());
    WriteInt(kOutputDirType, 1);
    SetFileDialogs(&dialogs_);
}

MainWindowTest::~MainWindowTest() {
    // finals_ is nonzero only after the window finished closing, so this closes only a window the
    // test left open, then pumps events until its callback has run.
    if (window_ && finals_ == 0) {
        window_->Close(static_cast<int>(kExplicitQuit));
        PumpUntil([this] { return finals_ > 0; });
    }
    // The global hooks are cleared so that no later test sees this fixture's dialogs or unused
    // queued answers.
    SetFileDialogs(nullptr);
    ClearModalAnswers();
}

void MainWindowTest::Open(MainWndJobSetup jobSetup) {
    // window_ is a raw pointer; the lambda runs when the window finalises, and the tests and the
    // destructor poll finals_ for that.
    window_ = new CMainWnd([this] { ++finals_; }, std::move(jobSetup));
    ASSERT_TRUE(window_->Create(nullptr, "Tarvoclipsqueeze"));
    window_->ShowWindow();
}

namespace {

void UserClick(CControlUI* control) {
    // Only buttons and options are activated; a click on any other kind of control does nothing.
    if (auto* button = dynamic_cast<CButtonUI*>(control)) {
        button->Activate();
    } else if (auto* option = dynamic_cast<COptionUI*>(control)) {
        option->Activate();
    }
}

}  // namespace

void MainWindowTest::Click(const char* name) {
    CControlUI* control = Find<CControlUI>(name);
    ASSERT_NE(control, nullptr);
    UserClick(control);
}

void MainWindowTest::ClickInRow(const CListUI& list, int32_t taskId, const char* name) {
    CControlUI* control = RowPart<CControlUI>(list, taskId, name);
    ASSERT_NE(control, nullptr) << name << " of item-" << taskId;
    UserClick(control);
}

QString MainWindowTest::RowText(const CListUI& list, int32_t taskId, const char* name) {
    CControlUI* control = RowPart<CControlUI>(list, taskId, name);
    EXPECT_NE(control, nullptr) << name << " of item-" << taskId;
    return control ? control->GetText() : QString();
}

bool MainWindowTest::WaitForAdding() {
    return PumpUntil([this] {
        const VideoListView& videos = window_->GetVideoListView();
        // Adding has ended only when the video scans and probes, the image scans, and the incoming
        // hand-overs all stand at zero.
        return videos.ScansPending() == 0 && videos.ProbesPending() == 0 &&
               window_->GetImageListView().ScansPending() == 0 && window_->IncomingPending() == 0;
    });
}

std::vector<int32_t> MainWindowTest::RowIds(const CListUI& list) const {
    const std::vector<int32_t> ids = list.Rows().TaskIds();
    // A row in view is shown by a widget named after its task id.
    for (const int32_t id : list.RowsInView()) {
        CControlUI* row = list.RowWidget(id);
        EXPECT_TRUE(row && row->GetName() == RowName(id)) << "row " << id;
    }
    return ids;
}

WindowImplBase* NewestWindow(const QString& className) {
    WindowImplBase* newest = nullptr;
    for (WindowImplBase* window : WindowImplBase::AllWindows()) {
        // The last match in AllWindows wins, so the result is the latest of that class in that
        // list's order.
        newest = window->GetWindowClassName() == className ? window : newest;
    }
    return newest;
}

ModalAnswer ConfirmPrompt(QString* shownText) {
    // The pointer is captured by value and may be null, in which case the box is only confirmed.
    return [shownText](WindowImplBase& box) {
        if (shownText) {
            *shownText = box.GetPaintManager().FindControl<CLabelUI>("msgText")->GetText();
        }
        box.GetPaintManager().FindControl<CButtonUI>("msgConfirm")->Activate();
    };
}

size_t CountWindows(const QString& className) {
    size_t count = 0;
    for (WindowImplBase* window : WindowImplBase::AllWindows()) {
        count += window->GetWindowClassName() == className ? 1 : 0;
    }
    return count;
}
