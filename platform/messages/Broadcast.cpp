/*
 * Announces a message to the listeners on this machine by sending one datagram to each socket file
 * in the bus folder. Delivery is best effort: a listener that cannot be reached is passed over and
 * the loop goes on.
 */
#include "platform/messages/Broadcast.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "platform/base/RuntimeFolder.h"
#include "platform/messages/BroadcastDatagram.h"
#include "platform/messages/LocalSocket.h"

namespace {
bool IsBusSocketName(std::string_view name) {
    std::string_view suffix = kBusSocketSuffix;
    // The length test must come first, as it keeps the subtraction from wrapping below zero. It is
    // strict, so a name that is only the suffix does not count.
    return name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
}
}  // namespace

BOOL BroadcastRegisteredMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    std::string folder = RuntimeFolder(kBusFolder);
    if (folder.empty()) {
        return FALSE;
    }
    // One unconnected socket serves all listeners, since sendto names the target each time.
    UniqueFd sender(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    if (!sender.Valid()) {
        return FALSE;
    }
    BroadcastDatagram datagram;
    datagram.message = message;
    datagram.wParam = wParam;
    datagram.lParam = lParam;
    for (const std::string& name : FolderEntries(folder)) {
        if (!IsBusSocketName(name)) {
            continue;
        }
        std::string path = EntryPath(folder, name);
        sockaddr_un address;
        socklen_t length = 0;
        if (!MakeSocketAddress(path, address, length)) {
            continue;
        }
        // A full queue (a listener that stopped reading) loses this announcement rather than
        // holding up the sender.
        ssize_t sent =
            ::sendto(sender.Get(), &datagram, sizeof datagram, MSG_DONTWAIT | MSG_NOSIGNAL,
                     reinterpret_cast<const sockaddr*>(&address), length);
        if (sent < 0 && errno == ECONNREFUSED) {
            ::unlink(path.c_str());  // its process is gone
        }
    }
    // Reports that the announcement was sent round, even if no listener took it.
    return TRUE;
}
