#pragma once
// Evdev nodes served through FUSE, so the driver's real I/O (open, libevdev's ioctls, reads,
// resynchronisation, unplugging) runs where there is no /dev/input. The nodes live in a FUSE
// mount; a plain folder of `eventN` symlinks into it is the input folder the driver watches,
// since inotify sees those links come and go but not files the daemon itself adds.
//
// Each open file has its own event queue, as each evdev client has. An unplugged node answers
// ENODEV to reads and ioctls; a node plugged as Locked answers EACCES to opens until Permit.
// EVIOCGRAB fails with EFAULT (FUSE cannot pass its argument by value).

#include <memory>
#include <string>
#include <vector>

#include "platform/joystick/EvdevCapabilities.h"

namespace joystick {

class EmulatedInput {
public:
    enum class Access { Open, Locked };

    // Mounts below `folder` (which must exist); null with the reason in why when FUSE is not
    // available here.
    static std::unique_ptr<EmulatedInput> Mount(const std::string& folder, std::string& why);
    ~EmulatedInput();
    EmulatedInput(const EmulatedInput&) = delete;
    EmulatedInput& operator=(const EmulatedInput&) = delete;

    // The folder of eventN links: the driver's input folder.
    const std::string& InputFolder() const;

    // Plugs a device in on the lowest free eventN, as the kernel numbers them; its handle.
    int Plug(const EvdevCapabilities& device, Access access = Access::Open);
    // Where the device's link is ("<input folder>/event0").
    std::string LinkOf(int device) const;
    // The events reach every open file, with a SYN_REPORT after them.
    void Emit(int device, const std::vector<InputEvent>& events);
    // The events change the device's state, but the open files' queues overflow: they hold
    // only SYN_DROPPED, and their readers must ask for the state.
    void EmitDropped(int device, const std::vector<InputEvent>& events);
    void Unplug(int device);
    // Opens succeed from now on; the link's attributes change, as when udev sets permissions.
    void Permit(int device);
    // How often the device's node was opened successfully.
    int Opens(int device) const;
    // Reads that wait for events in blocking files.
    std::size_t BlockedReads() const;

private:
    class Server;
    explicit EmulatedInput(std::unique_ptr<Server> running);

    std::unique_ptr<Server> server;
};

}  // namespace joystick
