#include "ui/List.h"

#include <QScrollArea>
#include <QVBoxLayout>

CListUI::CListUI() : CContainerUI(new QScrollArea) {
    scroll_ = static_cast<QScrollArea*>(Inner());
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    content_ = new QWidget;
    content_->setObjectName("list-content");
    auto* rows = new QVBoxLayout(content_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addStretch(1);  // keeps the rows at the top
    scroll_->setWidget(content_);
    SetBoxLayout(rows);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}
