/*
 * Starts xdg-open, or a program set in its place, as a child process for a target. A missing
 * program, an empty target, a failed start or an unsuccessful exit each become one message for a
 * replaceable handler, with the warning log as the fallback.
 */
#include "ui/DesktopOpener.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

#include "platform/Log.h"

namespace {

// Function-local statics are created on first use, so the handler and the program can be set
// before anything else here runs.
DesktopOpener::FailureHandler& Handler() {
    static DesktopOpener::FailureHandler handler;
    return handler;
}

QString& Program() {
    static QString program;
    return program;
}

void TellFailure(const QString& failureText, const QString& target) {
    const QString message =
        failureText + QCoreApplication::translate("DesktopOpener", ",请手动打开:") + '\n' + target;
    if (Handler()) {
        Handler()(message);
    } else {
        platform::LogWarning("%s\n", message.toUtf8().constData());
    }
}

}  // namespace

bool DesktopOpener::Open(const QString& target, const QString& failureText) {
    const QString program =
        Program().isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("xdg-open")) : Program();
    if (program.isEmpty() || target.isEmpty()) {
        TellFailure(failureText, target);
        return false;
    }
    // The child belongs to the application object: a child still running at exit is ended then, while
    // the file manager or browser it started lives on.
    auto* child = new QProcess(QCoreApplication::instance());
    child->setProgram(program);
    child->setArguments({target});
    child->setStandardInputFile(QProcess::nullDevice());
    child->setStandardOutputFile(QProcess::nullDevice());
    child->setStandardErrorFile(QProcess::nullDevice());
    // Open has already returned true by the time the child ends, so a non-zero exit or a crash is
    // told later through this slot. Using the child as context ends the connection when the object
    // is deleted.
    QObject::connect(child, &QProcess::finished, child,
                     [child, target, failureText](int code, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || code != 0) {
                             TellFailure(failureText, target);
                         }
                         child->deleteLater();
                     });
    child->start();
    // A process that never started does not emit finished, so the failure is told here, once, and
    // the object is deleted at once.
    if (!child->waitForStarted()) {
        delete child;
        TellFailure(failureText, target);
        return false;
    }
    return true;
}

void DesktopOpener::SetFailureHandler(FailureHandler handler) {
    Handler() = std::move(handler);
}

void DesktopOpener::SetProgram(const QString& program) {
    Program() = program;
}
