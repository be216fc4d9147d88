#pragma once

#include <string>

#include "settings/ConfigKeys.h"

// The keys of section "global" of configure.ini as they were at one moment, read with one opening of
// the file. A job takes one when it starts and reads every setting from it, so its settings belong
// together and the file is not opened once per key. Reads follow ReadInt/ReadString exactly.
class ConfigSnapshot {
  public:
    // The file as it is now.
    static ConfigSnapshot Read();
    // A snapshot of the given file text (a missing file reads as empty text).
    explicit ConfigSnapshot(std::string text = {});

    int Int(IntKey key) const;
    std::string Text(TextKey key) const;
    bool Flag(IntKey key) const { return Int(key) != 0; }

    template <class E>
    E Choice(ChoiceKey<E> key) const {
        return ChoiceFromIni<E>(Int(key.Stored())).value_or(key.defaultValue);
    }

  private:
    std::string text_;
};
