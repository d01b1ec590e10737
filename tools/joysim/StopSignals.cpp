/*
 * Turns SIGINT and SIGTERM into something a command can wait for: the constructor blocks them, so
 * they stay pending, and Wait collects one.
 */
#include "tools/joysim/StopSignals.h"

#include <csignal>
#include <ctime>

namespace joysim {
namespace {

sigset_t StopSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

}  // namespace

StopSignals::StopSignals() {
    const sigset_t set = StopSet();
    // Nothing restores the old mask, so the signals stay blocked after the object is gone.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

bool StopSignals::Wait(std::int64_t milliseconds) const {
    const sigset_t set = StopSet();
    if (milliseconds < 0) {
        int signal = 0;
        return sigwait(&set, &signal) == 0;
    }
    // Splits the time into seconds and nanoseconds: 1500 becomes 1 s and 500000000 ns.
    const timespec timeout{static_cast<std::time_t>(milliseconds / 1000),
                           static_cast<long>(milliseconds % 1000) * 1000000L};
    return sigtimedwait(&set, nullptr, &timeout) > 0;
}

}  // namespace joysim
