// Shows the program's windows one after another and saves each as a PNG file in the folder given as
// the only argument. Every window is built from the real skin, as the program builds it.

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include "app/Application.h"
#include "app/ImageListView.h"
#include "app/ListRows.h"
#include "app/MainTaskMenu.h"
#include "app/MainWnd.h"
#include "app/MessageBoxDialog.h"
#include "app/PromptBoxDialog.h"
#include "app/VideoJobDisplay.h"
#include "app/VideoListView.h"
#include "engine/ImageJobFinish.h"
#include "engine/ImageMessages.h"
#include "engine/JobRecords.h"
#include "online/dialogs/DownloadDialog.h"
#include "online/dialogs/FeedbackDialog.h"
#include "online/dialogs/UpgradeMessageBoxDialog.h"
#include "settings/dialogs/ParamDialog.h"
#include "settings/dialogs/SetingDialog.h"
#include "ui/UILib.h"

namespace {

// Lets the window system map and paint what was shown.
void Settle() {
    // A local loop runs for 400 ms so that pending map and paint events are handled; it ends on
    // the timer, not when painting finishes.
    QEventLoop loop;
    QTimer::singleShot(400, &loop, &QEventLoop::quit);
    loop.exec();
}

bool Save(WindowImplBase& window, const QString& folder, const char* name) {
    Settle();
    const QString path = folder + "/" + name;
    // The format comes from the ".png" name; each file prints one saved or FAILED line, and the
    // result goes into the exit code.
    const bool saved = window.GetWidget()->grab().save(path);
    std::printf("%s %s\n", saved ? "saved" : "FAILED", path.toUtf8().constData());
    return saved;
}

// A few video rows in the states a user meets: done, failed, running, waiting.
void FillVideoList(CMainWnd& main) {
    VideoListView& view = main.GetVideoListView();
    const int64_t mb = 1024 * 1024;
    // The loops below use task ids 0 to 3, the ids these four files get in a freshly made window.
    view.AddFiles(WithKeys({{"家庭聚会 2024.mp4", "/videos/家庭聚会 2024.mp4", 486 * mb},
                            {"travel-vlog-final.mov", "/videos/travel-vlog-final.mov", 1288 * mb},
                            {"screen-recording.mkv", "/videos/screen-recording.mkv", 95 * mb},
                            {"broken-download.avi", "/videos/broken-download.avi", 12 * mb}}));
    // The invented files have no length; their probes end before the staged durations are set.
    while (view.ProbesPending() > 0) {
        // Waits for probe replies in 100 ms slices; each reply handled lowers ProbesPending.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    const char* durations[] = {"00:12:41", "00:35:09", "00:04:27", "00:01:10"};
    for (int32_t id = 0; id < 4; ++id) {
        // The staged lengths overwrite the labels the failed probes wrote.
        view.List()->SetRowText(id, "durationLabel", durations[id]);
    }
    ShowVideoJobTaken(*view.List(), 0);
    // 131 MB of 486 MB leaves about 26.95% of the size, so the saving shown is 73.05%.
    ShowVideoFinished(*view.List(), 0, VideoResult{"", 486 * mb, 131 * mb, 73.05});
    ShowVideoJobTaken(*view.List(), 1);
    // 2109000 ms is the 35:09 shown as this row's length; 907000 ms of it is about 43%.
    ShowVideoProgress(*view.List(), ProgressRecord{1, 2109000, 907000});
    ShowVideoJobTaken(*view.List(), 3);
    ShowVideoFailed(*view.List(), 3, "Invalid data found when processing input");
    // Row 2 keeps its added state apart from a disabled compress button and a visible paramFlag.
    view.List()->SetRowEnabled(2, "compressBtn", false);
    view.List()->SetRowVisible(2, "paramFlag", true);
}

// A few image rows: done, failed, compressing, waiting.
void FillImageList(CMainWnd& main) {
    ImageListView& view = main.GetImageListView();
    const int64_t kb = 1024;
    view.AddFiles(WithKeys({{"产品主图.png", "/pictures/产品主图.png", 2380 * kb},
                            {"holiday-beach.jpg", "/pictures/holiday-beach.jpg", 5121 * kb},
                            {"loading-spinner.gif", "/pictures/loading-spinner.gif", 842 * kb},
                            {"scan-0042.bmp", "/pictures/scan-0042.bmp", 24 * kb * kb}}));
    // Task ids come from the main window, so after the four video rows the first image row is 4; 0
    // covers a window whose ids began with these rows.
    const int32_t first = view.List()->Rows().Contains(4) ? 4 : 0;
    ImageRowResult done;
    done.taskId = first;
    done.progressText = "完成";
    done.compressButtonText = "压缩完成";
    done.resultSizeText = "612KB";
    done.savingText = "74.29%";
    done.savingColour = 0xFF10C00B;
    view.ShowResult(done);
    ImageRowResult failed;
    failed.taskId = first + 1;
    failed.failed = true;
    failed.progressText = "压缩失败";
    failed.compressButtonEnabled = true;
    failed.error = "improper image header";
    view.ShowResult(failed);
    // The third image row is shown as taken through the same message handler the window uses, with
    // its id in wParam; the fourth stays waiting.
    view.HandleMessage(kImageJobTakenMessage, static_cast<uintptr_t>(first + 2), 0);
}

// Takes the download window's failure notices, which the pictures leave out.
class IgnoredMessages : public OnlineEventReceiver {
  public:
    // Every event is discarded.
    void PostEvent(OnlineEvent) override {}
};

}  // namespace

int main(int argc, char** argv) {
    // Exit code 2 for a wrong argument count, 1 when any picture failed to save, 0 otherwise.
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarvo-screenshots FOLDER\n");
        return 2;
    }
    QApplication app(argc, argv);
    // The dialogs are closed one after another, and closing them must not end the application.
    app.setQuitOnLastWindowClosed(false);
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    // mkpath also creates missing parent folders; its result is not checked, and a failed save
    // reports itself.
    QDir().mkpath(folder);
    LoadSkinResources();

