/*
 * Keeps a translucent shadow window behind one top-level widget, drawn from the parent's shape and
 * kept in step with it through an event filter. A process-wide registry records once whether
 * translucency is available and which CWndShadow follows which parent. Create attaches and shows,
 * Update renders the image and places the window, and the handlers for show, hide, resize, state
 * and paint decide when to redraw. Detach undoes the attachment; it runs from the destructor, from
 * a new Create, and when the parent is destroyed.
 */
#include "app/WndShadow.h"

#include <map>
#include <utility>

#include <QEvent>
#include <QRegion>
#include <QResizeEvent>
#include <QWidget>

#include "app/TranslucencySupport.h"

namespace {

// A function-local static, so it exists from the first call and all shadows share it; initialized
// makes the availability check run only once.
struct ShadowRegistry {
    bool initialized = false;
    bool available = false;
    std::map<const QWidget*, CWndShadow*> shadows;
};

ShadowRegistry& Registry() {
    static ShadowRegistry registry;
    return registry;
}

// Bounds are inclusive: -20 and 20 pass, 21 is refused.
bool InShadowRange(int value) {
    return value >= CWndShadow::kMinShadowValue && value <= CWndShadow::kMaxShadowValue;
}

// Minimised and maximised windows have no shadow; full screen counts as maximised.
bool ParentHasNormalState(const QWidget* parent) {
    return (parent->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) == 0;
}

// The parent's shape in its frame's coordinates: its mask when it has one, else its whole frame.
QRegion ParentSilhouette(const QWidget* parent) {
    const QRect frame = parent->frameGeometry();
    // An empty mask means the parent has none, and its whole frame from (0,0) is used. Example:
    // frame at (100,100) and client area at (108,130) move the mask by (8,30).
    if (parent->mask().isEmpty()) {
        return QRegion(0, 0, frame.width(), frame.height());
    }
    return parent->mask().translated(parent->geometry().topLeft() - frame.topLeft());
}

}  // namespace

CWndShadow::CWndShadow() = default;

CWndShadow::~CWndShadow() {
    Detach();
}

bool CWndShadow::Initialize() {
    ShadowRegistry& registry = Registry();
    // Later calls return false even when shadows are available; Create ignores the result and
    // reads registry.available.
    if (registry.initialized) {
        return false;
    }
    registry.initialized = true;
    registry.available = TranslucentWindowsAvailable();
    return registry.available;
}

CWndShadow* CWndShadow::Find(const QWidget* parent) {
    const auto& shadows = Registry().shadows;
    const auto found = shadows.find(parent);
    return found == shadows.end() ? nullptr : found->second;
}

bool CWndShadow::Create(QWidget* parent) {
    Initialize();
    if (parent == nullptr || !Registry().available) {
        return false;
    }
    // A shadow that followed another parent leaves it, and its old window is deleted, before the
    // new parent is taken.
    Detach();
    parent_ = parent;
    // A raw copy of the key, because the QPointer parent_ may already read null while the parent
    // is being destroyed, and Detach still needs the key then.
    registeredParent_ = parent;
    Registry().shadows[parent] = this;
    window_ = new ShadowWindow(parent);
    enabled_ = true;
    // Seeds the grow check in OnParentResized.
    lastParentSize_ = parent->size();
    if (parent->isVisible()) {
        parentVisible_ = true;
        if (ParentHasNormalState(parent)) {
            Update();
            ShowShadow();
        }
    }
    // From here the parent's events drive the shadow, and its destruction detaches this object
    // before its pointers dangle.
    parent->installEventFilter(this);
    parentDestroyed_ = connect(parent, &QObject::destroyed, this, &CWndShadow::OnParentDestroyed);
    return true;
}

bool CWndShadow::SetSize(int size) {
    if (!InShadowRange(size)) {
        return false;
    }
    params_.size = size;
    RedrawIfVisible();
    return true;
}

bool CWndShadow::SetPosition(int x, int y) {
    if (!InShadowRange(x) || !InShadowRange(y)) {
        return false;
    }
    params_.xOffset = x;
    params_.yOffset = y;
    RedrawIfVisible();
    return true;
}

bool CWndShadow::SetColor(QRgb color) {
    params_.color = color;
    RedrawIfVisible();
    return true;
}

