/*
 * Works out the installation identifier by reading registry UUID values through an injected
 * reader, falling back to the first wired Ethernet adapter's address, and rewriting the result
 * into a form fit for reports and addresses. The reader and the address source are passed in, so
 * SettleInstallUuid can run over prepared inputs. The overload with no arguments binds them to
 * ReadRegistryUuid and GetMacAddress.
 */
#include "online/InstallUuid.h"

#include "online/MacAddress.h"
#include "platform/Log.h"
#include "platform/Registry.h"

namespace {

// The most bytes of a registry value kept before trimming. Longer values are cut here.
constexpr size_t kValueLimit = 256;

std::string Trimmed(const std::string& text) {
    const char* blanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string ValueText(const UuidValueReader& readUuid, const char* key) {
    const std::optional<std::string> value = readUuid(key);
    if (!value) {
        return {};
    }
    // find returns npos when the value has no zero byte, so min picks 256. For "AB\0CD" it returns
    // 2 and only "AB" is kept. substr clamps a count past the end, so a short value is kept whole.
    std::string text = value->substr(0, std::min(value->find('\0'), kValueLimit));
    return Trimmed(text);
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not matched again. For example, "a\b" with "\" to "\\" becomes "a\\b" and the loop ends
    // instead of doubling without end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

std::string CleanInstallUuid(const std::string& raw) {
    std::string text = raw;
    // Removal runs before the rewrites, so spaces and "$" are gone before any backslash is
    // doubled. An empty input comes back empty.
    std::erase(text, ' ');
    std::erase(text, '$');
    ReplaceAll(text, "\\", "\\\\");
    ReplaceAll(text, "+", "pl_");
    ReplaceAll(text, "/", "vi_");
    return text;
}

std::string SettleInstallUuid(const UuidValueReader& readUuid, const MacAddressSource& macAddress) {
    std::string uuid = ValueText(readUuid, kMakerUuidKey);
    // A value that is empty after trimming counts as missing, so a blank maker value falls through
    // to the product key.
    if (uuid.empty()) {
        uuid = ValueText(readUuid, kProductUuidKey);
    }
    if (uuid.empty()) {
        // With no qualifying adapter the identifier stays empty and is still passed through the
        // cleaning.
        uuid = macAddress().value_or(std::string());
    }
    return CleanInstallUuid(uuid);
}

std::optional<std::string> ReadRegistryUuid(const std::string& keyPath) {
    const auto key = platform::RegistryKey::Open(platform::RegistryHive::LocalMachine, keyPath);
    if (!key) {
        return std::nullopt;
    }
    std::optional<std::string> value = key->ReadValue("UUID");
    if (!value) {
        platform::LogInfo("Query reg value VideoSavedPath failed\n");
    }
    return value;
}

std::string SettleInstallUuid() {
    return SettleInstallUuid(ReadRegistryUuid, GetMacAddress);
}
