#include "platform/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

extern char** environ;

namespace platform {

namespace {

std::unexpected<Failure> SystemFailure(const std::string& what, int code) {
    return Fail(code, what + ": " + std::strerror(code));
}

// The child starts with no blocked signals and every signal at its default action, whatever this
// process (a test runner, a terminal) did to its own, and with no descriptor but its three standard
// ones: a file this process has open (an installer being downloaded, a result being written) must not
// stay open in the encoder for as long as it runs.
int SpawnWithPipe(const std::vector<std::string>& arguments, int writeFd, pid_t* pid) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, writeFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, writeFd, STDERR_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> argv;
    for (const auto& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const int result = posix_spawn(pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return result;
}

}  // namespace

Result<ChildProcess> ChildProcess::Start(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        return SystemFailure("no program to start", EINVAL);
    }
    int pipeFds[2];
    // Close-on-exec keeps both ends out of every other child, so end of output means this child ended.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        return SystemFailure("cannot make a pipe", errno);
    }
    pid_t pid = -1;
    const int result = SpawnWithPipe(arguments, pipeFds[1], &pid);
    close(pipeFds[1]);
    if (result != 0) {
        close(pipeFds[0]);
        return SystemFailure("cannot start " + arguments[0], result);
    }
    return ChildProcess(pid, pipeFds[0]);
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), outputFd_(std::exchange(other.outputFd_, -1)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        Release();
        pid_ = std::exchange(other.pid_, -1);
        outputFd_ = std::exchange(other.outputFd_, -1);
    }
    return *this;
}

ChildProcess::~ChildProcess() {
    Release();
}

void ChildProcess::Release() {
    CloseOutput();
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        Wait();
    }
}

long ChildProcess::Read(char* buffer, size_t size) {
    if (outputFd_ < 0) {
        return -1;
    }
    for (;;) {
        const ssize_t count = read(outputFd_, buffer, size);
        if (count >= 0 || errno != EINTR) {
            return count;
        }
    }
}

bool ChildProcess::WaitForOutput(std::chrono::milliseconds limit) const {
    if (outputFd_ < 0) {
        return true;  // Read returns at once
    }
    pollfd watched{outputFd_, POLLIN, 0};
    // An interrupted wait counts as one that found nothing: the caller asks again.
    return poll(&watched, 1, static_cast<int>(limit.count())) > 0;
}

int ChildProcess::Wait() {
    CloseOutput();
    if (pid_ <= 0) {
        return -1;
    }
    int status = 0;
    pid_t result;
    do {
        result = waitpid(pid_, &status, 0);
    } while (result < 0 && errno == EINTR);
    return Reaped(result < 0 ? -1 : status);
}

std::optional<int> ChildProcess::WaitFor(std::chrono::milliseconds limit) {
    CloseOutput();
    if (pid_ <= 0) {
        return -1;
    }
    // A child that has closed its output normally exits at once, so a short step costs little.
    constexpr auto kStep = std::chrono::milliseconds(10);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        const pid_t result = waitpid(pid_, &status, WNOHANG);
        if (result == pid_ || (result < 0 && errno != EINTR)) {
            return Reaped(result < 0 ? -1 : status);
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(kStep, deadline - now));
    }
}

ChildProcess::Exit ChildProcess::AwaitExit(std::chrono::milliseconds grace) {
    if (const auto status = WaitFor(grace)) {
        return {*status, false};
    }
    Terminate();
    if (const auto status = WaitFor(grace)) {
        return {*status, true};
    }
    Kill();
    return {Wait(), true};
}

int ChildProcess::Reaped(int status) {
    pid_ = -1;
    if (status < 0) {
        return -1;
    }
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

void ChildProcess::Terminate() const {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
    }
}

void ChildProcess::Kill() const {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
    }
}

void ChildProcess::CloseOutput() {
    if (outputFd_ >= 0) {
        close(outputFd_);
        outputFd_ = -1;
    }
}

bool IsExecutableFile(const std::string& path) {
    struct stat info;
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

std::optional<std::string> FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (path == nullptr || name.empty() || name.find('/') != std::string::npos) {
        return std::nullopt;
    }
    std::string folders = path;
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) {
            end = folders.size();
        }
        // An empty entry of PATH means the current folder.
        std::string folder = folders.substr(start, end - start);
        const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
        if (IsExecutableFile(candidate)) {
            return candidate;
        }
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace platform
