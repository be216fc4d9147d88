#pragma once

#include <cstdint>

#include <QColor>
#include <QString>
#include <QWidget>

class CPaintManagerUI;

// Base of every skin control. A control is a QWidget named after its skin name; a leaf control shows
// one Qt widget (its "inner" widget) filling it, so the layer's calls map onto that widget while the
// name, tag and notifications stay with the control.
class CControlUI : public QWidget {
    Q_OBJECT

  public:
    explicit CControlUI(QWidget* inner = nullptr);

    // The skin element this control was made from ("Button", "Option"...), for error texts.
    virtual QString GetClass() const { return QStringLiteral("Control"); }

    QString GetName() const { return objectName(); }
    void SetName(const QString& name);
    virtual QString GetText() const { return text_; }
    virtual void SetText(const QString& text) { text_ = text; }
    void SetToolTip(const QString& text);

    // The control's own flags, whatever its parents' state (a control of a hidden window is visible).
    bool IsVisible() const { return !isHidden(); }
    void SetVisible(bool visible) { setVisible(visible); }
    bool IsEnabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }

    uintptr_t GetTag() const { return tag_; }
    void SetTag(uintptr_t tag) { tag_ = tag; }

    // Colour as 0xAARRGGBB; 0 gives the control the skin's colour back.
    void SetTextColor(uint32_t argb);
    uint32_t GetTextColor() const { return textColor_; }

    // The paint manager of the window the control belongs to (inherited from its parents).
    CPaintManagerUI* GetManager() const;
    void SetManager(CPaintManagerUI* manager) { manager_ = manager; }

    // The first control below this one (not this one) with the name, or nullptr.
    CControlUI* FindSubControl(const QString& name) const;

    // Applies one skin attribute; false when the control has no such attribute or the value is bad.
    virtual bool SetAttribute(const QString& name, const QString& value);

  protected:
    QWidget* Inner() const { return inner_; }
    // Sends a notification of this control to its window's listeners.
    void SendNotify(const QString& type, uintptr_t wParam = 0, intptr_t lParam = 0);

  private:
    QWidget* inner_;
    QString text_;
    uintptr_t tag_ = 0;
    uint32_t textColor_ = 0;
    CPaintManagerUI* manager_ = nullptr;
};

// Parses "#RRGGBB", "#AARRGGBB", "0xAARRGGBB" into 0xAARRGGBB (alpha 0xFF when not given).
bool ParseSkinColor(const QString& text, uint32_t& argb);
// Parses "a,b,c,d" into four integers.
bool ParseSkinInts(const QString& text, int* values, int count);
