/*
 * Starts programs with posix_spawn, with no shell and no PATH search. StartDetached and
 * StartInstaller share Spawn, and only StartDetached hands the child to a reaper.
 */
#include "online/DetachedProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <system_error>

extern char** environ;

namespace {

// The started child, or nothing when it could not be started.
std::optional<pid_t> Spawn(const std::filesystem::path& program, const std::vector<std::string>& args) {
    // argv points into these strings, so they must outlive posix_spawn; argv[0] is the program
    // path itself.
    std::vector<std::string> argvText;
    argvText.push_back(program.string());
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& text : argvText) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The program (an installer) gets none of this process's files or sockets.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t pid = 0;
    // posix_spawn returns an error number rather than setting errno, and pid is used only after it
    // returns 0; the child gets this process's environment.
    const int error = posix_spawn(&pid, argvText.front().c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        return std::nullopt;
    }
    return pid;
}

}  // namespace

bool StartDetached(const std::filesystem::path& program, const std::vector<std::string>& args,
                   platform::ChildReaper& reaper) {
    const std::optional<pid_t> pid = Spawn(program, args);
    if (pid) {
        reaper.Watch(*pid);
    }
    return pid.has_value();
}

bool StartInstaller(const std::filesystem::path& installer) {
    std::error_code ignored;
    // A failure to add the bit is ignored: Spawn then fails and false is returned.
    std::filesystem::permissions(installer, std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add, ignored);
    return Spawn(installer, {}).has_value();
}

void EndProcessNow(int code) {
    // _Exit neither flushes stdio nor runs destructors, so buffered output is written out first.
    std::fflush(nullptr);
    std::_Exit(code);
}
