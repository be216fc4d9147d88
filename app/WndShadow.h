#pragma once

#include <QtGui/qrgb.h>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSize>

#include "app/ShadowImage.h"
#include "app/ShadowWindow.h"

class QWidget;

// The soft drop shadow of one top-level window, usually a member of that window. After Create the shadow
// follows its parent through an event filter: it moves and resizes with it, shows and hides with it, hides
// while the parent is minimised or maximised, and is deleted with it. A process-wide registry maps every
// parent to its shadow. Used on the UI thread only.
class CWndShadow : public QObject {
    Q_OBJECT
  public:
    // Offsets and size are limited so that the shadow stays a shadow.
    static constexpr int kMinShadowValue = -20;
    static constexpr int kMaxShadowValue = 20;

    CWndShadow();
    ~CWndShadow() override;
    CWndShadow(const CWndShadow&) = delete;
    CWndShadow& operator=(const CWndShadow&) = delete;

    // Checks once per process whether translucent shadow windows can be shown (a QGuiApplication must
    // exist). Returns true only for the call that made shadows available; Create checks on its own.
    static bool Initialize();
    // The shadow created for `parent`, or nullptr.
    static CWndShadow* Find(const QWidget* parent);

    // Creates the shadow window for the top-level `parent` and starts following it; a shadow that was
    // following another window leaves it. Returns false, doing nothing, when shadows are unavailable.
    bool Create(QWidget* parent);

    // Each setter refuses values outside -20..20, changing nothing, and redraws a visible shadow at once.
    bool SetSize(int size);
    bool SetPosition(int x, int y);
    // `color` is 0xRRGGBB; always accepted.
    bool SetColor(QRgb color);

    // Redraws the shadow from the parent's current shape and moves it into place.
    void Update();

    const ShadowParams& Params() const { return params_; }
    // The shadow window, or nullptr before Create and after the parent is gone.
    ShadowWindow* Window() const { return window_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Detach();
    void OnParentDestroyed(QObject* parent);
    void OnParentShown();
    void OnParentHidden();
    void OnParentResized(const QSize& size);
    void OnParentStateChanged();
    void OnParentPainted();
    void ShowShadow();
    void HideShadow();
    void RedrawIfVisible();

    ShadowParams params_{};
    QPointer<QWidget> parent_;
    const QWidget* registeredParent_ = nullptr;  // the registry key, valid even while the parent dies
    QPointer<ShadowWindow> window_;
    QMetaObject::Connection parentDestroyed_;
    bool enabled_ = false;
    bool shadowVisible_ = false;
    bool parentVisible_ = false;
    bool updatePending_ = false;
    QSize lastParentSize_;
};
