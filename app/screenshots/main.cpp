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

    main->Close(1234);
    Settle();
    return ok ? 0 : 1;
}
