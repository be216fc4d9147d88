/*
 * Shared fixture and helpers for the dialog tests. Before each test, DialogTest starts the test
 * application, points the skin loader at the source tree, and installs a scripted file dialog and
 * a recording folder opener; TearDown undoes these steps in reverse order. Find looks up a named
 * control in a window and reports a missing one without stopping the test.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "settings/ConfigStore.h"
#include "settings/dialogs/FolderOpener.h"
#include "support/QtTestApp.h"
#include "support/TempDir.h"
#include "ui/Combo.h"
#include "ui/FileDialogs.h"
#include "ui/Option.h"
#include "ui/PaintManager.h"
#include "ui/WindowImplBase.h"

// The skin folder of the source tree.
inline QString SourceSkinFolder() {
    // Without TARVO_SOURCE_DIR, the path is relative to the working directory.
    const char* source = std::getenv("TARVO_SOURCE_DIR");
    return QString::fromUtf8(source ? source : ".") + "/skin/";
}

inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

template <class T>
T* Find(WindowImplBase& window, const char* name) {
    auto* control = window.GetPaintManager().FindControl<T>(name);
    // A non-fatal check: the test goes on and the caller gets nullptr.
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// A fresh account with the source skin, scripted folder picker and a folder opener that only records;
// everything is put back afterwards.
class DialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TestApp();
        CPaintManagerUI::SetResourcePath(SourceSkinFolder());
        SetFileDialogs(&fileDialogs);
        SetFolderOpener(&opener);
    }
    void TearDown() override {
        // Queued answers no dialog used are dropped before pending events run. The hooks are
        // cleared here, before the members they point at are destroyed.
        ClearModalAnswers();
        DrainEvents();
        SetFolderOpener(nullptr);
        SetFileDialogs(nullptr);
        CPaintManagerUI::SetResourcePath({});
    }

    std::string ConfigText() const { return ReadWholeFile(ConfigStore::Instance().Path()); }

    TempAccount account;
    ScriptedFileDialogs fileDialogs;
    RecordingFolderOpener opener;
};
