#include "online/dialogs/WebPageOpener.h"

#include <QCoreApplication>
#include <QString>

#include "ui/DesktopOpener.h"

namespace {

// The desktop's browser through xdg-open; a failure is told with the address to copy. The address is
// already escaped and reaches xdg-open byte for byte as its one argument.
class BrowserOpener : public WebPageOpener {
  public:
    bool OpenWebPage(const std::string& url) override {
        return DesktopOpener::Open(QString::fromStdString(url),
                                   QCoreApplication::translate("WebPageOpener", "无法打开网页"));
    }
};

WebPageOpener* replacement = nullptr;

}  // namespace

WebPageOpener& WebPages() {
    static BrowserOpener browser;
    return replacement ? *replacement : browser;
}

void SetWebPageOpener(WebPageOpener* opener) {
    replacement = opener;
}
