#pragma once

#include <cstdint>

#include <QString>

class CControlUI;

// One control notification: what happened ("click", "selectchanged", "itemselect", "valuechanged",
// "itemclick"), to which control, and two integers whose meaning depends on the type.
struct TNotifyUI {
    QString sType;
    CControlUI* pSender = nullptr;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

// Receives the notifications of the controls of one paint manager.
class INotifyUI {
  public:
    virtual ~INotifyUI() = default;
    virtual void Notify(TNotifyUI& msg) = 0;
};

// The notification types the controls send.
inline constexpr const char* kNotifyClick = "click";
inline constexpr const char* kNotifySelectChanged = "selectchanged";
inline constexpr const char* kNotifyItemSelect = "itemselect";
inline constexpr const char* kNotifyValueChanged = "valuechanged";
inline constexpr const char* kNotifyItemClick = "itemclick";
inline constexpr const char* kNotifyTextChanged = "textchanged";
