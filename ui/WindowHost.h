#pragma once

#include <cstdint>

#include <QEvent>
#include <QWidget>

class WindowImplBase;

// A posted window message on its way to the UI thread.
class PostedMessageEvent : public QEvent {
  public:
    PostedMessageEvent(uint32_t message, uintptr_t wParam, intptr_t lParam)
        : QEvent(EventType()), message(message), wParam(wParam), lParam(lParam) {}
    static QEvent::Type EventType();

    const uint32_t message;
    const uintptr_t wParam;
    const intptr_t lParam;
};

// The Qt window behind a WindowImplBase: delivers posted messages, turns the frame's close button
// into a close request, reports a popup's lost focus, drags a frameless window by its caption and
// hands dropped local files to the window.
class WindowHost : public QWidget {
    Q_OBJECT

  public:
    WindowHost(WindowImplBase* window, QWidget* parent, Qt::WindowFlags flags);
    // Destroyed with its parent while the window object lives on: the window loses its controls, and
    // messages posted to it from then on go nowhere.
    ~WindowHost() override;
    // The window object is going away; events after this are ignored.
    void Orphan() { window_ = nullptr; }

  protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    WindowImplBase* window_;
};
