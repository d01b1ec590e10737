// Serves pretend evdev devices as files in a FUSE mount, so that code under test can open, read
// and query them with ordinary system calls. A thread runs the session loop, which hands kernel
// requests to Server's static handlers, while the test changes the same nodes and clients through
// EmulatedInput; one mutex guards both sides. Emitted events go into a queue per open file and
// answer reads that are waiting there. Readers find devices through eventN links in a separate
// folder. The version define must come before the libfuse header, which chooses its interface by
// it.
#define FUSE_USE_VERSION 35
#include "tests/joystick/EmulatedInput.h"

#include <fcntl.h>
#include <fuse3/fuse_lowlevel.h>
#include <linux/input.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "platform/base/UniqueFd.h"

namespace joystick {
namespace {

// Node index i has inode i + 2, in both directions.
constexpr fuse_ino_t kFirstNodeInode = 2;  // 1 is the mount's root

// A device stays in the list after it is unplugged, so that its index and inode remain valid for
// files still open on it.
struct Node {
    // Not just the description: Emit and EmitDropped update the axis values in here, and the axis
    // ioctl reads them back.
    EvdevCapabilities device;
    // The keys held down now, as the key state ioctl reports them.
    std::bitset<KEY_CNT> pressed;
    bool locked = false;
    bool plugged = true;
    int link = -1;  // the N of its eventN link
    // Counts opens that succeeded and is not lowered when a file is closed.
    int opens = 0;
};

// One open file. Each has its own queue, so two readers of the same device both get each event.
struct Client {
    std::size_t node = 0;
    bool nonBlocking = false;
    std::deque<input_event> queue;
    // Requests left without a reply until events arrive. Whoever takes one out of here must reply
    // to it, and just once.
    std::vector<fuse_req_t> blockedReads;
};

// Stamps with wall clock time, cut to whole microseconds: 1500 ns gives 1.
input_event Stamped(std::uint16_t type, std::uint16_t code, std::int32_t value) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    input_event event{};
    event.input_event_sec = now.tv_sec;
    event.input_event_usec = now.tv_nsec / 1000;
    event.type = type;
    event.code = code;
    event.value = value;
    return event;
}

// Lays the bits out as evdev bit masks, lowest bit first: bit 10 becomes value 4 in byte 1. The
// length is N / 8 rounded up.
template <std::size_t N>
std::vector<unsigned char> BitBytes(const std::bitset<N>& bits) {
    std::vector<unsigned char> bytes((N + 7) / 8, 0);
    for (std::size_t i = 0; i < N; ++i) {
        if (bits.test(i)) {
            bytes[i / 8] |= static_cast<unsigned char>(1u << (i % 8));
        }
    }
    return bytes;
}

}  // namespace

// The state shared by the loop thread and the test's thread. Take the mutex before touching nodes
// or clients; helpers such as NodeOfInode, Wake and Deliver expect the caller to hold it already.
class EmulatedInput::Server {
public:
    std::string mountFolder;
    std::string linkFolder;
    fuse_session* session = nullptr;
    // An eventfd that the loop polls beside the session, used to end it.
    UniqueFd stop;
    std::thread loop;

    // Recursive: libfuse may run the interrupt callback inside fuse_req_interrupt_func.
    std::recursive_mutex mutex;
    std::vector<Node> nodes;
    // Keyed by the handle number given out at open, which the kernel sends back with later
    // requests on that file.
    std::map<std::uint64_t, Client> clients;
    // Counts upwards, so the number of a closed file is not given to another one.
    std::uint64_t nextClient = 1;

    // The loop must end before the session it uses is unmounted and destroyed. When Mount failed
    // there is no thread to join, and the session is null.
    ~Server() {
        if (loop.joinable()) {
            const std::uint64_t one = 1;
            // Any non-zero count makes the eventfd readable, which wakes the poll in Run.
            [[maybe_unused]] const ssize_t written = ::write(stop.Get(), &one, sizeof one);
            loop.join();
        }
        if (session != nullptr) {
            fuse_session_unmount(session);
            fuse_session_destroy(session);
        }
    }

