/*
 * Runs the life of a skinned window. Create builds a WindowHost with flags for the style, builds
 * the control tree from the skin file into it and applies the skin's sizes, the title and the
 * program icon. Messages travel as PostedMessageEvents to the host, which calls DispatchMessage on
 * the UI thread. A close message passes through OnClose and, unless handled, ProceedClose, which
 * hides the window and either ends ShowModal's loop or queues Finish, and Finish runs
 * OnFinalMessage at most once. A process-wide registry lists live windows, and a queue of modal
 * answers can answer upcoming modal windows.
 */
#include "ui/WindowImplBase.h"

#include <algorithm>
#include <deque>

#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/Log.h"
#include "ui/Control.h"
#include "ui/DialogBuilder.h"
#include "ui/ResourceManager.h"
#include "ui/WindowHost.h"
#include "ui/WindowMessages.h"

namespace {

// Read only by Create, so only dialogs created after SetFramedDialogs(true) get the one-pixel
// frame.
bool& FramedDialogs() {
    static bool framed = false;
    return framed;
}

std::vector<WindowImplBase*>& Registry() {
    static std::vector<WindowImplBase*> windows;
    return windows;
}

// Each ShowModal takes at most one answer, in queue order.
std::deque<ModalAnswer>& ModalAnswers() {
    static std::deque<ModalAnswer> answers;
    return answers;
}

Qt::WindowFlags FlagsFor(WindowStyle style) {
    switch (style) {
        case WindowStyle::Dialog:
            return Qt::Dialog | Qt::FramelessWindowHint;
        case WindowStyle::Popup:
            return Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint;
        case WindowStyle::Frame:
            break;
    }
    return Qt::Window;
}

}  // namespace

void QueueModalAnswer(ModalAnswer answer) {
    ModalAnswers().push_back(std::move(answer));
}

void ClearModalAnswers() {
    ModalAnswers().clear();
}

WindowImplBase::WindowImplBase() {
    // Each window registers here and unregisters in its destructor, so AllWindows lists exactly
    // the live ones.
    Registry().push_back(this);
}

WindowImplBase::~WindowImplBase() {
    auto& windows = Registry();
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
    // Clearing the target first turns any later PostMessage into a no-op.
    postTarget_.store(nullptr);
    m_pm.Detach();
    if (host_) {
        // The host may be inside one of its own event handlers right now; let Qt delete it later.
        host_->Orphan();
        host_->hide();
        host_->deleteLater();
    }
}

std::vector<WindowImplBase*> WindowImplBase::AllWindows() {
    return Registry();
}

void WindowImplBase::Notify(TNotifyUI&) {}

// By default no custom message is handled.
intptr_t WindowImplBase::HandleCustomMessage(uint32_t, uintptr_t, intptr_t, bool& handled) {
    handled = false;
    return 0;
}

// By default a close request goes ahead.
void WindowImplBase::OnClose(uintptr_t, bool& handled) {
    handled = false;
}

void WindowImplBase::SetFramedDialogs(bool framed) {
    FramedDialogs() = framed;
}

bool WindowImplBase::Create(WindowImplBase* owner, const QString& caption, WindowStyle style) {
    owner_ = owner;
    QWidget* parent = owner ? owner->GetWidget() : nullptr;
    host_ = new WindowHost(this, parent, FlagsFor(style));
    host_->setObjectName(GetWindowClassName());
    // Messages posted before this line were dropped; from here on they reach the host.
    postTarget_.store(host_);
    auto* layout = new QVBoxLayout(host_);
    // A framed dialog's content leaves one pixel of the host's background showing all round.
    const int edge = style == WindowStyle::Dialog && FramedDialogs() ? 1 : 0;
    host_->setProperty("framed", edge == 1);
    layout->setContentsMargins(edge, edge, edge, edge);
    m_pm.Init(host_);

    CDialogBuilder builder;
    // When the skin fails to build, the error is logged and the window stays empty; InitWindow
    // still runs, and Create returns false.
    CControlUI* root = builder.Create(GetSkinFile(), &m_pm);
    if (root) {
        layout->addWidget(root);
        m_pm.AttachRoot(root);
    } else {
        platform::LogError("%s\n", builder.LastError().toUtf8().constData());
    }
    const WindowSkinInfo& info = m_pm.SkinInfo();
    // A skin size is applied only when valid, so a missing attribute leaves Qt's default.
    if (info.minSize.isValid()) {
        host_->setMinimumSize(info.minSize);
    }
    if (info.size.isValid()) {
        host_->resize(info.size);
    }
    // An explicit caption wins over the skin's title.
    host_->setWindowTitle(caption.isEmpty() ? info.title : caption);
    if (const QIcon icon = CResourceManager::GetInstance().AppIcon(); !icon.isNull()) {
        host_->setWindowIcon(icon);
    }
    // Registering before InitWindow lets Notify receive notifications sent from then on.
    m_pm.AddNotifier(this);
    InitWindow();
    return root != nullptr;
}

