#include "engine/TimedChildRun.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/Process.h"

namespace {

// How long a child is given to end after it was asked to, or to exit after closing its output.
constexpr auto kGrace = std::chrono::seconds(2);

}  // namespace

TimedChildEnd RunChildUntil(const std::vector<std::string>& arguments,
                            std::chrono::steady_clock::time_point deadline, const std::stop_token& stop) {
    TimedChildEnd end;
    auto child = platform::ChildProcess::Start(arguments);
    if (!child) {
        end.output = child.error().message;
        return end;
    }
    std::mutex lock;
    std::condition_variable_any changed;
    bool outputEnded = false;
    bool ended = false;  // by the watchdog, when it ended the child
    // The watchdog ends the child at the deadline or on a stop request. It is joined before the child is
    // waited for, so it never signals a process id that may already belong to another process.
    std::jthread watchdog([&] {
        std::unique_lock guard(lock);
        if (changed.wait_until(guard, stop, deadline, [&] { return outputEnded; })) {
            return;
        }
        ended = true;
        child->Terminate();
        // A child that is stopped or ignores SIGTERM would keep its output open for ever.
        if (!changed.wait_for(guard, kGrace, [&] { return outputEnded; })) {
            child->Kill();
        }
    });
    char buffer[4096];
    long count;
    while ((count = child->Read(buffer, sizeof buffer)) > 0) {
        end.output.append(buffer, static_cast<size_t>(count));
    }
    {
        std::lock_guard guard(lock);
        outputEnded = true;
    }
    changed.notify_all();
    watchdog.join();
    // A child that has closed its output exits at once; one that lingers is ended too.
    const platform::ChildProcess::Exit exit = child->AwaitExit(kGrace);
    ended = ended || exit.forced;
    end.status = exit.status;
    if (!ended) {
        end.kind = TimedChildEnd::Kind::Exited;
    } else {
        end.kind = stop.stop_requested() ? TimedChildEnd::Kind::Stopped : TimedChildEnd::Kind::TimedOut;
    }
    return end;
}
