#pragma once

#include <cstdint>
#include <optional>

#include "settings/SettingChoices.h"
#include "ui/Combo.h"
#include "ui/CoreTexts.h"

// A drop-down list holding the entries of a choice's name table, in the table's order: an entry's
// position in the list is its position in the table.

// Fills the list with the texts of the table, in the window's language. Nothing is notified.
template <class E>
void FillChoiceCombo(CComboUI* combo) {
    if (!combo) {
        return;
    }
    combo->RemoveAll();
    for (const ChoiceName<E>& name : NamesOf<E>()) {
        combo->Add(CoreText(name.text));
    }
}

// Selects the entry of the stored number quietly; a number no entry has selects the first entry.
template <class E>
void SelectStoredChoice(CComboUI* combo, int64_t stored) {
    if (!combo) {
        return;
    }
    const E value = ChoiceFromIni<E>(stored).value_or(NamesOf<E>().front().value);
    const auto names = NamesOf<E>();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].value == value) {
            combo->SelectItem(static_cast<int>(i), false);
        }
    }
}

// The choice of the entry at position; nothing for a position outside the table.
template <class E>
std::optional<E> ChoiceAtPosition(int position) {
    const auto names = NamesOf<E>();
    if (position < 0 || static_cast<size_t>(position) >= names.size()) {
        return std::nullopt;
    }
    return names[static_cast<size_t>(position)].value;
}