    void Run() {
        // libfuse allocates the memory on the first receive and uses it again for later ones, so
        // it is freed once, after the loop.
        fuse_buf buffer{};
        while (true) {
            // Waits on both descriptors with no timeout; without the second one, shutdown would
            // hang until the kernel happened to send another request.
            pollfd fds[2] = {{fuse_session_fd(session), POLLIN, 0}, {stop.Get(), POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR) {
                    continue;
                }
                break;
            }
            // A stop request or a session whose connection is gone ends the loop; the stop is
            // checked first, so requests still pending are not served.
            if (fds[1].revents != 0 || (fds[0].revents & (POLLERR | POLLHUP)) != 0) {
                break;
            }
            const int received = fuse_session_receive_buf(session, &buffer);
            // An interrupted or empty receive is no reason to stop; zero or another error below
            // is.
            if (received == -EINTR || received == -EAGAIN) {
                continue;
            }
            if (received <= 0) {
                break;
            }
            fuse_session_process_buf(session, &buffer);
        }
        std::free(buffer.mem);
    }

    Node* NodeOfInode(fuse_ino_t inode) {
        // The first test must come before the subtraction: the inode is unsigned, so 0 or 1 minus
        // 2 would wrap to a huge number.
        if (inode < kFirstNodeInode || inode - kFirstNodeInode >= nodes.size()) {
            return nullptr;
        }
        return &nodes[inode - kFirstNodeInode];
    }

    // The size stays 0. That does not cut reads short, because Open sets direct_io and the kernel
    // then passes reads on whatever the size.
    static struct stat Attributes(fuse_ino_t inode) {
        struct stat attributes {};
        attributes.st_ino = inode;
        attributes.st_mode = inode == FUSE_ROOT_ID ? (S_IFDIR | 0755) : (S_IFREG | 0644);
        attributes.st_nlink = 1;
        attributes.st_uid = ::getuid();
        attributes.st_gid = ::getgid();
        return attributes;
    }

    // Replies to blocked reads with what the queue holds, or with err when given.
    void Wake(Client& client, int err = 0) {
        // Answers the oldest read first. Without err it stops when either the reads or the events
        // run out; with err it answers all the waiting reads and leaves the queue alone.
        while (!client.blockedReads.empty() && (err != 0 || !client.queue.empty())) {
            fuse_req_t request = client.blockedReads.front();
            client.blockedReads.erase(client.blockedReads.begin());
            if (err != 0) {
                fuse_reply_err(request, err);
            } else {
                // A blocked read gets one event even if it asked for more, and the rest wait for
                // the next read. One always fits, since Read refuses a smaller buffer before it
                // lets a request wait.
                input_event event = client.queue.front();
                client.queue.pop_front();
                fuse_reply_buf(request, reinterpret_cast<const char*>(&event), sizeof event);
            }
        }
    }

    void Deliver(std::size_t node, const std::vector<input_event>& events, bool dropped) {
        for (auto& [id, client] : clients) {
            if (client.node != node) {
                continue;
            }
            // Acts like an overrun buffer: what was unread is thrown away and SYN_DROPPED takes
            // its place, so the reader has to fetch the current state by ioctl.
            if (dropped) {
                client.queue.clear();
                client.queue.push_back(Stamped(EV_SYN, SYN_DROPPED, 0));
            } else {
                client.queue.insert(client.queue.end(), events.begin(), events.end());
            }
            Wake(client);
        }
    }

    // The user data is the Server pointer that Mount gave to fuse_session_new.
    static Server& Of(fuse_req_t request) {
        return *static_cast<Server*>(fuse_req_userdata(request));
    }

    static void Lookup(fuse_req_t request, fuse_ino_t parent, const char* name) {
        Server& s = Of(request);
        std::lock_guard lock(s.mutex);
        const std::string text = name;
        if (parent == FUSE_ROOT_ID && text.starts_with("node")) {
            // The digits after the word give the index: node3 is index 3 and inode 5. An unplugged
            // device is reported as a name that does not exist.
            const std::size_t index = std::strtoul(text.c_str() + 4, nullptr, 10);
            if (index < s.nodes.size() && s.nodes[index].plugged) {
                // The zeroed timeouts tell the kernel not to keep the answer, so the next lookup
                // by path asks again and sees an unplugged device as gone.
                fuse_entry_param entry{};
                entry.ino = kFirstNodeInode + index;
                entry.attr = Attributes(entry.ino);
                fuse_reply_entry(request, &entry);
                return;
            }
        }
        fuse_reply_err(request, ENOENT);
    }

