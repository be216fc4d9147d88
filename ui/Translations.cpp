/*
 * Chooses and installs the interface language. ChooseUiLanguage picks it from the setting or the
 * locale. InstallTranslations removes the translators held in a process-wide Installed pair, sets
 * the default locale, then loads Qt's own and the program's translation and keeps owning them
 * there so they can be removed later. SkinText looks skin strings up in the "Skin" context.
 */
#include "ui/Translations.h"

#include <memory>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// The translators in place; replaced as a whole when the language changes.
struct Installed {
    std::unique_ptr<QTranslator> program;
    std::unique_ptr<QTranslator> qt;
};

Installed& Current() {
    static Installed installed;
    return installed;
}

void Remove(std::unique_ptr<QTranslator>& translator) {
    if (translator) {
        // Uninstalling before reset keeps QCoreApplication from holding a pointer to a destroyed
        // translator.
        QCoreApplication::removeTranslator(translator.get());
        translator.reset();
    }
}

// Loads file from folder and installs it; nullptr when there is no such translation.
std::unique_ptr<QTranslator> Load(const QString& file, const QString& folder) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file, folder)) {
        return nullptr;
    }
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

}  // namespace

UiLanguage ChooseUiLanguage(const std::string& setting, const QLocale& locale) {
    if (setting == "en") {
        return UiLanguage::English;
    }
    if (setting == "zh_CN") {
        return UiLanguage::Chinese;
    }
    // uiLanguages is in order of preference, and the first entry starting with "zh" or "en" wins:
    // ["de-DE", "en-US", "zh-CN"] gives English.
    for (const QString& language : locale.uiLanguages()) {
        if (language.startsWith("zh")) {
            return UiLanguage::Chinese;
        }
        if (language.startsWith("en")) {
            return UiLanguage::English;
        }
    }
    return UiLanguage::Chinese;
}

void RemoveTranslations() {
    Installed& installed = Current();
    Remove(installed.program);
    Remove(installed.qt);
    // Removing the translations also returns the default locale to the system's.
    QLocale::setDefault(QLocale::system());
}

bool InstallTranslations(UiLanguage language) {
    RemoveTranslations();
    Installed& installed = Current();
    const bool english = language == UiLanguage::English;
    QLocale::setDefault(english ? QLocale(QLocale::English, QLocale::UnitedStates)
                                : QLocale(QLocale::Chinese, QLocale::China));
    // Qt's own texts are written in English; in Chinese they come from Qt's translations.
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    installed.qt = Load(english ? "qtbase_en" : "qtbase_zh_CN", qtFolder);
    installed.program = Load(english ? "tarvoclipsqueeze_en" : "tarvoclipsqueeze_zh_CN", ":/i18n");
    // English needs only the program's translation because Qt's texts are English already; Chinese
    // needs both.
    return installed.program != nullptr && (english || installed.qt != nullptr);
}

QString SkinText(const QString& text) {
    // An empty text is returned as it is, without a look-up.
    return text.isEmpty() ? text : QCoreApplication::translate("Skin", text.toUtf8().constData());
}
