/*
 * Decides whether translucent shadow windows can be shown. The offscreen and minimal platforms
 * always say yes. X11 says yes only when a compositing manager owns the _NET_WM_CM_S selection of
 * some screen. Every other platform, or a process without a QGuiApplication, says no. The X11
 * check looks up each screen's selection atom without creating it and asks the server for that
 * selection's owner.
 */
#include "app/TranslucencySupport.h"

#include <cstdlib>
#include <memory>
#include <string>

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <QGuiApplication>

namespace {

// Deleter for xcb replies, which the library allocates with malloc and which must be released with
// free.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

xcb_atom_t ExistingAtom(xcb_connection_t* connection, const std::string& name) {
    // only_if_exists = 1: an unknown name yields XCB_ATOM_NONE instead of interning a new atom.
    const auto cookie = xcb_intern_atom(connection, 1, static_cast<uint16_t>(name.size()), name.c_str());
    std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

bool SelectionOwned(xcb_connection_t* connection, xcb_atom_t selection) {
    const auto cookie = xcb_get_selection_owner(connection, selection);
    std::unique_ptr<xcb_get_selection_owner_reply_t, FreeReply> reply(
        xcb_get_selection_owner_reply(connection, cookie, nullptr));
    return reply && reply->owner != XCB_WINDOW_NONE;
}

}  // namespace

bool CompositingManagerRunning(xcb_connection_t* connection) {
    if (connection == nullptr || xcb_connection_has_error(connection)) {
        return false;
    }
    // One selection per screen, named by screen number, e.g. _NET_WM_CM_S0 for the first screen.
    const int screens = xcb_setup_roots_length(xcb_get_setup(connection));
    for (int screen = 0; screen < screens; ++screen) {
        // An atom nobody ever interned cannot name an owned selection.
        const xcb_atom_t selection = ExistingAtom(connection, "_NET_WM_CM_S" + std::to_string(screen));
        if (selection != XCB_ATOM_NONE && SelectionOwned(connection, selection)) {
            return true;
        }
    }
    return false;
}

bool TranslucentWindowsAvailable() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app == nullptr) {
        return false;
    }
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
        return true;
    }
#if QT_CONFIG(xcb)
    if (platform == QLatin1String("xcb")) {
        const auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
        return x11 != nullptr && CompositingManagerRunning(x11->connection());
    }
#endif
    return false;
}
