#pragma once
// Another process of the session for cross-process tests: the messages peer program, started
// with arguments, read line by line from its standard output. Closing its standard input
// (the destructor does) tells it to end.

#include <sys/types.h>

#include <string>
#include <vector>

class PeerProcess {
public:
    explicit PeerProcess(const std::vector<std::string>& arguments);
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    pid_t Pid() const { return pid; }
    // The next line without its newline; empty when none came within 10 seconds.
    std::string ReadLine();
    // Closes its input and waits; the exit status, or -1 when it did not exit normally.
    int Finish();

private:
    pid_t pid = -1;
    int input = -1;
    int output = -1;
    std::string pending;
};
