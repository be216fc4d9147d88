#include "cli/CliSignals.h"

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <utility>

namespace {

// SIGUSR1 only wakes the watcher when the run ends.
sigset_t WatchedSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGUSR1);
    return signals;
}

}  // namespace

void CliSignals::Block() {
    const sigset_t signals = WatchedSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

CliSignals::CliSignals(std::function<void(int)> onSignal)
    : onSignal_(std::move(onSignal)), thread_([this] { Watch(); }) {}

CliSignals::~CliSignals() {
    closing_ = true;
    pthread_kill(thread_.native_handle(), SIGUSR1);
    thread_.join();
}

void CliSignals::Watch() {
    const sigset_t signals = WatchedSignals();
    for (;;) {
        int signal = 0;
        if (sigwait(&signals, &signal) != 0 || closing_) {
            return;
        }
        if (signal == SIGUSR1) {
            continue;
        }
        int none = 0;
        if (received_.compare_exchange_strong(none, signal)) {
            onSignal_(signal);
        } else {
            // The run is already stopping; it waits for running image jobs, which cannot be cut short.
            std::fputs("tarvoclipsqueeze-cli: stopping, waiting for running jobs to end\n", stderr);
        }
    }
}
