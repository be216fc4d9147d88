#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include <QCoreApplication>
#include <QMetaObject>

#include "platform/MessageReceiver.h"

// How worker threads reach one window without keeping it alive. A call queued with Post runs on the UI
// thread while the window is there and is dropped, with whatever it holds, once the window is gone;
// posted messages go to the window the same way. The window attaches itself and cuts the link when it
// goes away; workers share the link, so the link outlives both.
template <class Window>
class WindowLink : public MessageReceiver, public std::enable_shared_from_this<WindowLink<Window>> {
  public:
    WindowLink() = default;
    explicit WindowLink(Window& window) : window_(&window) {}

    void Attach(Window& window) {
        std::lock_guard guard(lock_);
        window_ = &window;
    }
    // Called by the window on its way out; a link attached to another window since stays as it is.
    void Cut(const Window& window) {
        std::lock_guard guard(lock_);
        if (window_ == &window) {
            window_ = nullptr;
        }
    }

    // The window, or nullptr once it is gone. Only for the UI thread: the window may go right after.
    Window* Get() {
        std::lock_guard guard(lock_);
        return window_;
    }

    // Any thread. The link must be owned by a shared_ptr.
    void Post(std::function<void(Window&)> call) {
        auto self = this->shared_from_this();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, call = std::move(call)] {
                if (Window* window = self->Get()) {
                    call(*window);
                }
            },
            Qt::QueuedConnection);
    }

    // Any thread: the window's own posted message, handled by its HandleCustomMessage.
    void PostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        std::lock_guard guard(lock_);
        if (window_) {
            window_->PostMessage(message, wParam, lParam);
        }
    }

  private:
    std::mutex lock_;
    Window* window_ = nullptr;
};