    static void GetAttributes(fuse_req_t request, fuse_ino_t inode, fuse_file_info* /*file*/) {
        Server& s = Of(request);
        std::lock_guard lock(s.mutex);
        // An unplugged node still has attributes, because a file open on it may still be asked for
        // them.
        if (inode != FUSE_ROOT_ID && s.NodeOfInode(inode) == nullptr) {
            fuse_reply_err(request, ENOENT);
            return;
        }
        const struct stat attributes = Attributes(inode);
        fuse_reply_attr(request, &attributes, 0);
    }

    static void Open(fuse_req_t request, fuse_ino_t inode, fuse_file_info* file) {
        Server& s = Of(request);
        std::lock_guard lock(s.mutex);
        Node* node = s.NodeOfInode(inode);
        // The kernel can still hold an inode it looked up before the unplugging; such an open gets
        // ENODEV, while an unknown inode gets ENOENT.
        if (node == nullptr || !node->plugged) {
            fuse_reply_err(request, node == nullptr ? ENOENT : ENODEV);
            return;
        }
        // Refused here because the mode bits do not show the lock. It comes before the count, so
        // refused opens are not included in Opens.
        if (node->locked) {
            fuse_reply_err(request, EACCES);
            return;
        }
        ++node->opens;
        Client client;
        client.node = inode - kFirstNodeInode;
        client.nonBlocking = (file->flags & O_NONBLOCK) != 0;
        file->fh = s.nextClient++;
        file->direct_io = 1;  // every read reaches us; nothing is cached
        file->nonseekable = 1;
        s.clients.emplace(file->fh, std::move(client));
        fuse_reply_open(request, file);
    }

    static void Release(fuse_req_t request, fuse_ino_t /*inode*/, fuse_file_info* file) {
        Server& s = Of(request);
        std::lock_guard lock(s.mutex);
        // Reads still waiting on this file are answered before the client is erased; the list goes
        // with it, and they would otherwise never get a reply.
        if (auto found = s.clients.find(file->fh); found != s.clients.end()) {
            s.Wake(found->second, EBADF);
            s.clients.erase(found);
        }
        // An error of 0 is how libfuse is told that the call succeeded.
        fuse_reply_err(request, 0);
    }

    // Runs when a process waiting in a read is interrupted, for example by a signal. If the
    // request is in no list it has already been answered, and a second reply would be wrong, so
    // nothing is sent.
    static void Interrupted(fuse_req_t request, void* data) {
        Server& s = *static_cast<Server*>(data);
        std::lock_guard lock(s.mutex);
        for (auto& [id, client] : s.clients) {
            auto found = std::find(client.blockedReads.begin(), client.blockedReads.end(), request);
            if (found != client.blockedReads.end()) {
                client.blockedReads.erase(found);
                fuse_reply_err(request, EINTR);
                return;
            }
        }
    }

    static void Read(fuse_req_t request, fuse_ino_t /*inode*/, size_t size, off_t /*offset*/,
                     fuse_file_info* file) {
        Server& s = Of(request);
        std::lock_guard lock(s.mutex);
        auto found = s.clients.find(file->fh);
        if (found == s.clients.end()) {
            fuse_reply_err(request, EBADF);
            return;
        }
        Client& client = found->second;
        // Checked before the queue, so events still unread when the device is unplugged are not
        // handed out any more.
        if (!s.nodes[client.node].plugged) {
            fuse_reply_err(request, ENODEV);
            return;
        }
        if (size < sizeof(input_event)) {
            fuse_reply_err(request, EINVAL);
            return;
        }
        if (client.queue.empty()) {
            // Looks at the flags from the open and at those sent with this read, so a file
            // switched to non-blocking later is respected too.
            if (client.nonBlocking || (file->flags & O_NONBLOCK) != 0) {
                fuse_reply_err(request, EAGAIN);
                return;
            }
            // Must come before the callback is registered: if the interrupt has already happened,
            // the callback runs at once on this thread and has to find the request in the list.
            client.blockedReads.push_back(request);
            fuse_req_interrupt_func(request, &Server::Interrupted, &s);
            return;
        }
        std::vector<input_event> out;
        // Hands over as many whole events as fit. With events of 24 bytes, a read of 100 bytes
        // gets at most 4, and the others stay queued.
        while (!client.queue.empty() && (out.size() + 1) * sizeof(input_event) <= size) {
            out.push_back(client.queue.front());
            client.queue.pop_front();
        }
        fuse_reply_buf(request, reinterpret_cast<const char*>(out.data()),
                       out.size() * sizeof(input_event));
    }

