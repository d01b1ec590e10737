/*
 * Receives announcements on a datagram socket of its own and passes each to the handler on a
 * background thread. The constructor binds the socket, makes a wake event and starts Receive last;
 * when one of these steps fails, the object exists but Listening is false. Receive polls both
 * descriptors, and the destructor signals the wake event, joins the thread and only then closes
 * the socket it was reading.
 */
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/base/RuntimeFolder.h"
#include "platform/messages/Broadcast.h"
#include "platform/messages/BroadcastDatagram.h"
#include "platform/messages/LocalSocket.h"
#include "platform/messages/SocketFiles.h"

class BroadcastSubscription::Impl {
public:
    explicit Impl(Handler onMessage) : handler(std::move(onMessage)) {
        std::string folder = RuntimeFolder(kBusFolder);
        if (folder.empty()) {
            return;
        }
        static std::atomic<unsigned> serial{0};
        // The serial keeps several subscriptions of one process apart: process 4321 binds
        // 4321-1.sock, then 4321-2.sock. The leading id is what the sweep reads.
        path = folder + "/" + std::to_string(::getpid()) + "-" + std::to_string(++serial) +
               kBusSocketSuffix;
        SweepDeadSocketFiles(folder);
        socket = BindSocket(SOCK_DGRAM, path);
        if (socket.Valid()) {
            NoteSocketFile(path);
        }
        stop = MakeWakeEvent();
        if (!socket.Valid() || !stop.Valid()) {
            Close();
            return;
        }
        try {
            thread = std::thread(&Impl::Receive, this);
        } catch (const std::system_error&) {
            // Without a reader the bound file must go, or senders would still find it.
            Close();
        }
    }

    ~Impl() {
        if (thread.joinable()) {
            SignalWakeEvent(stop.Get());
            thread.join();
        }
        Close();
    }

    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    bool Listening() const { return thread.joinable(); }

private:
    void Close() {
        if (socket.Valid()) {
            RemoveSocketFile(path);
            socket.Reset();
        }
    }

    void Receive() {
        for (;;) {
            pollfd waits[2] = {{socket.Get(), POLLIN, 0}, {stop.Get(), POLLIN, 0}};
            // An interrupted poll leaves both revents at 0, so the loop goes on to a recv that
            // finds nothing or reads what has just arrived.
            if (::poll(waits, 2, -1) < 0 && errno != EINTR) {
                return;
            }
            if (waits[1].revents != 0) {
                return;
            }
            BroadcastDatagram datagram;
            // One wake-up drains the queue; recv fails once it is empty, and a datagram of fewer
            // bytes also leads back to poll.
            while (::recv(socket.Get(), &datagram, sizeof datagram, 0) ==
                   static_cast<ssize_t>(sizeof datagram)) {
                if (datagram.magic != kBroadcastMagic) {
                    continue;
                }
                try {
                    handler(datagram.message, static_cast<WPARAM>(datagram.wParam),
                            static_cast<LPARAM>(datagram.lParam));
                } catch (...) {
                    // A failing handler must not end the subscription or the process.
                }
                datagram = {};
            }
        }
    }

    Handler handler;
    std::string path;
    UniqueFd socket;
    UniqueFd stop;
    std::thread thread;
};

BroadcastSubscription::BroadcastSubscription(Handler handler)
    : impl(std::make_unique<Impl>(std::move(handler))) {}

BroadcastSubscription::~BroadcastSubscription() = default;

bool BroadcastSubscription::Listening() const {
    return impl->Listening();
}
