#include "app/Application.h"

#include <exception>
#include <string>
#include <vector>

#include <QApplication>
#include <QFileInfo>

#include "app/AppInfo.h"
#include "app/MainWnd.h"
#include "app/ProgramLog.h"
#include "app/SingleInstance.h"
#include "app/TranslucencySupport.h"
#include "app/WndShadow.h"
#include "platform/Log.h"
#include "settings/ConfigKeys.h"
#include "ui/PaintManager.h"
#include "ui/ResourceManager.h"
#include "ui/Translations.h"

namespace {

// The skin beside the executable (a build), else where an installation keeps it, relative to the
// program's own folder so that any install prefix works.
QString SkinFolder() {
    const QString besideProgram = CPaintManagerUI::GetInstancePath() + "skin/";
    if (QFileInfo::exists(besideProgram + "res.xml")) {
        return besideProgram;
    }
    return CPaintManagerUI::GetInstancePath() + TARVO_INSTALLED_SKIN_DIR "/";
}

// The files and folders named on the command line, made absolute (a running instance that takes them
// has another working folder).
std::vector<std::string> PathArguments() {
    std::vector<std::string> paths;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        paths.push_back(QFileInfo(arguments[i]).absoluteFilePath().toStdString());
    }
    return paths;
}

}  // namespace

// Points the layer at the skin folder and loads the resource index.
void LoadSkinResources() {
    CPaintManagerUI::SetResourcePath(SkinFolder());
    if (!CResourceManager::GetInstance().LoadResource("res.xml")) {
        platform::LogError("%s\n", CResourceManager::GetInstance().LastError().toUtf8().constData());
    }
}

int RunApplication(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    app.setApplicationName(kDisplayName);

    const std::vector<std::string> paths = PathArguments();
    SingleInstance instance;
    if (!instance.Acquire()) {
        // Whether or not the first instance answered, this start has nothing more to do.
        instance.AskFirstToShow(paths);
        return 0;
    }
    StartProgramLog();
    InstallTranslations(ChooseUiLanguage(ReadString(kLanguage), QLocale::system()));
    CWndShadow::Initialize();
    WindowImplBase::SetFramedDialogs(!TranslucentWindowsAvailable());
    LoadSkinResources();

    CMainWnd* mainWindow = nullptr;
    try {
        // At the end a new start may take over at once, even while the job threads still stop.
        mainWindow = new CMainWnd([&instance] {
            instance.Release();
            QCoreApplication::exit(0);
        });
        mainWindow->Create(nullptr, kDisplayName, WindowStyle::Frame);
    } catch (const std::exception& error) {
        platform::LogError("%s\n", error.what());
        return 1;
    }
    instance.Listen([mainWindow](const std::vector<std::string>& handed) {
        platform::LogInfo("shown at the request of a second start\n");
        mainWindow->BringToFront();
        mainWindow->AddIncomingPaths(handed);
    });
    mainWindow->CenterWindow();
    mainWindow->ShowWindow(true, true);
    mainWindow->AddIncomingPaths(paths);
    app.exec();
    return 0;
}
