/*
 * Turns a skin XML file or XML text into a tree of controls. Create and CreateFromText parse with
 * pugixml and pass the root to Build, which handles an optional Window wrapper and then recurses
 * through BuildControl, one control per element. Each step stops at the first problem, leaves a
 * message naming the source, element and attribute in error_, and returns nullptr or false. The
 * caller therefore gets either a whole tree or nothing.
 */
#include "ui/DialogBuilder.h"

#include <functional>
#include <map>
#include <memory>

#include <pugixml.hpp>

#include "ui/Button.h"
#include "ui/Combo.h"
#include "ui/Container.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/List.h"
#include "ui/Menu.h"
#include "ui/Option.h"
#include "ui/PaintManager.h"
#include "ui/RichEdit.h"
#include "ui/Slider.h"
#include "ui/TabLayout.h"
#include "ui/Translations.h"

namespace {

// Element names are matched case-sensitively against a table built once. An unknown name gives
// nullptr, which BuildControl reports as an unknown element; otherwise each call returns a new
// control.
CControlUI* MakeControl(const QString& element) {
    static const std::map<QString, std::function<CControlUI*()>> factory = {
        {"Control", [] { return new CControlUI; }},
        {"Container", [] { return new CContainerUI; }},
        {"VerticalLayout", [] { return new CVerticalLayoutUI; }},
        {"HorizontalLayout", [] { return new CHorizontalLayoutUI; }},
        {"TabLayout", [] { return new CTabLayoutUI; }},
        {"List", [] { return new CListUI; }},
        {"ListContainerElement", [] { return new CListContainerElementUI; }},
        {"Button", [] { return new CButtonUI; }},
        {"Option", [] { return new COptionUI; }},
        {"CheckBox", [] { return new CCheckBoxUI; }},
        {"Label", [] { return new CLabelUI; }},
        {"Edit", [] { return new CEditUI; }},
        {"RichEdit", [] { return new CRichEditUI; }},
        {"Combo", [] { return new CComboUI; }},
        {"Slider", [] { return new CSliderUI; }},
        {"Progress", [] { return new CProgressUI; }},
        {"Menu", [] { return new CMenuUI; }},
        {"MenuElement", [] { return new CMenuElementUI; }},
    };
    auto it = factory.find(element);
    return it == factory.end() ? nullptr : it->second();
}

// pugixml hands names and values over as UTF-8 bytes.
QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The attributes whose values the user reads; they are shown in the user's language.
bool IsShownText(const QString& attribute) {
    return attribute == "text" || attribute == "tooltip";
}

}  // namespace

CControlUI* CDialogBuilder::Create(const QString& file, CPaintManagerUI* manager) {
    source_ = file;
    const QByteArray path = (CPaintManagerUI::GetResourcePath() + file).toUtf8();
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(path.constData());
    if (!parsed) {
        error_ = QStringLiteral("%1: %2 at byte %3").arg(file, parsed.description()).arg(parsed.offset);
        return nullptr;
    }
    return Build(doc.document_element(), manager);
}

CControlUI* CDialogBuilder::CreateFromText(const QString& xml, CPaintManagerUI* manager) {
    source_ = QStringLiteral("(text)");
    const QByteArray bytes = xml.toUtf8();
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()));
    if (!parsed) {
        error_ = QStringLiteral("%1: %2 at byte %3").arg(source_, parsed.description()).arg(parsed.offset);
        return nullptr;
    }
    return Build(doc.document_element(), manager);
}