    // Does not send more than the caller has room for. The result becomes the return value of the
    // caller's ioctl.
    static void ReplyBytes(fuse_req_t request, const void* data, std::size_t length,
                           std::size_t room, int result) {
        fuse_reply_ioctl(request, result, data, std::min(length, room));
    }

    static void ReplyText(fuse_req_t request, const std::string& text, std::size_t room) {
        if (text.empty()) {
            fuse_reply_err(request, ENOENT);
            return;
        }
        // Counts the terminating zero, so a name of three letters returns 4. When the room is
        // smaller the text is cut and may lack the zero.
        const std::size_t length = std::min(text.size() + 1, room);
        ReplyBytes(request, text.c_str(), length, room, static_cast<int>(length));
    }

    // Commands of fixed size are compared whole. The others carry the caller's buffer length
    // inside the command, so they are recognised further down by number and direction. The
    // argument room is the space for the answer.
    static void Ioctl(fuse_req_t request, fuse_ino_t /*inode*/, unsigned int command,
                      void* /*argument*/, fuse_file_info* file, unsigned /*flags*/,
                      const void* /*input*/, size_t /*inputSize*/, size_t room) {
        Server& s = Of(request);
        std::lock_guard lock(s.mutex);
        auto found = s.clients.find(file->fh);
        if (found == s.clients.end()) {
            fuse_reply_err(request, EBADF);
            return;
        }
        const Node& node = s.nodes[found->second.node];
        if (!node.plugged) {
            fuse_reply_err(request, ENODEV);
            return;
        }
        const EvdevCapabilities& d = node.device;
        if (_IOC_TYPE(command) != 'E') {
            fuse_reply_err(request, ENOTTY);
            return;
        }
        if (command == EVIOCGRAB) {
            fuse_reply_err(request, EFAULT);
            return;
        }
        if (command == EVIOCGVERSION) {
            const int version = EV_VERSION;
            ReplyBytes(request, &version, sizeof version, room, 0);
            return;
        }
        if (command == EVIOCGID) {
            input_id id{d.bustype, d.vendor, d.product, d.version};
            ReplyBytes(request, &id, sizeof id, room, 0);
            return;
        }
        // Acknowledged for whichever clock is asked; the events keep their CLOCK_REALTIME stamps.
        if (command == EVIOCSCLOCKID) {
            fuse_reply_ioctl(request, 0, nullptr, 0);
            return;
        }
        const unsigned number = _IOC_NR(command);
        const bool reading = _IOC_DIR(command) == _IOC_READ;
        std::vector<unsigned char> bytes;
        // The length 0 in the macro does not matter here, since just the number part of the
        // command is compared.
        if (reading && number == _IOC_NR(EVIOCGNAME(0))) {
            ReplyText(request, d.name, room);
            return;
        }
        if (reading && number == _IOC_NR(EVIOCGPHYS(0))) {
            ReplyText(request, d.physical, room);
            return;
        }
        if (reading && number == _IOC_NR(EVIOCGUNIQ(0))) {
            ReplyText(request, d.unique, room);
            return;
        }
        if (reading && number == _IOC_NR(EVIOCGPROP(0))) {
            bytes = BitBytes(d.properties);
        } else if (reading && number == _IOC_NR(EVIOCGKEY(0))) {
            bytes = BitBytes(node.pressed);
        } else if (reading && (number == _IOC_NR(EVIOCGLED(0)) || number == _IOC_NR(EVIOCGSND(0)) ||
                               number == _IOC_NR(EVIOCGSW(0)))) {
            // Lights, sounds and switches are reported as all off.
            bytes.assign(8, 0);
        } else if (reading && number >= _IOC_NR(EVIOCGBIT(0, 0)) &&
                   number < _IOC_NR(EVIOCGBIT(EV_MAX, 0)) + 1) {
            // Each event type has its own command number, counted from that of type 0. Type 0 asks
            // which types the device has at all.
            const unsigned type = number - _IOC_NR(EVIOCGBIT(0, 0));
            if (type == 0) {
                std::bitset<EV_CNT> types;
                types.set(EV_SYN);
                // A type is announced when the device has at least one code of it, so these bits
                // agree with the masks returned below.
                types.set(EV_KEY, d.keys.any());
                types.set(EV_REL, d.relative.any());
                types.set(EV_ABS, d.absolute.any());
                bytes = BitBytes(types);
            } else if (type == EV_KEY) {
                bytes = BitBytes(d.keys);
            } else if (type == EV_REL) {
                bytes = BitBytes(d.relative);
            } else if (type == EV_ABS) {
                bytes = BitBytes(d.absolute);
            } else {
                // Other types are answered with an empty mask of the caller's size instead of an
                // error.
                bytes.assign(room, 0);
            }
        } else if (reading && number >= _IOC_NR(EVIOCGABS(0)) &&
                   number < _IOC_NR(EVIOCGABS(0)) + ABS_CNT) {
            // Axis commands are numbered by axis code in the same way; an axis the device does not
            // have gives EINVAL.
            const unsigned code = number - _IOC_NR(EVIOCGABS(0));
            if (!d.absolute.test(code)) {
                fuse_reply_err(request, EINVAL);
                return;
            }
            const AbsoluteAxisInfo& a = d.absoluteInfo[code];
            const input_absinfo info{a.value, a.minimum, a.maximum, a.fuzz, a.flat, a.resolution};
            ReplyBytes(request, &info, sizeof info, room, 0);
            return;
        } else {
            fuse_reply_err(request, EINVAL);
            return;
        }
        // Fills the caller's whole buffer: a mask of 4 bytes asked for with room for 8 is followed
        // by 4 zero bytes, and a longer one is cut to the room. The ioctl returns the room.
        bytes.resize(std::max(bytes.size(), room), 0);
        ReplyBytes(request, bytes.data(), room, room, static_cast<int>(room));
    }
};