int WindowImplBase::ShowModal() {
    if (!host_ || closing_) {
        return 0;
    }
    host_->setWindowModality(Qt::ApplicationModal);
    ShowWindow(true, true);
    QEventLoop loop;
    modalLoop_ = &loop;
    // The answer is queued, so it runs only once loop.exec below is processing events.
    if (!ModalAnswers().empty()) {
        ModalAnswer answer = std::move(ModalAnswers().front());
        ModalAnswers().pop_front();
        QMetaObject::invokeMethod(
            host_.data(), [this, answer = std::move(answer)] { answer(*this); }, Qt::QueuedConnection);
    }
    // Blocks until ProceedClose quits the loop; the result it stored is read before Finish runs
    // OnFinalMessage.
    loop.exec(QEventLoop::DialogExec);
    modalLoop_ = nullptr;
    const int result = modalResult_;
    Finish();
    return result;
}

void WindowImplBase::Close(int result) {
    // Closing never happens inside this call: the result travels in wParam and reaches OnClose and
    // ProceedClose on a later pass of the event loop.
    PostMessage(kMessageClose, static_cast<uintptr_t>(result), 0);
}

void WindowImplBase::PostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (WindowHost* target = postTarget_.load()) {
        QCoreApplication::postEvent(target, new PostedMessageEvent(message, wParam, lParam));
    }
}

void WindowImplBase::DispatchMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // Any other message goes to HandleCustomMessage, and its handled flag and return value are
    // dropped.
    if (message != kMessageClose) {
        bool handled = false;
        HandleCustomMessage(message, wParam, lParam, handled);
        return;
    }
    // A close arriving after one already went ahead is ignored.
    if (closing_) {
        return;
    }
    bool handled = false;
    OnClose(wParam, handled);
    if (!handled) {
        ProceedClose(static_cast<int>(wParam));
    }
}

void WindowImplBase::ProceedClose(int result) {
    // closing_ makes WindowHost accept the next close event and makes ShowModal refuse to start.
    closing_ = true;
    if (host_) {
        host_->hide();
    }
    // A modal window leaves Finish to ShowModal after exec returns; otherwise Finish is queued so
    // it runs after the current handler.
    if (modalLoop_) {
        modalResult_ = result;
        modalLoop_->quit();
        return;
    }
    if (host_) {
        QMetaObject::invokeMethod(
            host_.data(), [this] { Finish(); }, Qt::QueuedConnection);
    }
}

void WindowImplBase::Finish() {
    // finished_ limits OnFinalMessage to one call.
    if (finished_) {
        return;
    }
    finished_ = true;
    postTarget_.store(nullptr);
    OnFinalMessage();
}

void WindowImplBase::CenterWindow() {
    if (!host_) {
        return;
    }
    QScreen* screen = host_->screen() ? host_->screen() : QGuiApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    QRect area = work;
    // Centers on the owner only while the owner is shown and not minimized; otherwise on the work
    // area of the host's screen, or on 1024x768 when no screen is known.
    if (owner_ && owner_->GetWidget() && owner_->GetWidget()->isVisible() && !owner_->IsMinimized()) {
        area = owner_->GetWidget()->geometry();
    }
    QRect rect(QPoint(0, 0), host_->size());
    rect.moveCenter(area.center());
    // Keep the window on the work area.
    rect.moveLeft(std::max(work.left(), std::min(rect.left(), work.right() - rect.width() + 1)));
    rect.moveTop(std::max(work.top(), std::min(rect.top(), work.bottom() - rect.height() + 1)));
    host_->move(rect.topLeft());
}

void WindowImplBase::ShowWindow(bool show, bool takeFocus) {
    if (!host_) {
        return;
    }
    if (!show) {
        host_->hide();
        return;
    }
    host_->show();
    if (takeFocus) {
        host_->raise();
        host_->activateWindow();
    }
}

void WindowImplBase::Minimize() {
    if (host_) {
        host_->showMinimized();
    }
}

bool WindowImplBase::IsMinimized() const {
    return host_ && (host_->windowState() & Qt::WindowMinimized);
}

void WindowImplBase::Restore() {
    if (!host_) {
        return;
    }
    if (IsMinimized()) {
        // Clearing only the minimized bit keeps a maximized state.
        host_->setWindowState(host_->windowState() & ~Qt::WindowMinimized);
    }
    host_->show();
    host_->raise();
    host_->activateWindow();
}

QRect WindowImplBase::GetWindowRect() const {
    return host_ ? host_->geometry() : QRect();
}

void WindowImplBase::MoveWindow(const QRect& rect) {
    if (host_) {
        host_->setGeometry(rect);
    }
}

QWidget* WindowImplBase::GetWidget() const {
    return host_.data();
}

void WindowImplBase::AcceptFileDrops() {
    if (QWidget* widget = GetWidget()) {
        // WindowHost then hands dropped local files to OnFilesDropped.
        widget->setAcceptDrops(true);
    }
}
