#pragma once

#include <string>

#include <QString>

// A text the engine gives the user (a prompt, a row's state, why a job failed), in the user's language.
// The engine writes them in plain Chinese or English words; they are translated here, at the edge of
// the window layer.
QString EngineText(const std::string& text);
