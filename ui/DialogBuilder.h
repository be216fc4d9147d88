#pragma once

#include <QString>

class CControlUI;
class CPaintManagerUI;

namespace pugi {
class xml_node;
}

// Builds controls from a skin file of the skin folder. The file's root is either "Window", whose
// attributes describe the window and whose one child element is the root control, or a control
// element itself (a list-row or menu template).
class CDialogBuilder {
  public:
    // The built root control, owned by the caller, or nullptr with LastError saying what is wrong
    // (file missing, XML not well formed, unknown element or attribute, bad value). With a manager,
    // the window attributes are stored in it and the controls report to it.
    CControlUI* Create(const QString& file, CPaintManagerUI* manager = nullptr);
    // The same from XML text.
    CControlUI* CreateFromText(const QString& xml, CPaintManagerUI* manager = nullptr);
    const QString& LastError() const { return error_; }

  private:
    CControlUI* Build(const pugi::xml_node& root, CPaintManagerUI* manager);
    CControlUI* BuildControl(const pugi::xml_node& node);
    bool ReadWindowAttributes(const pugi::xml_node& window, CPaintManagerUI* manager);

    QString source_;
    QString error_;
};
