#pragma once

#include <string>

// Base addresses of the online services ("http://host:port", no trailing "/"), from the keys
// "update-server", "feedback-server" and "home-page-server" of configure.ini, or the built-in
// addresses when a key is missing or empty.
std::string UpdateServerBase();
std::string FeedbackServerBase();
std::string HomePageServerBase();

inline constexpr const char* kDefaultUpdateServer = "http://update.tarvoclipsqueeze.example";
inline constexpr const char* kDefaultFeedbackServer = "http://feedback.tarvoclipsqueeze.example";
inline constexpr const char* kDefaultHomePageServer = "http://www.tarvoclipsqueeze.example";

// base without trailing slashes, or fallback when base is empty.
std::string NormaliseBaseAddress(const std::string& base, const char* fallback);

// The version file, with a fresh time stamp query.
std::string VersionFileUrl();
// The installer with a "?skq=" query of one random digit.
std::string InstallerUrl();
// Where feedback documents are posted.
std::string FeedbackUrl();
// The help page that the feedback window's link opens.
std::string HelpPageUrl();
// The product's web page for this installation, with time stamp, version and identifier.
std::string ProductWebPageUrl(const std::string& installUuid);

// text with every byte outside ALPHA, DIGIT, "-._~" and "=" written as %XX, so that the server reads
// back exactly the text that was sent.
std::string EscapeQueryValue(const std::string& text);
