#pragma once
// A simulated joystick shared between processes: the file sim/<id> in the runtime folder, a
// small fixed binary record that every process using it maps. Writers take an exclusive file
// lock and publish through a sequence counter, so readers copy a consistent snapshot without
// locking or system calls. Replacing or removing a device marks the old record retired, so a
// process holding the old mapping notices and looks the path up again.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/base/UniqueFd.h"
#include "platform/base/WinTypes.h"
#include "platform/joystick/DeviceState.h"

namespace joystick {

class SimulatedDeviceFile {
public:
    enum class Access { Read, Write };

    // The folder that holds the records (RuntimeFolder()/sim), created when missing.
    static std::string DefaultFolder();
    static std::string PathOf(const std::string& folder, UINT id);

    // Creates the device at id, or replaces the one there; readers see either one whole.
    static bool Create(const std::string& folder, UINT id, const DeviceState& state);
    // False when there was no device at id.
    static bool Remove(const std::string& folder, UINT id);
    // Empty when there is no readable record at id.
    static std::optional<SimulatedDeviceFile> Open(const std::string& folder, UINT id,
                                                   Access access);

    SimulatedDeviceFile(SimulatedDeviceFile&& other) noexcept;
    SimulatedDeviceFile& operator=(SimulatedDeviceFile&& other) noexcept;
    SimulatedDeviceFile(const SimulatedDeviceFile&) = delete;
    SimulatedDeviceFile& operator=(const SimulatedDeviceFile&) = delete;
    ~SimulatedDeviceFile();

    // A consistent copy of the state, without locking unless writers keep interfering. False
    // once the record is retired.
    bool Read(DeviceState& state) const;
    // Applies change to the current state and publishes it (Write access only). False when
    // the record is retired.
    bool Update(const std::function<void(DeviceState&)>& change);
    bool Retired() const;

private:
    SimulatedDeviceFile(UniqueFd recordFd, std::uint32_t* record);
    void Unmap();

    UniqueFd fd;
    std::uint32_t* words = nullptr;  // the mapped record
};

}  // namespace joystick
