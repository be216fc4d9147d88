#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QPointer>
#include <QRect>
#include <QString>

#include "platform/MessageReceiver.h"
#include "ui/Control.h"
#include "ui/Notify.h"
#include "ui/PaintManager.h"

class QEventLoop;
class QWidget;
class WindowHost;

// How a window is framed.
enum class WindowStyle {
    Frame,   // a normal top-level window with the desktop's frame
    Dialog,  // a frameless dialog that draws its own caption (dragged by the skin's caption band)
    Popup,   // a frameless popup (menus) that closes when it loses the focus
};

// One top-level window built from a skin file. Subclasses name the skin and the class, find their
// controls in InitWindow, handle control notifications in Notify and posted messages in
// HandleCustomMessage. Messages may be posted from any thread; they are handled in order on the UI
// thread. A close request (Close, the frame's close button, a posted kMessageClose) goes through
// OnClose, which may refuse it; a window that closes gets OnFinalMessage once, after which a
// heap-allocated window may delete itself.
class WindowImplBase : public MessageReceiver, public INotifyUI {
  public:
    WindowImplBase();
    ~WindowImplBase() override;
    WindowImplBase(const WindowImplBase&) = delete;
    WindowImplBase& operator=(const WindowImplBase&) = delete;

    virtual QString GetSkinFile() = 0;
    virtual QString GetWindowClassName() const = 0;
    // Called once the skin is built, before the window is first shown.
    virtual void InitWindow() {}
    void Notify(TNotifyUI& msg) override;
    // A posted message other than a close request; set handled when the window dealt with it.
    virtual intptr_t HandleCustomMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, bool& handled);
    // A close request with the value given to Close; set handled to keep the window open.
    virtual void OnClose(uintptr_t wParam, bool& handled);
    // The window has closed and is gone from the screen; the last call the layer makes.
    virtual void OnFinalMessage() {}
    // A popup lost the focus.
    virtual void OnKillFocus() {}
    // Local files and folders were dropped on a window that accepts drops (see AcceptFileDrops).
    virtual void OnFilesDropped(const std::vector<std::string>& /*paths*/) {}
    // From now on the window takes drops of local files and folders anywhere on it.
    void AcceptFileDrops();

    // Whether dialogs get a one-pixel edge in the skin's "framed" colour: for desktops where no drop
    // shadow can set them off from what lies beneath. Applies to dialogs created afterwards.
    static void SetFramedDialogs(bool framed);

    // Builds the window from its skin (an owned window stays above its owner). False when the skin
    // could not be built; the window then exists but is empty.
    bool Create(WindowImplBase* owner, const QString& caption, WindowStyle style = WindowStyle::Frame);
    // Shows the window modally and returns the value given to Close. The window has received its
    // final message when this returns, so a self-deleting window must not be touched afterwards.
    int ShowModal();
    // Asks the window to close with the result (posted; OnClose decides).
    void Close(int result = 1);
    // Centres the window over its owner, or on the screen's work area when it has none.
    void CenterWindow();
    void ShowWindow(bool show = true, bool takeFocus = true);
    void Minimize();
    bool IsMinimized() const;
    // Restores a minimised window, shows it and brings it to the front with the focus.
    void Restore();

    void PostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    CPaintManagerUI& GetPaintManager() { return m_pm; }
    QWidget* GetWidget() const;
    WindowImplBase* GetOwner() const { return owner_; }
    QRect GetWindowRect() const;
    void MoveWindow(const QRect& rect);
    bool IsModal() const { return modalLoop_ != nullptr; }

    // Every window created and not yet gone, oldest first.
    static std::vector<WindowImplBase*> AllWindows();

  protected:
    CPaintManagerUI m_pm;

  private:
    friend class WindowHost;
    void DispatchMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
    void ProceedClose(int result);
    void Finish();

    QPointer<WindowHost> host_;
    std::atomic<WindowHost*> postTarget_{nullptr};  // read by other threads' PostMessage
    WindowImplBase* owner_ = nullptr;
    QEventLoop* modalLoop_ = nullptr;
    int modalResult_ = 0;
    bool closing_ = false;
    bool finished_ = false;
};

// Test seam: an answer runs on the UI thread once a modal loop has started, with the modal window
// (typically it activates one of the window's buttons). Each modal loop takes the oldest queued
// answer; with none queued the loop waits for the user as usual.
using ModalAnswer = std::function<void(WindowImplBase& window)>;
void QueueModalAnswer(ModalAnswer answer);
void ClearModalAnswers();
