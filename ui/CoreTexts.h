#pragma once

#include <string>

#include <QString>

// A text the core libraries give the user (the engine's prompts, row states and failures, the online
// services' notices), in the user's language. The core writes them in plain Chinese or English words
// without Qt; they are translated here, at the edge of the window layer (the English ones into
// Chinese by tarvoclipsqueeze_zh_CN). A text without a translation (an update's notes
// from the server) is shown as it is.
QString CoreText(const std::string& text);
