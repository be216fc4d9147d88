#include "settings/dialogs/FolderOpener.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace {

// The desktop's file manager through the platform's URL handler (xdg-open on Linux desktops).
class DesktopFolderOpener : public FolderOpener {
  public:
    bool OpenFolder(const std::string& path) override {
        if (path.empty()) {
            return false;
        }
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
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
