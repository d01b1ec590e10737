#pragma once
// Exception barriers: where the platform calls the system's code back (window procedures,
// posted tasks, timer callbacks), an exception stops at the barrier instead of unwinding
// through the toolkit or the timer thread. Each one is reported once: a line on standard
// error and, once a GUI framework has installed its reporter, a message box.

#include <exception>
#include <string>
#include <utility>

// Installs the reporter that shows a fault to the user (not owned; null for standard error
// only). It may be called on any thread. Returns the previous one.
using FaultReporter = void (*)(const std::string& message);
FaultReporter SetFaultReporter(FaultReporter reporter);

// Reports an exception that reached a barrier; `where` names the callback ("a timer
// callback").
void ReportFault(const char* where, const char* what);

// Runs `call`; false when it threw, after reporting the fault.
template <typename Call>
bool CallGuarded(const char* where, Call&& call) noexcept {
    try {
        std::forward<Call>(call)();
        return true;
    } catch (const std::exception& error) {
        ReportFault(where, error.what());
    } catch (...) {
        ReportFault(where, "an unknown exception");
    }
    return false;
}