CControlUI* CDialogBuilder::Build(const pugi::xml_node& root, CPaintManagerUI* manager) {
    // Each build starts with no error, so a stale message from an earlier call cannot be mistaken
    // for this one's.
    error_.clear();
    pugi::xml_node top = root;
    // Under a Window root only element children count, since text and comments are skipped, and
    // the last element found becomes the root control. A Window with no control fails, and so does
    // one with two, such as two layouts side by side.
    if (Text(root.name()) == "Window") {
        if (!ReadWindowAttributes(root, manager)) {
            return nullptr;
        }
        int elements = 0;
        for (const pugi::xml_node& child : root.children()) {
            if (child.type() == pugi::node_element) {
                top = child;
                ++elements;
            }
        }
        if (elements != 1) {
            error_ = source_ + ": Window must hold exactly one root control";
            return nullptr;
        }
    }
    CControlUI* control = BuildControl(top);
    // Only the root gets the manager; the controls below reach it through their parents.
    if (control && manager) {
        control->SetManager(manager);
    }
    return control;
}

// Every attribute must be size, mininfo, caption or title with a well-formed value, and anything
// else fails the whole file. The info starts from its defaults, so an attribute left out resets
// that setting in the manager. The manager is written only after all attributes have passed, but
// before any control is built.
bool CDialogBuilder::ReadWindowAttributes(const pugi::xml_node& window, CPaintManagerUI* manager) {
    WindowSkinInfo info;
    for (const pugi::xml_attribute& attribute : window.attributes()) {
        const QString name = Text(attribute.name());
        const QString value = Text(attribute.value());
        int n[4] = {};
        if (name == "size" && ParseSkinInts(value, n, 2)) {
            info.size = QSize(n[0], n[1]);
        } else if (name == "mininfo" && ParseSkinInts(value, n, 2)) {
            info.minSize = QSize(n[0], n[1]);
        } else if (name == "caption" && ParseSkinInts(value, n, 1)) {
            info.captionHeight = n[0];
        } else if (name == "title") {
            info.title = SkinText(value);
        } else {
            error_ = QStringLiteral("%1: Window has a bad attribute %2=\"%3\"").arg(source_, name, value);
            return false;
        }
    }
    if (manager) {
        manager->SkinInfo() = info;
    }
    return true;
}

CControlUI* CDialogBuilder::BuildControl(const pugi::xml_node& node) {
    const QString element = Text(node.name());
    // Held in a unique_ptr so that each early return below deletes the partly built control;
    // ownership passes to the caller only at the release at the end.
    std::unique_ptr<CControlUI> control(MakeControl(element));
    if (!control) {
        error_ = QStringLiteral("%1: unknown element %2").arg(source_, element);
        return nullptr;
    }
    for (const pugi::xml_attribute& attribute : node.attributes()) {
        const QString name = Text(attribute.name());
        // Attributes are applied in document order. A bad attribute written before the name
        // attribute therefore gives an error with empty quotes where the name would be.
        const QString value = IsShownText(name) ? SkinText(Text(attribute.value())) : Text(attribute.value());
        if (!control->SetAttribute(name, value)) {
            error_ = QStringLiteral("%1: %2 \"%3\" has a bad attribute %4=\"%5\"")
                         .arg(source_, element, control->GetName(), name, value);
            return nullptr;
        }
    }
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        // A Combo holds only Item elements, each added as an entry with its translated text. An
        // Item without a text attribute adds an empty entry, because pugixml gives an empty value
        // for a missing attribute.
        if (auto* combo = dynamic_cast<CComboUI*>(control.get())) {
            if (Text(child.name()) != "Item") {
                error_ = QStringLiteral("%1: Combo \"%2\" holds %3, not Item")
                             .arg(source_, combo->GetName(), Text(child.name()));
                return nullptr;
            }
            combo->Add(SkinText(Text(child.attribute("text").value())));
            continue;
        }
        // Any element child of a control that is not a container fails; whitespace and comments
        // were already skipped above.
        auto* container = dynamic_cast<CContainerUI*>(control.get());
        if (!container) {
            error_ = QStringLiteral("%1: %2 \"%3\" cannot hold controls")
                         .arg(source_, element, control->GetName());
            return nullptr;
        }
        // A failed child has already set error_, so the failure is only passed up.
        CControlUI* item = BuildControl(child);
        if (!item) {
            return nullptr;
        }
        container->Add(item);
    }
    return control.release();
}
