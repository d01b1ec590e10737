#pragma once
// Runs a program to its end with extra environment variables, keeping what it printed.

#include <fcntl.h>
#include <grp.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

struct ProgramRun {
    int exitCode = -1;  // -1 when it could not start or did not exit normally
    std::string out;
    std::string err;
};

// Root passes every permission check; a program that must meet those of an ordinary user is
// run as this user and group (nobody's) when the tests run as root.
constexpr uid_t UnprivilegedId = 65534;

namespace programrun {

struct Command {
    std::vector<std::string> environment;
    std::vector<char*> argv;
    std::vector<char*> envp;
    std::string outFile;
    std::string errFile;

    Command(const std::vector<std::string>& args, const std::vector<std::string>& extra,
            const std::string& scratch)
        : environment(extra), outFile(scratch + ".out"), errFile(scratch + ".err") {
        for (char** entry = environ; *entry != nullptr; ++entry) {
            environment.emplace_back(*entry);
        }
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        for (const std::string& entry : environment) {
            envp.push_back(const_cast<char*>(entry.c_str()));
        }
        envp.push_back(nullptr);
    }

    ProgramRun Finish(bool started, pid_t child) const {
        ProgramRun run;
        int status = 0;
        if (started && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
            run.exitCode = WEXITSTATUS(status);
        }
        auto slurp = [](const std::string& path) {
            std::ifstream in(path);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        run.out = slurp(outFile);
        run.err = slurp(errFile);
        return run;
    }
};

}  // namespace programrun

// `scratch` names two files the output goes through.
inline ProgramRun RunProgram(const std::vector<std::string>& args,
                             const std::vector<std::string>& extraEnvironment,
                             const std::string& scratch) {
    programrun::Command command(args, extraEnvironment, scratch);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, command.outFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, command.errFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, command.argv[0], &actions, nullptr, command.argv.data(),
                                    command.envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return command.Finish(spawned == 0, child);
}

// RunProgram as an ordinary user: as UnprivilegedId when the tests run as root. Its output
// files are made before it gives up root.
inline ProgramRun RunProgramUnprivileged(const std::vector<std::string>& args,
                                         const std::vector<std::string>& extraEnvironment,
                                         const std::string& scratch) {
    programrun::Command command(args, extraEnvironment, scratch);
    const pid_t child = fork();
    if (child == 0) {
        // Only async-signal-safe calls until the program starts.
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(command.outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(command.errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 ||
            dup2(err, 2) < 0) {
            _exit(127);
        }
        for (const int fd : {in, out, err}) {
            if (fd > 2) {
                close(fd);
            }
        }
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(UnprivilegedId) != 0 ||
                               setuid(UnprivilegedId) != 0)) {
            _exit(127);
        }
        execve(command.argv[0], command.argv.data(), command.envp.data());
        _exit(127);
    }
    return command.Finish(child > 0, child);
}

// Gives `path` and everything below it to the user RunProgramUnprivileged runs programs as,
// when the tests run as root, so that its modes mean to that user what they mean to an owner.
inline void GiveToUnprivileged(const std::filesystem::path& path) {
    if (geteuid() != 0) {
        return;
    }
    (void)!lchown(path.c_str(), UnprivilegedId, UnprivilegedId);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
        (void)!lchown(entry.path().c_str(), UnprivilegedId, UnprivilegedId);
    }
}
