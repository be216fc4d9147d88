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
#include "app/MainTaskMenu.h"
#include "app/MainWnd.h"
#include "app/MessageBoxDialog.h"
#include "app/PromptBoxDialog.h"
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
    QEventLoop loop;
    QTimer::singleShot(400, &loop, &QEventLoop::quit);
    loop.exec();
}

bool Save(WindowImplBase& window, const QString& folder, const char* name) {
    Settle();
    const QString path = folder + "/" + name;
    const bool saved = window.GetWidget()->grab().save(path);
    std::printf("%s %s\n", saved ? "saved" : "FAILED", path.toUtf8().constData());
    return saved;
}

// Takes the download window's failure notices, which the pictures leave out.
class IgnoredMessages : public MessageReceiver {
  public:
    void PostMessage(uint32_t, uintptr_t, intptr_t) override {}
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarvo-screenshots FOLDER\n");
        return 2;
    }
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(folder);
    LoadSkinResources();

    bool ok = true;
    auto* main = new CMainWnd([] {});
    main->Create(nullptr, "Tarvoclipsqueeze", WindowStyle::Frame);
    main->CenterWindow();
    main->ShowWindow();
    ok &= Save(*main, folder, "main-window-video.png");
    main->GetPaintManager().FindControl<COptionUI>("compress-image")->Activate();
    ok &= Save(*main, folder, "main-window-image.png");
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
    seting->Close(0);

    auto* param = new ParamDialog(*main, 1, DefaultParamRecord(1));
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
    download->ShowProgress(42);
    ok &= Save(*download, folder, "download-dialog.png");
    download->Close(1);

    auto* feedback = new FeedbackDialog(main, {});
    feedback->Create(main, QString(), WindowStyle::Dialog);
    feedback->CenterWindow();
    feedback->ShowWindow();
    feedback->GetPaintManager().FindControl<CEditUI>("feedbackContact")->SetText("tester@example.com");
    feedback->GetPaintManager().FindControl<CButtonUI>("feedbackBtn")->Activate();
    ok &= Save(*feedback, folder, "feedback-dialog.png");
    feedback->Close(0);

    main->Close(1234);
    Settle();
    return ok ? 0 : 1;
}
