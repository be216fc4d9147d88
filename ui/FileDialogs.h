#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QString>

class QWidget;

// The open-file dialog and the folder picker. The program asks through FileDialogs(); tests put a
// ScriptedFileDialogs in place with SetFileDialogs and answer without any window.
class FileDialogProvider {
  public:
    virtual ~FileDialogProvider() = default;
    // Several existing files (UTF-8 full paths, in the dialog's order); empty when cancelled.
    // patterns is a ";"-separated list like "*.mp4;*.mkv", matched without regard to case.
    virtual std::vector<std::string> OpenFiles(QWidget* owner, const QString& description,
                                               const QString& patterns) = 0;
    // One folder (UTF-8 path without a trailing "/"); nothing when cancelled.
    virtual std::optional<std::string> PickFolder(QWidget* owner, const QString& title) = 0;
};

FileDialogProvider& FileDialogs();

// Where the real dialogs start and what they remember: the folder of the last choice (the folder of
// the chosen files, or the picked folder). Without a memory they start in Qt's default folder.
struct DialogFolderMemory {
    std::function<std::string()> load;
    std::function<void(const std::string& folder)> save;
};
void SetDialogFolderMemory(DialogFolderMemory memory);
// Replaces the dialogs (not owned); nullptr brings back the real ones.
void SetFileDialogs(FileDialogProvider* provider);

// Qt's name filter for a ";"-separated pattern list, each letter made case-insensitive
// ("视频 (*.mp4)" becomes "视频 (*.[mM][pP]4)").
QString MakeNameFilter(const QString& description, const QString& patterns);

// Answers from a script, oldest first; an exhausted script answers "cancelled". It records what
// was asked, so a test can check the dialog texts.
class ScriptedFileDialogs : public FileDialogProvider {
  public:
    void QueueFiles(std::vector<std::string> files) { files_.push_back(std::move(files)); }
    void QueueFolder(std::optional<std::string> folder) { folders_.push_back(std::move(folder)); }

    std::vector<std::string> OpenFiles(QWidget* owner, const QString& description,
                                       const QString& patterns) override;
    std::optional<std::string> PickFolder(QWidget* owner, const QString& title) override;

    std::vector<QString> asked;  // descriptions and titles, in order

  private:
    std::deque<std::vector<std::string>> files_;
    std::deque<std::optional<std::string>> folders_;
};
