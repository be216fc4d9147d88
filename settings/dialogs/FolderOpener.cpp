#include "settings/dialogs/FolderOpener.h"

#include <QCoreApplication>
#include <QString>

#include "ui/DesktopOpener.h"

namespace {

// The desktop's file manager through xdg-open; a failure is told with the path to open by hand.
class DesktopFolderOpener : public FolderOpener {
  public:
    bool OpenFolder(const std::string& path) override {
        return DesktopOpener::Open(QString::fromStdString(path),
                                   QCoreApplication::translate("FolderOpener", "无法打开文件夹"));
    }
};

FolderOpener*& Current() {
    static FolderOpener* opener = nullptr;
    return opener;
}

}  // namespace

FolderOpener& FolderOpen() {
    static DesktopFolderOpener desktop;
    return Current() ? *Current() : desktop;
}

void SetFolderOpener(FolderOpener* opener) {
    Current() = opener;
}
