/*
 * Hashes a file with OpenSSL's EVP MD5. It opens only a regular file, feeds the digest in 64 KiB
 * pieces and writes the result as lower-case hex. Each failing step logs a warning and returns
 * empty, which is the only failure signal.
 */
#include "online/FileMd5.h"

#include <array>
#include <fstream>
#include <memory>
#include <system_error>

#include <openssl/evp.h>

#include "platform/Log.h"
namespace {

struct DigestContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

std::string ToLowerHex(const unsigned char* bytes, unsigned int count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (unsigned int i = 0; i < count; ++i) {
        // High nibble first: byte 0x3c gives 3, then c.
        text.push_back(kDigits[bytes[i] >> 4]);
        text.push_back(kDigits[bytes[i] & 0x0f]);
    }
    return text;
}

}  // namespace

std::string GetFileMd5(const std::filesystem::path& path) {
    std::error_code error;
    std::ifstream file;
    // A directory or a missing path leaves file unopened, so it fails below in the same way as an
    // unreadable file.
    if (std::filesystem::is_regular_file(path, error)) {
        file.open(path, std::ios::binary);
    }
    if (!file.is_open()) {
        platform::LogWarning("CreateFile go wrong :%s\n", path.string().c_str());
        return {};
    }
    std::unique_ptr<EVP_MD_CTX, DigestContextDeleter> context(EVP_MD_CTX_new());
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) {
        platform::LogWarning("CryptCreateHash go wrong:\n");
        return {};
    }
    std::array<char, 64 * 1024> buffer;
    // The last read stops short and sets failbit and eofbit, but gcount still holds its bytes, so
    // the tail is hashed before the loop ends.
    while (file) {
        file.read(buffer.data(), buffer.size());
        const std::streamsize got = file.gcount();
        if (got > 0 && EVP_DigestUpdate(context.get(), buffer.data(), static_cast<size_t>(got)) != 1) {
            platform::LogWarning("CryptHashData go wrong:\n");
            return {};
        }
    }
    // Only badbit marks a read error; the short last read is the normal end.
    if (file.bad()) {
        platform::LogWarning("ReadFile go wrong:\n");
        return {};
    }
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1) {
        platform::LogWarning("get length wrong\n");
        return {};
    }
    std::string text = ToLowerHex(digest.data(), length);
    platform::LogInfo("value: %s\n", text.c_str());
    return text;
}
