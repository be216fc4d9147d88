#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "support/QtTestApp.h"
#include "support/TempDir.h"
#include "ui/PaintManager.h"
#include "ui/WindowImplBase.h"

// One notification as a test sees it.
struct Seen {
    std::string type;
    std::string sender;
    uintptr_t wParam;
    intptr_t lParam;
    bool operator==(const Seen&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << s.type << "(" << s.sender << "," << s.wParam << "," << s.lParam << ")";
}

// A window over a skin written into a temporary skin folder; it records notifications and posted
// messages and closes itself with the tag of a clicked button named "closer".
class TestWindow : public WindowImplBase {
  public:
    explicit TestWindow(std::string skin, int* finals = nullptr) : skin_(std::move(skin)), finals_(finals) {}

    QString GetSkinFile() override { return QString::fromStdString(skin_); }
    QString GetWindowClassName() const override { return "TestWindow"; }
    void Notify(TNotifyUI& msg) override {
        seen.push_back({msg.sType.toStdString(), msg.pSender ? msg.pSender->GetName().toStdString() : "",
                        msg.wParam, msg.lParam});
        if (msg.sType == kNotifyClick && msg.pSender->GetName() == "closer") {
            Close(static_cast<int>(msg.pSender->GetTag()));
        }
    }
    intptr_t HandleCustomMessage(uint32_t message, uintptr_t wParam, intptr_t lParam,
                                 bool& handled) override {
        posted.push_back({std::to_string(message), "", wParam, lParam});
        handled = true;
        return 0;
    }
    void OnClose(uintptr_t wParam, bool& handled) override {
        closeRequests.push_back(wParam);
        handled = refuseClose;
    }
    void OnFinalMessage() override {
        if (finals_) {
            ++*finals_;
        }
        if (selfDeleting) {
            delete this;
        }
    }

    std::vector<Seen> seen;
    std::vector<Seen> posted;
    std::vector<uintptr_t> closeRequests;
    bool refuseClose = false;
    bool selfDeleting = false;

  private:
    std::string skin_;
    int* finals_;
};

// A temporary skin folder holding the given files, used as the resource path while it lives.
class SkinFolder {
  public:
    SkinFolder() {
        TestApp();
        CPaintManagerUI::SetResourcePath(QString::fromStdString(dir_.path().string()));
    }
    ~SkinFolder() { CPaintManagerUI::SetResourcePath({}); }
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }

  private:
    TempDir dir_;
};
