/*
 * Mirrors a list's ticks in its select-all box: every ticksChanged signal re-syncs the box, except
 * during Clicked's own bulk change, whose result is read on the next event loop turn, after the
 * box has toggled itself.
 */
#include "app/SelectAllBox.h"

#include <QPointer>
#include <QTimer>

#include "ui/List.h"
#include "ui/Option.h"

SelectAllBox::SelectAllBox(CListUI* list, CCheckBoxUI* box) : list_(list), box_(box) {
    if (list_ && box_) {
        ticks_ = QObject::connect(list_, &CListUI::ticksChanged, list_, [this] {
            if (!clicking_) {
                Sync();
            }
        });
        Sync();
    }
}

SelectAllBox::~SelectAllBox() {
    QObject::disconnect(ticks_);
}

void SelectAllBox::Clicked(bool wasTicked) {
    if (!list_) {
        return;
    }
    // While set, the signal handler skips Sync, so the bulk change is read once, by the deferred
    // read below.
    clicking_ = true;
    list_->TickAllRows(!wasTicked);
    clicking_ = false;
    // After the click the box shows !wasTicked, which is wrong only for an empty list.
    QTimer::singleShot(0, list_, [list = QPointer<CListUI>(list_), box = QPointer<CCheckBoxUI>(box_)] {
        // QPointers, because either object may be deleted before the timer fires.
        if (list && box) {
            box->SetCheck(list->Rows().AllTicked(), false);
        }
    });
}

void SelectAllBox::Sync() {
    if (list_ && box_) {
        box_->SetCheck(list_->Rows().AllTicked(), false);
    }
}
