#pragma once

#include <QMetaObject>

class CCheckBoxUI;
class CListUI;

// Keeps a list's select-all check box true to its rows: ticked when every row is ticked (and there is
// a row), clear otherwise, whatever changed the ticks.
class SelectAllBox {
  public:
    // Either may be nullptr (a skin without them); then nothing is kept.
    SelectAllBox(CListUI* list, CCheckBoxUI* box);
    ~SelectAllBox();
    SelectAllBox(const SelectAllBox&) = delete;
    SelectAllBox& operator=(const SelectAllBox&) = delete;

    // The box was clicked while it showed wasTicked: ticks every row, or clears every row when all were
    // ticked. The box toggles itself after the click; its state is made true again once that is done.
    void Clicked(bool wasTicked);
    // Shows the rows' state now.
    void Sync();

  private:
    CListUI* list_;
    CCheckBoxUI* box_;
    bool clicking_ = false;
    QMetaObject::Connection ticks_;
};