// Returns null with the reason in why when FUSE cannot be used here, so the caller can decide what
// to do without it.
std::unique_ptr<EmulatedInput> EmulatedInput::Mount(const std::string& folder, std::string& why) {
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
        why = std::string("/dev/fuse is not usable here: ") + std::strerror(errno);
        return nullptr;
    }
    auto server = std::make_unique<Server>();
    server->mountFolder = folder + "/mount";
    server->linkFolder = folder + "/input";
    std::error_code error;
    std::filesystem::create_directories(server->mountFolder, error);
    std::filesystem::create_directories(server->linkFolder, error);
    server->stop = UniqueFd(::eventfd(0, EFD_CLOEXEC));

    static fuse_lowlevel_ops operations = [] {
        fuse_lowlevel_ops o{};
        o.lookup = &Server::Lookup;
        o.getattr = &Server::GetAttributes;
        o.open = &Server::Open;
        o.release = &Server::Release;
        o.read = &Server::Read;
        o.ioctl = &Server::Ioctl;
        return o;
    }();
    // libfuse expects a program name as the first argument, in writable memory.
    char program[] = "emulated-input";
    char* argv[] = {program, nullptr};
    fuse_args args = FUSE_ARGS_INIT(1, argv);
    server->session = fuse_session_new(&args, &operations, sizeof operations, server.get());
    fuse_opt_free_args(&args);
    if (server->session == nullptr) {
        why = "cannot start a FUSE session";
        return nullptr;
    }
    if (fuse_session_mount(server->session, server->mountFolder.c_str()) != 0) {
        fuse_session_destroy(server->session);
        // Cleared because the Server destructor would otherwise unmount and destroy the same
        // session a second time.
        server->session = nullptr;
        why = "cannot mount a FUSE file system here (no permission to mount?)";
        return nullptr;
    }
    // The thread gets the plain pointer because the owning one is moved on the next lines. The
    // object itself does not move, and its destructor joins the thread before the members go.
    Server* running = server.get();
    server->loop = std::thread([running] { running->Run(); });
    return std::unique_ptr<EmulatedInput>(new EmulatedInput(std::move(server)));
}

EmulatedInput::EmulatedInput(std::unique_ptr<Server> running) : server(std::move(running)) {}
// Defined here because deleting the Server needs its full definition, which is in this file.
EmulatedInput::~EmulatedInput() = default;

const std::string& EmulatedInput::InputFolder() const {
    return server->linkFolder;
}

