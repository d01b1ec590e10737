/*
 * Runs the peer program with its standard input and output joined to this process by two pipes.
 * Lines are read through a buffer that survives between calls, and closing the input pipe is the
 * signal to end, after which the child is waited for.
 */
#include "tests/messages/PeerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

PeerProcess::PeerProcess(const std::vector<std::string>& arguments) {
    int toChild[2];
    int fromChild[2];
    // Close-on-exec keeps later peers from inheriting this pipe's write end; a copy held there
    // would stop the child from ever seeing its input close. The duplicates made for the child's
    // standard streams do not carry the flag.
    if (::pipe2(toChild, O_CLOEXEC) != 0) {
        return;
    }
    if (::pipe2(fromChild, O_CLOEXEC) != 0) {
        ::close(toChild[0]);
        ::close(toChild[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    std::vector<char*> argv;
    std::string program = MESSAGES_PEER_PATH;
    argv.push_back(program.data());
    // The argument array needs writable strings, and these copies must live until the spawn call
    // returns.
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    input = toChild[1];
    output = fromChild[0];
}

PeerProcess::~PeerProcess() {
    Finish();
    if (output >= 0) {
        ::close(output);
    }
}

std::string PeerProcess::ReadLine() {
    // One deadline covers the whole line, so output that trickles in without a newline cannot
    // extend the wait.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        if (auto end = pending.find('\n'); end != std::string::npos) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            return line;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd wait{output, POLLIN, 0};
        if (output < 0 || left.count() <= 0 ||
            ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
            return {};
        }
        char buffer[256];
        ssize_t n = ::read(output, buffer, sizeof buffer);
        if (n <= 0) {
            return {};
        }
        // A read may bring several lines or part of one; what follows the first newline waits here
        // for the next call.
        pending.append(buffer, static_cast<std::size_t>(n));
    }
}

int PeerProcess::Finish() {
    if (input >= 0) {
        ::close(input);
        input = -1;
    }
    // A second call, such as the destructor's after an explicit Finish, stops here because pid was
    // reset.
    if (pid <= 0) {
        return -1;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
