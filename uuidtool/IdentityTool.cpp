#include "uuidtool/IdentityTool.h"

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/AtomicFile.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"

namespace {

constexpr const char* kMakerKey = "SOFTWARE\\Tarvo Software";
constexpr const char* kValueName = "UUID";

std::string ProductKey(std::string_view productWord) {
    return std::string(kMakerKey) + "\\" + std::string(productWord) + "\\Tarvo Information";
}

std::optional<std::string> ReadUuid(const std::string& keyPath) {
    std::optional<platform::RegistryKey> key = platform::RegistryKey::Open(
        platform::RegistryHive::LocalMachine, keyPath, platform::RegistryView::Bits32);
    return key ? key->ReadValue(kValueName) : std::nullopt;
}

std::optional<platform::RegistryKey> CreateKey(const std::string& keyPath) {
    return platform::RegistryKey::Create(platform::RegistryHive::LocalMachine, keyPath,
                                         platform::RegistryView::Bits32);
}

// The path of Information.txt with its folders made; empty when the application-data folder is unknown.
std::string IdentityFilePath() {
    std::string appData = platform::SpecialFolderPath(platform::SpecialFolder::AppData);
    if (appData.empty()) {
        return {};
    }
    std::filesystem::path folder = std::filesystem::path(appData) / "TvInformation";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return (folder / "Information.txt").string();
}

bool Exists(const std::string& path) {
    return ::access(path.c_str(), F_OK) == 0;
}

// The identifier as it is stored: without a leading byte-order mark.
std::string WithoutByteOrderMark(std::string text) {
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
        text.erase(0, 3);
    }
    return text;
}

// Makes sure the file holds an identifier: a missing file is written with the product key's identifier.
void KeepFileOf(const std::string& productId) {
    std::string path = IdentityFilePath();
    if (!path.empty() && !Exists(path)) {
        platform::WriteFileAtomically(path, productId);
    }
}

// The identifier for a product key that had none: the file's, when it holds one, else the new one,
// which then goes into the file.
std::string AdoptFileOr(const std::string& newId) {
    std::string path = IdentityFilePath();
    if (path.empty()) {
        return newId;
    }
    if (Exists(path)) {
        std::optional<std::string> content = platform::ReadWholeFile(path);
        if (!content) {
            return newId;
        }
        if (!content->empty()) {
            return *content;
        }
        // An empty file holds no identifier to keep; it gets the new one.
    }
    platform::WriteFileAtomically(path, newId);
    return newId;
}

}  // namespace

std::string ProductWordFromArguments(int argc, const char* const* argv) {
    std::string word;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) {
            word += ' ';
        }
        word += argv[i];
    }
    return word;
}

int RunIdentityTool(std::string_view productWord, const IdentifierSources& sources) {
    if (productWord.empty()) {
        return 0;
    }
    const std::string productKey = ProductKey(productWord);
    std::optional<std::string> productId = ReadUuid(productKey);
    if (productId && productId->empty()) {
        productId.reset();
    }
    const bool makerHasId = ReadUuid(kMakerKey).has_value();
    std::string id = WithoutByteOrderMark(MakeInstallIdentifier(sources));

    if (productId) {
        KeepFileOf(*productId);
        id = *productId;
    } else if (std::optional<platform::RegistryKey> key = CreateKey(productKey)) {
        id = AdoptFileOr(id);
        key->WriteValue(kValueName, id);
    }
    if (!makerHasId) {
        if (std::optional<platform::RegistryKey> key = CreateKey(kMakerKey)) {
            key->WriteValue(kValueName, id);
        }
    }
    return 0;
}