void CWndShadow::Update() {
    if (!parent_ || !window_) {
        return;
    }
    const QRect frame = parent_->frameGeometry();
    QImage image = MakeShadow(ParentSilhouette(parent_), frame.size(), params_);
    // Example: size 10 and offsets (3,5) place the image at the frame's top-left plus (-7,-5).
    const QPoint origin =
        frame.topLeft() + QPoint(params_.xOffset - params_.size, params_.yOffset - params_.size);
    if (image.isNull()) {
        // A negative size can leave nothing of a small window; the window stays hidden until it grows.
        window_->hide();
        window_->SetImage(QImage());
        return;
    }
    window_->setGeometry(QRect(origin, image.size()));
    window_->SetImage(std::move(image));
    // A shadow that should be hidden only gets its image updated.
    if (shadowVisible_ && !window_->isVisible()) {
        window_->show();
    }
}

bool CWndShadow::eventFilter(QObject* watched, QEvent* event) {
    // Events of other objects, or events arriving before Create or after Detach, are passed on
    // untouched; the filter never consumes an event.
    if (watched == parent_ && enabled_ && window_) {
        switch (event->type()) {
            case QEvent::Move:
                if (shadowVisible_) {
                    // A move only shifts the window: the shape and the image are unchanged.
                    window_->move(parent_->frameGeometry().topLeft() +
                                  QPoint(params_.xOffset - params_.size, params_.yOffset - params_.size));
                }
                break;
            case QEvent::Resize:
                OnParentResized(static_cast<QResizeEvent*>(event)->size());
                break;
            case QEvent::WindowStateChange:
                OnParentStateChanged();
                break;
            case QEvent::Paint:
                OnParentPainted();
                break;
            case QEvent::Show:
                OnParentShown();
                break;
            case QEvent::Hide:
                OnParentHidden();
                break;
            default:
                break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void CWndShadow::Detach() {
    if (parent_) {
        parent_->removeEventFilter(this);
    }
    disconnect(parentDestroyed_);
    auto& shadows = Registry().shadows;
    const auto found = shadows.find(registeredParent_);
    // The entry is erased only while it still points at this shadow, so a later shadow for the
    // same parent stays registered.
    if (found != shadows.end() && found->second == this) {
        shadows.erase(found);
    }
    // When the window already went with its parent, the QPointer is null, and deleting null does
    // nothing.
    delete window_.data();
    parent_ = nullptr;
    registeredParent_ = nullptr;
    enabled_ = shadowVisible_ = parentVisible_ = updatePending_ = false;
}

void CWndShadow::OnParentDestroyed(QObject*) {
    // The shadow window, a child of the parent, is deleted along with it.
    Detach();
}

void CWndShadow::OnParentShown() {
    // A second show event while the parent is already visible changes nothing.
    if (parentVisible_) {
        return;
    }
    parentVisible_ = true;
    if (ParentHasNormalState(parent_)) {
        Update();
        ShowShadow();
    }
}

void CWndShadow::OnParentHidden() {
    HideShadow();
    parentVisible_ = false;
}

void CWndShadow::OnParentResized(const QSize& size) {
    if (!ParentHasNormalState(parent_)) {
        HideShadow();
    } else if (parentVisible_) {
        // A grown window has not painted its new area yet; the shadow is redrawn when it has.
        if (size.width() > lastParentSize_.width() || size.height() > lastParentSize_.height()) {
            updatePending_ = true;
        } else {
            Update();
        }
        if (!shadowVisible_) {
            ShowShadow();
        }
    }
    lastParentSize_ = size;
}

void CWndShadow::OnParentStateChanged() {
    if (!ParentHasNormalState(parent_)) {
        HideShadow();
    } else if (parentVisible_ && !shadowVisible_) {
        Update();
        ShowShadow();
    }
}

void CWndShadow::OnParentPainted() {
    if (updatePending_) {
        updatePending_ = false;
        Update();
    }
}

void CWndShadow::ShowShadow() {
    shadowVisible_ = true;
    // Renders first when there is no image yet; if the image is still null, the window stays
    // hidden with shadowVisible_ set, and a later Update shows it.
    if (window_->Image().isNull()) {
        Update();
    }
    if (!window_->Image().isNull()) {
        window_->show();
    }
}

void CWndShadow::HideShadow() {
    shadowVisible_ = false;
    window_->hide();
}

void CWndShadow::RedrawIfVisible() {
    if (shadowVisible_) {
        Update();
    }
}
