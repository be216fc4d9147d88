#pragma once

#include <string>

#include <QLocale>
#include <QString>

class QCoreApplication;

// The language of the user interface. Simplified Chinese is the language the texts are written in; an
// English translation is built in, and Qt's own texts (file dialogs, standard buttons) follow the same
// language through Qt's translations.
enum class UiLanguage { Chinese, English };

// The language a setting names ("zh_CN", "en"); any other setting (empty: follow the desktop) takes the
// first of the locale's languages that there is a translation for, else Chinese.
UiLanguage ChooseUiLanguage(const std::string& setting, const QLocale& locale);

// Puts the translations of the language in place for the whole program (replacing those installed
// before) and makes its locale the default. False when a translation for it could not be loaded; the
// texts then stay as they are written.
bool InstallTranslations(UiLanguage language);

// Takes every translation out again: the texts are shown as they are written.
void RemoveTranslations();

// A text of the skin files (a control's text or tool tip, a window title, a combo item), translated.
QString SkinText(const QString& text);