int EmulatedInput::Plug(const EvdevCapabilities& device, Access access) {
    std::lock_guard lock(server->mutex);
    int link = 0;
    // Picks the lowest number that no plugged device uses. With event0 and event1 present and the
    // first unplugged, the next device gets index 2 but the link event0.
    while (std::any_of(server->nodes.begin(), server->nodes.end(),
                       [&](const Node& n) { return n.plugged && n.link == link; })) {
        ++link;
    }
    Node node;
    node.device = device;
    node.locked = access == Access::Locked;
    node.link = link;
    server->nodes.push_back(node);
    const int index = static_cast<int>(server->nodes.size() - 1);
    const std::string target = server->mountFolder + "/node" + std::to_string(index);
    // Made under another name and renamed, so the link appears complete in one step.
    const std::string temporary = server->linkFolder + "/.new";
    ::unlink(temporary.c_str());
    // LinkOf takes the mutex again, which works because it is recursive. Creating and renaming the
    // link does not enter the mount, so the loop thread is not needed while the lock is held.
    if (::symlink(target.c_str(), temporary.c_str()) != 0 ||
        ::rename(temporary.c_str(), LinkOf(index).c_str()) != 0) {
        ADD_FAILURE_AT(__FILE__, __LINE__) << "cannot link " << LinkOf(index);
    }
    return index;
}

// The number stays with an unplugged device, and a newer one may have taken it over by then. An
// index out of range throws.
std::string EmulatedInput::LinkOf(int device) const {
    std::lock_guard lock(server->mutex);
    return server->linkFolder + "/event" + std::to_string(server->nodes.at(device).link);
}

void EmulatedInput::Emit(int device, const std::vector<InputEvent>& events) {
    std::lock_guard lock(server->mutex);
    Node& node = server->nodes.at(device);
    std::vector<input_event> stamped;
    for (const InputEvent& e : events) {
        if (e.type == EV_KEY && e.code < KEY_CNT) {
            // Any non-zero value counts as held, so the repeat value 2 does not release a key.
            node.pressed[e.code] = e.value != 0;
        } else if (e.type == EV_ABS && e.code < ABS_CNT) {
            node.device.absoluteInfo[e.code].value = e.value;
        }
        stamped.push_back(Stamped(e.type, e.code, e.value));
    }
    // Closes the group of events, as a device does after each report; an empty list sends just
    // this one.
    stamped.push_back(Stamped(EV_SYN, SYN_REPORT, 0));
    // The state was updated above under the same lock, so an ioctl made after reading these events
    // agrees with them.
    server->Deliver(static_cast<std::size_t>(device), stamped, false);
}

// Changes keys and axes as Emit does, but the events themselves are not delivered. The reader gets
// the marker from Deliver and can learn the new values just by asking for the state.
void EmulatedInput::EmitDropped(int device, const std::vector<InputEvent>& events) {
    std::lock_guard lock(server->mutex);
    Node& node = server->nodes.at(device);
    for (const InputEvent& e : events) {
        if (e.type == EV_KEY && e.code < KEY_CNT) {
            node.pressed[e.code] = e.value != 0;
        } else if (e.type == EV_ABS && e.code < ABS_CNT) {
            node.device.absoluteInfo[e.code].value = e.value;
        }
    }
    server->Deliver(static_cast<std::size_t>(device), {}, true);
}

void EmulatedInput::Unplug(int device) {
    std::lock_guard lock(server->mutex);
    const std::string link = LinkOf(device);
    // Set before the waiting reads are woken. Files already open stay as clients until they are
    // closed, and their later reads and ioctls get ENODEV too.
    server->nodes.at(device).plugged = false;
    for (auto& [id, client] : server->clients) {
        if (client.node == static_cast<std::size_t>(device)) {
            server->Wake(client, ENODEV);
        }
    }
    ::unlink(link.c_str());
}

void EmulatedInput::Permit(int device) {
    std::lock_guard lock(server->mutex);
    // Unlocked before the link is touched, so a program that reacts to the touch and retries finds
    // the device open to it.
    server->nodes.at(device).locked = false;
    // The times are set on the link itself. Following it would send a request into the mount,
    // whose handlers wait for the mutex held here, and neither side could go on.
    const timespec now[2] = {{0, UTIME_NOW}, {0, UTIME_NOW}};
    ::utimensat(AT_FDCWD, LinkOf(device).c_str(), now, AT_SYMLINK_NOFOLLOW);
}

int EmulatedInput::Opens(int device) const {
    std::lock_guard lock(server->mutex);
    return server->nodes.at(device).opens;
}

// Lets a test find out that a reader is really waiting before it emits, unplugs or interrupts.
std::size_t EmulatedInput::BlockedReads() const {
    std::lock_guard lock(server->mutex);
    std::size_t count = 0;
    for (const auto& [id, client] : server->clients) {
        count += client.blockedReads.size();
    }
    return count;
}

}  // namespace joystick
