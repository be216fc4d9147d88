#pragma once

#include <functional>

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

// The one QApplication of a test program, made on first use (tests run with QT_QPA_PLATFORM=offscreen).
inline QApplication& TestApp() {
    static int argc = 1;
    static char name[] = "tarvo-test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        auto* made = new QApplication(argc, argv);
        made->setQuitOnLastWindowClosed(false);
        return made;
    }();
    return *app;
}

// Runs the event loop until done() holds; false when it still does not hold after the bound
// (a hang guard, not a timing condition).
inline bool PumpUntil(const std::function<bool()>& done, int boundMs = 10000) {
    QDeadlineTimer deadline(boundMs);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

// Handles everything already posted (twice, so that events posted by handlers run too).
inline void DrainEvents() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}
