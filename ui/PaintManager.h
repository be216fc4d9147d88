#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QPointer>
#include <QSize>
#include <QString>

#include "ui/Control.h"
#include "ui/Notify.h"

class COptionUI;
class QWidget;

// Attributes of a skin's root "Window" element.
struct WindowSkinInfo {
    QSize size;             // first size of the window ("size")
    QSize minSize;          // smallest size ("mininfo")
    int captionHeight = 0;  // height of the top band that drags the window ("caption")
    QString title;
};

// The controls of one window: finds them by name, passes their notifications to the window and
// keeps the layer's process-wide paths.
class CPaintManagerUI {
  public:
    CPaintManagerUI() = default;
    CPaintManagerUI(const CPaintManagerUI&) = delete;
    CPaintManagerUI& operator=(const CPaintManagerUI&) = delete;

    // The folder of the running executable, with a trailing "/".
    static QString GetInstancePath();
    // The skin folder, with a trailing "/": the instance path plus "skin/" unless set.
    static QString GetResourcePath();
    static void SetResourcePath(const QString& path);

    void Init(QWidget* window) { window_ = window; }
    QWidget* GetPaintWindow() const { return window_; }
    void AttachRoot(CControlUI* root);
    CControlUI* GetRoot() const { return root_; }
    // Unhooks every control from this manager before the window goes away.
    void Detach();

    WindowSkinInfo& SkinInfo() { return skinInfo_; }

    // The first control of this window with the name, or nullptr. A failed look-up is remembered in
    // MissingControls, so a test can find every name a window needs and its skin lacks.
    CControlUI* FindControl(const QString& name);
    // FindControl that also checks the kind of control.
    template <class T>
    T* FindControl(const QString& name) {
        CControlUI* found = FindControl(name);
        T* typed = dynamic_cast<T*>(found);
        if (found && !typed) {
            RecordMissing(name, "has the wrong kind");
        }
        return typed;
    }
    // The first control with the name below parent, or nullptr.
    static CControlUI* FindSubControlByName(CControlUI* parent, const QString& name);
    const std::vector<std::string>& MissingControls() const { return missing_; }

    // Every option of this window in the group.
    std::vector<COptionUI*> GetOptionGroup(const QString& group) const;

    void AddNotifier(INotifyUI* notifier);
    void RemoveNotifier(INotifyUI* notifier);
    void SendNotify(CControlUI* sender, const QString& type, uintptr_t wParam = 0, intptr_t lParam = 0);

  private:
    void RecordMissing(const QString& name, const char* why);

    QWidget* window_ = nullptr;
    // Guarded: the root goes with its Qt window, which an owner's window can take with it first.
    QPointer<CControlUI> root_;
    WindowSkinInfo skinInfo_;
    std::vector<INotifyUI*> notifiers_;
    std::vector<std::string> missing_;
};
