/*
 * Prints each fault to standard error first, then passes the same message to the reporter, if one
 * is installed.
 */
#include "platform/base/Fault.h"

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace {
std::atomic<FaultReporter> installed{nullptr};
}  // namespace

FaultReporter SetFaultReporter(FaultReporter reporter) {
    return installed.exchange(reporter);
}

void ReportFault(const char* where, const char* what) {
    const std::string message = std::string("An unexpected error stopped ") + where + ": " + what;
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, message.c_str());
    // One load serves both test and call, so a concurrent exchange cannot put null between them.
    if (const FaultReporter reporter = installed.load()) {
        reporter(message);
    }
}
