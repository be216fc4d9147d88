#pragma once

#include <QIcon>
#include <QString>

// The skin's resource index "res.xml": the default font, the style sheet and the program icon.
class CResourceManager {
  public:
    static CResourceManager& GetInstance();

    // Reads the index from the skin folder and applies font and style sheet to the application.
    // False, with LastError saying why, when the file or something it names cannot be read.
    bool LoadResource(const QString& file);
    const QString& LastError() const { return error_; }

    QIcon AppIcon() const { return appIcon_; }
    const QString& StyleSheet() const { return styleSheet_; }

  private:
    CResourceManager() = default;

    QString error_;
    QString styleSheet_;
    QIcon appIcon_;
};
