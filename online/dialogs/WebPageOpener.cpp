#include "online/dialogs/WebPageOpener.h"

#include <QByteArray>
#include <QDesktopServices>
#include <QUrl>

namespace {

class BrowserOpener : public WebPageOpener {
  public:
    bool OpenWebPage(const std::string& url) override {
        // The address is already escaped; it must reach the browser byte for byte.
        const QUrl address = QUrl::fromEncoded(QByteArray::fromStdString(url), QUrl::StrictMode);
        return address.isValid() && QDesktopServices::openUrl(address);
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
