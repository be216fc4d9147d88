/*
 * Provides the program's file and folder dialogs through one replaceable provider. FileDialogs
 * returns the provider set with SetFileDialogs, or else the Qt dialogs. The Qt dialogs start in
 * the folder given by the memory callbacks and save the folder of each choice back through them.
 * The scripted provider answers from queues instead and records the texts it was asked with.
 */
#include "ui/FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace {

DialogFolderMemory& Memory() {
    static DialogFolderMemory memory;
    return memory;
}

// The remembered folder when it still exists; else Qt's default (the working folder).
QString StartFolder() {
    // Without a load callback, or when the loaded folder no longer exists, the empty start folder
    // lets Qt choose.
    if (!Memory().load) {
        return {};
    }
    const QString folder = QString::fromStdString(Memory().load());
    return QFileInfo(folder).isDir() ? folder : QString();
}

void Remember(const QString& folder) {
    if (Memory().save) {
        Memory().save(folder.toStdString());
    }
}

class QtFileDialogs : public FileDialogProvider {
  public:
    std::vector<std::string> OpenFiles(QWidget* owner, const QString& description,
                                       const QString& patterns) override {
        const QStringList chosen = QFileDialog::getOpenFileNames(owner, QString(), StartFolder(),
                                                                 MakeNameFilter(description, patterns));
        std::vector<std::string> files;
        for (const QString& file : chosen) {
            files.push_back(file.toStdString());
        }
        // A cancelled dialog remembers nothing; otherwise the folder of the first chosen file is
        // saved.
        if (!chosen.isEmpty()) {
            Remember(QFileInfo(chosen.front()).absolutePath());
        }
        return files;
    }

    std::optional<std::string> PickFolder(QWidget* owner, const QString& title) override {
        const QString folder = QFileDialog::getExistingDirectory(owner, title, StartFolder());
        if (folder.isEmpty()) {
            return std::nullopt;
        }
        Remember(folder);
        return folder.toStdString();
    }
};

FileDialogProvider*& Current() {
    static FileDialogProvider* provider = nullptr;
    return provider;
}

}  // namespace

FileDialogProvider& FileDialogs() {
    static QtFileDialogs real;
    // The Qt dialogs are built once and kept. A provider that has been set is used for as long as
    // it stays set, and it is never deleted here.
    return Current() ? *Current() : real;
}

void SetFileDialogs(FileDialogProvider* provider) {
    Current() = provider;
}

QString MakeNameFilter(const QString& description, const QString& patterns) {
    QStringList globs;
    for (const QString& pattern : patterns.split(';', Qt::SkipEmptyParts)) {
        QString glob;
        for (const QChar c : pattern.trimmed()) {
            // Only letters with two cases become a bracket pair. For example, "*.mp4; *.MKV" gives
            // "*.[mM][pP]4 *.[mM][kK][vV]". Digits, dots, stars and letters without case stay as
            // they are, and empty pieces between semicolons are dropped.
            if (c.isLetter() && c.toLower() != c.toUpper()) {
                glob += QStringLiteral("[%1%2]").arg(c.toLower(), c.toUpper());
            } else {
                glob += c;
            }
        }
        globs << glob;
    }
    return QStringLiteral("%1 (%2)").arg(description, globs.join(' '));
}

std::vector<std::string> ScriptedFileDialogs::OpenFiles(QWidget*, const QString& description,
                                                        const QString&) {
    // The request is recorded even when the script is exhausted, so every dialog that was opened
    // shows up in asked.
    asked.push_back(description);
    if (files_.empty()) {
        return {};
    }
    std::vector<std::string> answer = std::move(files_.front());
    files_.pop_front();
    return answer;
}

std::optional<std::string> ScriptedFileDialogs::PickFolder(QWidget*, const QString& title) {
    asked.push_back(title);
    if (folders_.empty()) {
        return std::nullopt;
    }
    std::optional<std::string> answer = std::move(folders_.front());
    folders_.pop_front();
    return answer;
}

void SetDialogFolderMemory(DialogFolderMemory memory) {
    Memory() = std::move(memory);
}
