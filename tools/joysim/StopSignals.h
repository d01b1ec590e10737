#pragma once
// SIGINT and SIGTERM as events to wait for, for the commands that run until interrupted.

#include <cstdint>

namespace joysim {

class StopSignals {
public:
    // Blocks both signals in the calling thread and the threads it starts afterwards.
    StopSignals();
    // True when one arrived within the time (milliseconds; negative waits for ever).
    bool Wait(std::int64_t milliseconds) const;
};

}  // namespace joysim
