#include "ui/FileDialogs.h"

#include <QFileDialog>
#include <QStringList>

namespace {

class QtFileDialogs : public FileDialogProvider {
  public:
    std::vector<std::string> OpenFiles(QWidget* owner, const QString& description,
                                       const QString& patterns) override {
        const QStringList chosen =
            QFileDialog::getOpenFileNames(owner, QString(), QString(), MakeNameFilter(description, patterns));
        std::vector<std::string> files;
        for (const QString& file : chosen) {
            files.push_back(file.toStdString());
        }
        return files;
    }

    std::optional<std::string> PickFolder(QWidget* owner, const QString& title) override {
        const QString folder = QFileDialog::getExistingDirectory(owner, title);
        if (folder.isEmpty()) {
            return std::nullopt;
        }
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
