#pragma once

#include <string>
#include <vector>

// Shows a web page in the user's browser. The windows open pages through WebPages(); tests put a
// RecordingWebPageOpener in place with SetWebPageOpener and see which pages would have opened.
class WebPageOpener {
  public:
    virtual ~WebPageOpener() = default;
    // url is an encoded address ("http://host/path?query"). False when the desktop could not be asked.
    virtual bool OpenWebPage(const std::string& url) = 0;
};

WebPageOpener& WebPages();
// Replaces the opener (not owned); nullptr brings back the desktop's browser.
void SetWebPageOpener(WebPageOpener* opener);

// Opens nothing and keeps every address it was asked for, in order.
class RecordingWebPageOpener : public WebPageOpener {
  public:
    bool OpenWebPage(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};
