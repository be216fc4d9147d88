/*
 * Builds the addresses of the update, feedback and home-page services from configured base
 * addresses. Each base is read from the configuration, stripped of trailing slashes and replaced
 * by its built-in default when empty, so every path can be appended after a single "/". The
 * version file and the product page add a time stamp query, and the installer adds a random digit.
 */
#include "online/ServerAddress.h"

#include <cstdio>
#include <random>

#include "online/ProductInfo.h"
#include "online/Timestamp.h"
#include "settings/ConfigKeys.h"

std::string NormaliseBaseAddress(const std::string& base, const char* fallback) {
    std::string address = base;
    while (!address.empty() && address.back() == '/') {
        address.pop_back();
    }
    return address.empty() ? std::string(fallback) : address;
}

std::string UpdateServerBase() {
    return NormaliseBaseAddress(ReadString(kUpdateServer), kDefaultUpdateServer);
}

std::string FeedbackServerBase() {
    return NormaliseBaseAddress(ReadString(kFeedbackServer), kDefaultFeedbackServer);
}

std::string HomePageServerBase() {
    return NormaliseBaseAddress(ReadString(kHomePageServer), kDefaultHomePageServer);
}

std::string VersionFileUrl() {
    return UpdateServerBase() + "/file/Channel/clipsqueeze/newversion.htm" + MakeTimestampQuery();
}

std::string InstallerUrl() {
    // A changing query keeps caches between the program and the server from answering.
    std::random_device source;
    // Only ten queries are possible, from "?skq=0" to "?skq=9".
    const unsigned digit = std::uniform_int_distribution<unsigned>(0, 9)(source);
    return UpdateServerBase() +
           "/file/Channel/clipsqueeze/TarvoclipsqueezeSetup.exe?skq=" + std::to_string(digit);
}

std::string FeedbackUrl() {
    return FeedbackServerBase() + "/v1/feedback";
}

std::string HelpPageUrl() {
    return FeedbackServerBase() + "/help/audio";
}

std::string ProductWebPageUrl(const std::string& installUuid) {
    // MakeTimestampQuery starts with "?", so the other parameters follow with "&". Only the
    // identifier is escaped; the version text is appended as it stands.
    return HomePageServerBase() + "/clipsqueeze" + MakeTimestampQuery() + "&version=" + kProductVersion +
           "&uuid=" + EscapeQueryValue(installUuid);
}

std::string EscapeQueryValue(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        // The byte is taken as unsigned, so bytes from 0x80 up compare and print as 128 to 255
        // rather than as negative values.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                           byte == '~' || byte == '=';
        if (plain) {
            escaped.push_back(c);
        } else {
            char hex[4];
            // hex holds "%", two digits and the terminating zero. For example, a space becomes
            // "%20" and the byte 0xE4 becomes "%E4".
            std::snprintf(hex, sizeof hex, "%%%02X", byte);
            escaped += hex;
        }
    }
    return escaped;
}
