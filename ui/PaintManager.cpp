/*
 * Per-window service for resource paths, lookup of controls by object name, option groups and
 * notification fan-out to registered INotifyUI objects. Lookups search only from the root given to
 * AttachRoot and find nothing before it or after Detach. Detach clears the manager of the root and
 * each descendant control and drops every notifier.
 */
#include "ui/PaintManager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <QDir>

#include "platform/Log.h"
#include "ui/Control.h"
#include "ui/Option.h"

namespace {

// One function-local static shared by every manager; empty means no override is set.
QString& ResourcePathOverride() {
    static QString path;
    return path;
}

// Depth-first search that stays inside one window: another top-level window parented to this one
// (an owned dialog) is not part of it.
CControlUI* FindBelow(QObject* parent, const QString& name) {
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow()) {
            continue;
        }
        if (auto* control = qobject_cast<CControlUI*>(widget); control && control->objectName() == name) {
            return control;
        }
        if (CControlUI* found = FindBelow(widget, name)) {
            return found;
        }
    }
    return nullptr;
}

// Collects every match depth-first and skips owned top-level windows, as FindBelow does.
void CollectOptions(QObject* parent, const QString& group, std::vector<COptionUI*>& out) {
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow()) {
            continue;
        }
        if (auto* option = qobject_cast<COptionUI*>(widget); option && option->GetGroup() == group) {
            out.push_back(option);
        }
        CollectOptions(widget, group, out);
    }
}

}  // namespace

QString CPaintManagerUI::GetInstancePath() {
    std::error_code error;
    // On Linux this link names the running executable; if it cannot be read, the working directory
    // is used instead, still with a trailing slash.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return QDir::currentPath() + '/';
    }
    return QString::fromStdString(exe.parent_path().string()) + '/';
}

QString CPaintManagerUI::GetResourcePath() {
    const QString& path = ResourcePathOverride();
    return path.isEmpty() ? GetInstancePath() + "skin/" : path;
}

void CPaintManagerUI::SetResourcePath(const QString& path) {
    // A trailing slash is added so callers can append file names; an empty path removes the
    // override.
    ResourcePathOverride() = path.isEmpty() || path.endsWith('/') ? path : path + '/';
}

void CPaintManagerUI::AttachRoot(CControlUI* root) {
    root_ = root;
    if (root_) {
        root_->SetManager(this);
    }
}

void CPaintManagerUI::Detach() {
    if (root_) {
        root_->SetManager(nullptr);
        for (CControlUI* control : root_->findChildren<CControlUI*>()) {
            control->SetManager(nullptr);
        }
    }
    notifiers_.clear();
    root_ = nullptr;
}

CControlUI* CPaintManagerUI::FindControl(const QString& name) {
    CControlUI* found = nullptr;
    if (root_) {
        // FindBelow looks only at children, so the root's own name is checked first.
        found = root_->objectName() == name ? root_.data() : FindBelow(root_, name);
    }
    if (!found) {
        // Each failed lookup logs a warning, but missing_ keeps each message text once.
        RecordMissing(name, "is missing");
    }
    return found;
}

CControlUI* CPaintManagerUI::FindSubControlByName(CControlUI* parent, const QString& name) {
    // Unlike FindControl, a miss here is neither logged nor recorded.
    return parent ? FindBelow(parent, name) : nullptr;
}

void CPaintManagerUI::RecordMissing(const QString& name, const char* why) {
    const std::string text = name.toStdString() + " " + why;
    platform::LogWarning("skin control %s\n", text.c_str());
    if (std::find(missing_.begin(), missing_.end(), text) == missing_.end()) {
        missing_.push_back(text);
    }
}

std::vector<COptionUI*> CPaintManagerUI::GetOptionGroup(const QString& group) const {
    std::vector<COptionUI*> options;
    if (root_) {
        if (auto* option = qobject_cast<COptionUI*>(root_); option && option->GetGroup() == group) {
            options.push_back(option);
        }
        CollectOptions(root_, group, options);
    }
    return options;
}

void CPaintManagerUI::AddNotifier(INotifyUI* notifier) {
    // Duplicates are ignored, so a notifier receives each message once.
    if (std::find(notifiers_.begin(), notifiers_.end(), notifier) == notifiers_.end()) {
        notifiers_.push_back(notifier);
    }
}

void CPaintManagerUI::RemoveNotifier(INotifyUI* notifier) {
    notifiers_.erase(std::remove(notifiers_.begin(), notifiers_.end(), notifier), notifiers_.end());
}

void CPaintManagerUI::SendNotify(CControlUI* sender, const QString& type, uintptr_t wParam, intptr_t lParam) {
    TNotifyUI msg{type, sender, wParam, lParam};
    // A notifier may register or unregister others while handling; walk a copy.
    const std::vector<INotifyUI*> notifiers = notifiers_;
    for (INotifyUI* notifier : notifiers) {
        // Every notifier gets the same msg by non-const reference, so a change one makes to it is
        // seen by the ones after it.
        notifier->Notify(msg);
    }
}
