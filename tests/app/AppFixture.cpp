/*
 * Provides helpers the application tests share: pointing the UI at the repository's skin, writing
 * and reading the account's configuration file, and finding live windows by class name.
 */
#include "AppFixture.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "settings/ConfigStore.h"
#include "ui/PaintManager.h"
#include "ui/ResourceManager.h"

void UseSourceSkin() {
    const char* source = std::getenv("TARVO_SOURCE_DIR");
    // A missing variable fails the test and returns here, so no later step reads a null path.
    ASSERT_NE(source, nullptr) << "TARVO_SOURCE_DIR is set by CTest";
    CPaintManagerUI::SetResourcePath(QString::fromUtf8(source) + "/skin/");
    // Static, so res.xml is loaded once per test process and every later call checks that first
    // result.
    static const bool loaded = CResourceManager::GetInstance().LoadResource("res.xml");
    ASSERT_TRUE(loaded) << CResourceManager::GetInstance().LastError().toStdString();
}

void AppTest::WriteConfig(const std::vector<std::string>& lines) const {
    // Opening the stream truncates the file, so each call replaces the whole configuration with a
    // single [global] section.
    std::ofstream file(ConfigStore::Instance().Path());
    file << "[global]\n";
    for (const std::string& line : lines) {
        file << line << "\n";
    }
}

std::string AppTest::ConfigText() const {
    std::ifstream file(ConfigStore::Instance().Path());
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<WindowImplBase*> WindowsOfClass(const QString& name) {
    std::vector<WindowImplBase*> found;
    for (WindowImplBase* window : WindowImplBase::AllWindows()) {
        if (window->GetWindowClassName() == name) {
            found.push_back(window);
        }
    }
    return found;
}
