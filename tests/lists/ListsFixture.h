#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ListRows.h"
#include "app/MainWnd.h"
#include "support/QtTestApp.h"
#include "support/TempDir.h"
#include "ui/UILib.h"

class CListUI;

// Makes a media file with the real encoder from a lavfi source: ffmpeg -f lavfi -i source args path.
// True when the encoder succeeded.
bool MakeMedia(const std::string& source, const std::vector<std::string>& args,
               const std::filesystem::path& path);
// A short video clip with sound (two seconds, 160 x 120).
bool MakeClip(const std::filesystem::path& path, double seconds = 2.0);
void WriteText(const std::filesystem::path& path, const std::string& text);
// The file and count - 1 copies of it beside it ("a.png", "a-2.png", "a-3.png"...): distinct files for
// tests that need several rows of the same content (one file is one row).
std::vector<std::string> CopiesOf(const std::filesystem::path& file, int count);

// A fresh account whose output folder is a temporary one, the repository's skin, and the main window
// as the program creates it (its video worker running). The window is closed at the end.
class MainWindowTest : public ::testing::Test {
  protected:
    MainWindowTest();
    ~MainWindowTest() override;

    // jobSetup: stand-ins for the encoder or the image method; by default the real ones.
    void Open(MainWndJobSetup jobSetup = {});
    template <class T>
    T* Find(const char* name) {
        T* control = window_->GetPaintManager().FindControl<T>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    // Clicks the named control of the main window as a user would (a disabled button takes no click).
    void Click(const char* name);
    // Clicks the named control inside the row of the task id (scrolled into view first).
    void ClickInRow(const CListUI& list, int32_t taskId, const char* name);
    template <class T>
    T* RowPart(const CListUI& list, int32_t taskId, const char* name);
    QString RowText(const CListUI& list, int32_t taskId, const char* name);
    // Waits until the lists' folder scans, hand-overs and duration probes have all ended.
    bool WaitForAdding();
    // Task ids of the rows, in list order.
    std::vector<int32_t> RowIds(const CListUI& list) const;

    TempAccount account_;
    TempDir files_;   // sources made by the test
    TempDir output_;  // the configured output folder
    ScriptedFileDialogs dialogs_;
    CMainWnd* window_ = nullptr;
    int finals_ = 0;
};

// How many windows of the class are alive.
size_t CountWindows(const QString& className);
// The newest window of the class that is alive, or nullptr.
WindowImplBase* NewestWindow(const QString& className);

// A modal answer that keeps the prompt's text and confirms it.
ModalAnswer ConfirmPrompt(QString* shownText);

// The named control of the row, scrolled into view first as a user would.
template <class T>
T* MainWindowTest::RowPart(const CListUI& list, int32_t taskId, const char* name) {
    const_cast<CListUI&>(list).EnsureRowVisible(taskId);
    return FindRowControl<T>(list, taskId, QString::fromLatin1(name));
}
