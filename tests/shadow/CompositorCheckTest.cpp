#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <QProcess>
#include <QStandardPaths>

#include "app/TranslucencySupport.h"
#include "shadow/QtAppEnvironment.h"

namespace {

// A private X server for the test, on the first free display number it finds.
class XvfbServer {
  public:
    XvfbServer() {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
            return;
        }
        server_.setProgram(QStringLiteral("Xvfb"));
        server_.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                              QStringLiteral("320x240x24")});
        server_.setProcessChannelMode(QProcess::SeparateChannels);
        server_.start();
        if (!server_.waitForStarted(5000)) {
            return;
        }
        // Xvfb writes the display number and a newline once it accepts connections.
        QByteArray number;
        while (!number.endsWith('\n') && server_.waitForReadyRead(10000)) {
            number += server_.readAllStandardOutput();
        }
        if (number.endsWith('\n')) {
            display_ = ":" + number.trimmed().toStdString();
        }
    }
    ~XvfbServer() {
        server_.terminate();
        if (!server_.waitForFinished(5000)) {
            server_.kill();
            server_.waitForFinished(5000);
        }
    }

    // Empty when the server could not start.
    const std::string& Display() const { return display_; }

  private:
    QProcess server_;
    std::string display_;
};

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

Connection Connect(const std::string& display) {
    Connection connection(xcb_connect(display.c_str(), nullptr));
    return xcb_connection_has_error(connection.get()) ? nullptr : std::move(connection);
}

// Claims the compositing-manager selection of screen 0 the way a compositor does: with a window of its own.
void ClaimCompositorSelection(xcb_connection_t* connection) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t owner = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, owner, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const std::string name = "_NET_WM_CM_S0";
    auto* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.c_str()),
        nullptr);
    ASSERT_NE(reply, nullptr);
    xcb_set_selection_owner(connection, owner, reply->atom, XCB_CURRENT_TIME);
    std::free(reply);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));  // round trip
}

TEST(CompositorCheckTest, SeesACompositingManagerOnlyWhileOneHoldsTheSelection) {
    XvfbServer server;
    if (server.Display().empty()) {
        GTEST_SKIP() << "Xvfb could not start";
    }
    const Connection observer = Connect(server.Display());
    ASSERT_NE(observer, nullptr);
    EXPECT_FALSE(CompositingManagerRunning(observer.get()));

    Connection compositor = Connect(server.Display());
    ASSERT_NE(compositor, nullptr);
    ClaimCompositorSelection(compositor.get());
    EXPECT_TRUE(CompositingManagerRunning(observer.get()));

    // The owner's window goes with its connection, and the selection with it, once the server has seen
    // the connection close.
    compositor.reset();
    EXPECT_TRUE(ProcessEventsUntil([&] { return !CompositingManagerRunning(observer.get()); }));
}

TEST(CompositorCheckTest, BrokenConnectionMeansNoCompositor) {
    EXPECT_FALSE(CompositingManagerRunning(nullptr));
    const Connection broken(xcb_connect("this-is-no-display:99", nullptr));
    EXPECT_FALSE(CompositingManagerRunning(broken.get()));
}

}  // namespace
