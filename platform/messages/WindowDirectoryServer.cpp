/*
 * Binds a socket named after the process, listens on it and answers one request per connection on
 * a thread. Run sleeps in poll until a client connects or the stop event is signalled, and hands
 * each accepted client to Serve. Construction that fails at some step leaves no thread, and the
 * destructor allows for that state.
 */
#include "platform/messages/WindowDirectoryServer.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/base/RuntimeFolder.h"
#include "platform/messages/SocketFiles.h"

WindowDirectoryServer::WindowDirectoryServer(Answer answerRequest)
    : answer(std::move(answerRequest)) {
    std::string folder = RuntimeFolder(kWindowsFolder);
    if (folder.empty()) {
        return;
    }
    path = WindowSocketPath(folder, ::getpid());
    SweepDeadSocketFiles(folder);
    listener = BindSocket(SOCK_STREAM, path);
    if (listener.Valid()) {
        NoteSocketFile(path);
    }
    stop = MakeWakeEvent();
    if (!listener.Valid() || !stop.Valid() || ::listen(listener.Get(), 16) != 0) {
        return;
    }
    try {
        thread = std::thread(&WindowDirectoryServer::Run, this);
    } catch (const std::system_error&) {
        // Not published: other processes simply do not find this process's windows.
    }
}

WindowDirectoryServer::~WindowDirectoryServer() {
    // The thread uses the listener, the stop event and the answer, so it is joined before these
    // members go.
    if (thread.joinable()) {
        SignalWakeEvent(stop.Get());
        thread.join();
    }
    if (listener.Valid()) {
        RemoveSocketFile(path);
    }
}

void WindowDirectoryServer::Run() {
    for (;;) {
        pollfd waits[2] = {{listener.Get(), POLLIN, 0}, {stop.Get(), POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0 && errno != EINTR) {
            return;
        }
        if (waits[1].revents != 0) {
            return;
        }
        UniqueFd client(::accept4(listener.Get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (client.Valid()) {
            Serve(client.Get());
        }
    }
}

void WindowDirectoryServer::Serve(int client) {
    Deadline deadline = std::chrono::steady_clock::now() + kWindowRequestTimeout;
    WindowRequest request;
    // A request that is short, late or has another magic number is dropped without a reply.
    if (!ReceiveAll(client, &request, sizeof request, deadline) ||
        request.magic != kWindowRequestMagic) {
        return;
    }
    std::string reply = answer(request);
    // Sending gets 500 ms of its own, so time spent in the answer does not shorten it.
    SendAll(client, reply.data(), reply.size(),
            std::chrono::steady_clock::now() + kWindowRequestTimeout);
}