    bool ok = true;
    auto* main = new CMainWnd([] {});
    main->Create(nullptr, "Tarvoclipsqueeze", WindowStyle::Frame);
    main->CenterWindow();
    main->ShowWindow();
    ok &= Save(*main, folder, "main-window-video.png");
    FillVideoList(*main);
    ok &= Save(*main, folder, "main-window-video-rows.png");
    main->GetPaintManager().FindControl<COptionUI>("compress-image")->Activate();
    ok &= Save(*main, folder, "main-window-image.png");
    FillImageList(*main);
    ok &= Save(*main, folder, "main-window-image-rows.png");
    // Back to the video page, so the later dialogs are shown over it.
    main->GetPaintManager().FindControl<COptionUI>("compress-video")->Activate();

    auto* question = new MessageBoxDialog(main, QString::fromUtf8("正在压缩中,确定要退出吗?"));
    question->Create(main, QString(), WindowStyle::Dialog);
    question->CenterWindow();
    question->ShowWindow();
    ok &= Save(*question, folder, "message-box.png");
    question->Close(0);

    PromptBoxDialog* prompt =
        PromptBoxDialog::ShowPrompt(nullptr, QString::fromUtf8("请先添加要压缩的文件!"));
    ok &= Save(*prompt, folder, "prompt-box.png");
    prompt->Close(1);

    auto* menu = new CMainTaskMenu("MainTaskMenu.xml", main, QPoint(0, 0));
    menu->Create(main, "MenuWnd", WindowStyle::Dialog);
    menu->ShowWindow();
    ok &= Save(*menu, folder, "tray-menu.png");
    menu->Close();

    auto* seting = new SetingDialog({});
    seting->Create(main, QString(), WindowStyle::Dialog);
    seting->CenterWindow();
    seting->ShowWindow();
    ok &= Save(*seting, folder, "seting-dialog-basic.png");
    seting->GetPaintManager().FindControl<COptionUI>("other-seting")->Activate();
    ok &= Save(*seting, folder, "seting-dialog-audio.png");
    seting->GetPaintManager().FindControl<COptionUI>("video-seting")->Activate();
    ok &= Save(*seting, folder, "seting-dialog-video.png");
    seting->Close(0);

    auto* param = new ParamDialog(main->Mailbox(), 1, DefaultParamRecord(1));
    param->Create(main, QString(), WindowStyle::Dialog);
    param->CenterWindow();
    param->ShowWindow();
    ok &= Save(*param, folder, "param-dialog.png");
    param->Close(0);

    auto* upgrade = new UpgradeMessageBoxDialog(
        main,
        QString::fromUtf8("1. 视频压缩速度提升30%\n2. 新增GIF抽帧压缩\n3. 修复部分MOV文件无法读取的问题"), 0);
    upgrade->Create(main, QString(), WindowStyle::Dialog);
    upgrade->CenterWindow();
    upgrade->ShowWindow();
    ok &= Save(*upgrade, folder, "upgrade-prompt.png");
    upgrade->Close(0);

    // An address nobody answers: the window's download fails at once and the picture shows a made-up step.
    static IgnoredMessages ignored;
    UpdateOffer offer;
    offer.installerUrl = "http://127.0.0.1:9/file/Channel/clipsqueeze/TarvoclipsqueezeSetup.exe?skq=1";
    auto* download = new DownloadDialog(main, offer, ignored);
    download->Create(main, QString(), WindowStyle::Dialog);
    download->CenterWindow();
    download->ShowWindow();
    // The progress value is set directly, as no real download runs.
    download->ShowProgress(42);
    ok &= Save(*download, folder, "download-dialog.png");
    download->Close(1);

    auto* feedback = new FeedbackDialog(main, {});
    feedback->Create(main, QString(), WindowStyle::Dialog);
    feedback->CenterWindow();
    feedback->ShowWindow();
    feedback->GetPaintManager().FindControl<CEditUI>("feedbackContact")->SetText("tester@example.com");
    // The button is pressed so that the picture shows the dialog after a send attempt.
    feedback->GetPaintManager().FindControl<CButtonUI>("feedbackBtn")->Activate();
    ok &= Save(*feedback, folder, "feedback-dialog.png");
    feedback->Close(0);

    main->Close(1234);
    // Lets the main window's close run before main returns.
    Settle();
    return ok ? 0 : 1;
}
