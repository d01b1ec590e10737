#pragma once
// Serves other processes' window requests on this process's window socket, one connection at
// a time, on a thread of its own.

#include <functional>
#include <string>
#include <thread>

#include "platform/base/UniqueFd.h"
#include "platform/messages/WindowDirectoryProtocol.h"

class WindowDirectoryServer {
public:
    // `answer` gives the bytes to send back for a request; it runs on the server's thread.
    using Answer = std::function<std::string(const WindowRequest& request)>;
    explicit WindowDirectoryServer(Answer answer);
    // Returns when no answer is being made any more; the socket is removed.
    ~WindowDirectoryServer();
    WindowDirectoryServer(const WindowDirectoryServer&) = delete;
    WindowDirectoryServer& operator=(const WindowDirectoryServer&) = delete;

private:
    void Run();
    void Serve(int client);

    Answer answer;
    std::string path;
    UniqueFd listener;
    UniqueFd stop;
    std::thread thread;
};
