#include "ui/WindowHost.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWindow>

#include "ui/WindowImplBase.h"
#include "ui/WindowMessages.h"

QEvent::Type PostedMessageEvent::EventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

namespace {

// The local paths among the dropped addresses (web addresses and the like are not files).
std::vector<std::string> LocalPaths(const QMimeData* data) {
    std::vector<std::string> paths;
    if (!data || !data->hasUrls()) {
        return paths;
    }
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            paths.push_back(url.toLocalFile().toStdString());
        }
    }
    return paths;
}

}  // namespace

WindowHost::WindowHost(WindowImplBase* window, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), window_(window) {
    setAttribute(Qt::WA_StyledBackground);
}

WindowHost::~WindowHost() {
    if (window_) {
        window_->postTarget_.store(nullptr);
        // The controls go with this window (they are its children).
        window_->m_pm.Detach();
    }
}

bool WindowHost::event(QEvent* event) {
    if (event->type() == PostedMessageEvent::EventType()) {
        if (window_) {
            const auto* posted = static_cast<PostedMessageEvent*>(event);
            window_->DispatchMessage(posted->message, posted->wParam, posted->lParam);
        }
        return true;
    }
    return QWidget::event(event);
}

void WindowHost::closeEvent(QCloseEvent* event) {
    if (!window_ || window_->closing_) {
        event->accept();
        return;
    }
    // A popup closed by Qt (a click elsewhere) is already going; any other window only asks.
    if (windowType() == Qt::Popup) {
        event->accept();
    } else {
        event->ignore();
    }
    window_->PostMessage(kMessageClose, 0, 0);
}

void WindowHost::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && window_ && !isActiveWindow() &&
        windowType() == Qt::Popup) {
        window_->OnKillFocus();
    }
    QWidget::changeEvent(event);
}

void WindowHost::mousePressEvent(QMouseEvent* event) {
    // Presses that no control took land here; inside the caption band they drag the window.
    const int caption = window_ ? window_->m_pm.SkinInfo().captionHeight : 0;
    if (event->button() == Qt::LeftButton && event->position().y() < caption && windowHandle()) {
        windowHandle()->startSystemMove();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void WindowHost::dragEnterEvent(QDragEnterEvent* event) {
    if (window_ && !LocalPaths(event->mimeData()).empty()) {
        event->acceptProposedAction();
    }
}

void WindowHost::dropEvent(QDropEvent* event) {
    const std::vector<std::string> paths = LocalPaths(event->mimeData());
    if (!window_ || paths.empty()) {
        return;
    }
    event->acceptProposedAction();
    window_->OnFilesDropped(paths);
}
