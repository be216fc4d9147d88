#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "online/AccountState.h"
#include "online/FileMd5.h"
#include "online/LoopbackServer.h"
#include "online/dialogs/WebPageOpener.h"
#include "settings/ConfigKeys.h"
#include "settings/ConfigStore.h"
#include "support/QtTestApp.h"
#include "support/TempDir.h"
#include "tests/support/Gate.h"
#include "ui/Label.h"
#include "ui/PaintManager.h"
#include "ui/ResourceManager.h"
#include "ui/WindowImplBase.h"

// The skin folder of the source tree, so a test sees skin edits without a build.
inline QString SourceSkinFolder() {
    const char* source = std::getenv("TARVO_SOURCE_DIR");
    return QString::fromUtf8(source ? source : ".") + "/skin/";
}

// The MD5 digest of text, as the version file gives it.
inline std::string Md5Of(const std::string& text) {
    TempDir folder;
    std::ofstream(folder / "data", std::ios::binary) << text;
    return GetFileMd5(folder / "data");
}

template <class T>
T* Find(WindowImplBase& window, const char* name) {
    auto* control = window.GetPaintManager().FindControl<T>(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// The live windows whose class name is name, oldest first.
inline std::vector<WindowImplBase*> WindowsOfClass(const QString& name) {
    std::vector<WindowImplBase*> found;
    for (WindowImplBase* window : WindowImplBase::AllWindows()) {
        if (window->GetWindowClassName() == name) {
            found.push_back(window);
        }
    }
    return found;
}

// The texts of the live prompt boxes, oldest first.
inline std::vector<std::string> PromptTexts() {
    std::vector<std::string> texts;
    for (WindowImplBase* box : WindowsOfClass("PromptBoxDialog")) {
        if (auto* text = box->GetPaintManager().FindControl<CLabelUI>("msgText")) {
            texts.push_back(text->GetText().toStdString());
        }
    }
    return texts;
}

// A fresh account with the source skin, a signed-in user, a loopback server whose address every
// online service uses, and a web-page opener that only records. Everything is put back afterwards.
class OnlineUiTest : public ::testing::Test {
  protected:
    OnlineUiTest() {
        TestApp();
        CPaintManagerUI::SetResourcePath(SourceSkinFolder());
        static const bool loaded = CResourceManager::GetInstance().LoadResource("res.xml");
        EXPECT_TRUE(loaded);
        SetWebPageOpener(&opener);
        AccountState::Instance().SignIn("tester");
    }
    ~OnlineUiTest() override {
        gate.Open();
        server.Stop();
        ClearModalAnswers();
        // Windows a failed test left open go now, while their skin and account are still there.
        for (WindowImplBase* window : WindowImplBase::AllWindows()) {
            window->Close(0);
        }
        PumpUntil([] { return WindowImplBase::AllWindows().empty(); }, 5000);
        DrainEvents();
        SetWebPageOpener(nullptr);
        CPaintManagerUI::SetResourcePath({});
    }

    // Starts the server and points the three server keys of configure.ini at it.
    void StartServer() {
        server.Start();
        WriteString(kUpdateServer, server.BaseUrl());
        WriteString(kFeedbackServer, server.BaseUrl());
        WriteString(kHomePageServer, server.BaseUrl());
    }

    TempAccount account;
    LoopbackServer server;
    Gate gate;
    RecordingWebPageOpener opener;
};
