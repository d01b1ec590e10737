#pragma once
// One announcement as it travels between processes: a datagram to each subscription's socket
// in the runtime folder's "bus" folder.

#include <cstdint>
#include <string>

inline constexpr std::uint32_t kBroadcastMagic = 0x42434D31;  // "BCM1"

struct BroadcastDatagram {
    std::uint32_t magic = kBroadcastMagic;
    std::uint32_t message = 0;
    std::uint64_t wParam = 0;
    std::int64_t lParam = 0;
};
static_assert(sizeof(BroadcastDatagram) == 24);

inline constexpr const char* kBusFolder = "bus";
inline constexpr const char* kBusSocketSuffix = ".sock";
