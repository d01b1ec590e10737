#pragma once
// Accelerator tables as C++ tables beside a module's other resources:
//
//     inline constexpr ACCEL frameKeys[] = {{FCONTROL | FVIRTKEY, 'N', ID_FILE_NEW}};
//     inline constexpr AcceleratorTable frameAccelerators = rc::Accelerators(128, frameKeys);
//     ... RegisterAcceleratorTable(&module, &frameAccelerators);
//
// A frame that loads the table turns each key into WM_COMMAND with the table's command.

#include <cstddef>

#include "platform/base/WinTypes.h"

struct ResourceModule;

inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;

struct ACCEL {
    BYTE fVirt;
    WORD key;  // a virtual key code; letters as upper-case characters
    WORD cmd;
};

struct AcceleratorTable {
    UINT id;
    const ACCEL* entries;
    std::size_t count;
};

namespace rc {
template <std::size_t N>
constexpr AcceleratorTable Accelerators(UINT id, const ACCEL (&entries)[N]) {
    return {id, entries, N};
}
}  // namespace rc

// Not owned; both must outlive every lookup.
void RegisterAcceleratorTable(const ResourceModule* module, const AcceleratorTable* table);
void UnregisterAcceleratorTables(const ResourceModule* module);
// The table with the number of the module (the current one when null); null if none.
const AcceleratorTable* FindAcceleratorTable(UINT id, const ResourceModule* module = nullptr);
