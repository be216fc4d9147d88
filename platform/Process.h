#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/Result.h"

namespace platform {

// A child process whose standard output and standard error arrive together on one pipe. Its standard
// input is /dev/null; it inherits no other descriptor of this process. It is started from an argument vector,
// never through a shell, so every argument reaches it exactly as given (blanks, quotes, "$", non-ASCII).
class ChildProcess {
  public:
    // Starts arguments[0] (a path; PATH is not searched) with the arguments. A failure carries the
    // errno value and says why: the program is missing or not executable, no pipe could be made...
    static Result<ChildProcess> Start(const std::vector<std::string>& arguments);

    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // A child not yet waited for is killed and reaped, so none is left behind as a zombie.
    ~ChildProcess();

    // Reads what the child wrote: the count of bytes, 0 once the child has closed its output, -1 on error.
    long Read(char* buffer, size_t size);
    // True when Read would not block (there is output, or the output has ended), waiting at most limit.
    bool WaitForOutput(std::chrono::milliseconds limit) const;
    // Waits for the child to end and closes the pipe. The exit status, or 128 + the signal that ended it.
    int Wait();
    // Wait, for at most limit: nullopt when the child is still running then (it can be waited for again).
    std::optional<int> WaitFor(std::chrono::milliseconds limit);
    // How a child that has closed its output ended: its status, and whether it had to be ended.
    struct Exit {
        int status = -1;
        bool forced = false;
    };
    // Waits for a child that has closed its output: one that has not exited within grace is asked to end
    // (SIGTERM), and killed when it has not ended another grace later.
    Exit AwaitExit(std::chrono::milliseconds grace);
    // Asks the child to end (SIGTERM); its output then ends and Wait returns.
    void Terminate() const;
    // Ends the child whatever it is doing (SIGKILL), even when it is stopped or ignores SIGTERM.
    void Kill() const;

    pid_t Pid() const { return pid_; }

  private:
    ChildProcess(pid_t pid, int outputFd) : pid_(pid), outputFd_(outputFd) {}
    void CloseOutput();
    // The status of an ended child as Wait gives it; the child is then reaped.
    int Reaped(int status);
    // Kills and reaps a child not yet waited for.
    void Release();

    pid_t pid_ = -1;
    int outputFd_ = -1;
};

// True when path names a regular file that this process may execute.
bool IsExecutableFile(const std::string& path);

// The first executable file called name in the folders of PATH; nullopt when there is none.
std::optional<std::string> FindOnPath(const std::string& name);

}  // namespace platform
