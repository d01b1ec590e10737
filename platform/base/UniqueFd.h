/*
 * Moving hands the descriptor over and leaves -1 in the source, so one owner closes it.
 */
#pragma once
// Owns a file descriptor and closes it.

#include <unistd.h>

#include <utility>

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int owned) : fd(owned) {}
    ~UniqueFd() { Reset(); }
    UniqueFd(UniqueFd&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        // Without this test a self-move would close the descriptor and keep -1.
        if (this != &other) {
            Reset();
            fd = std::exchange(other.fd, -1);
        }
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int Get() const { return fd; }
    bool Valid() const { return fd >= 0; }
    void Reset() {
        if (fd >= 0) {
            ::close(fd);
            // Makes a repeated Reset, or the destructor after it, do nothing.
            fd = -1;
        }
    }

private:
    int fd = -1;
};
