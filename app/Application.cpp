#include "app/Application.h"

#include <cstdio>
#include <exception>

#include <QApplication>

#include "app/AppInfo.h"
#include "app/MainWnd.h"
#include "app/SingleInstance.h"
#include "app/WndShadow.h"
#include "ui/PaintManager.h"
#include "ui/ResourceManager.h"

// Points the layer at the skin folder beside the executable and loads the resource index.
void LoadSkinResources() {
    CPaintManagerUI::SetResourcePath(CPaintManagerUI::GetInstancePath() + "skin/");
    if (!CResourceManager::GetInstance().LoadResource("res.xml")) {
        std::fprintf(stderr, "%s\n", CResourceManager::GetInstance().LastError().toUtf8().constData());
    }
}

int RunApplication(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    app.setApplicationName(kDisplayName);

    SingleInstance instance;
    if (!instance.Acquire()) {
        // Whether or not the first instance answered, this start has nothing more to do.
        instance.AskFirstToShow();
        return 0;
    }
    CWndShadow::Initialize();
    LoadSkinResources();

    CMainWnd* mainWindow = nullptr;
    try {
        mainWindow = new CMainWnd;
        mainWindow->Create(nullptr, kDisplayName, WindowStyle::Frame);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    instance.Listen([mainWindow] {
        std::printf("shown at the request of a second start\n");
        std::fflush(stdout);
        mainWindow->BringToFront();
    });
    mainWindow->CenterWindow();
    mainWindow->ShowWindow(true, true);
    app.exec();
    return 0;
}
