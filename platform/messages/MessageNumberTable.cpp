/*
 * Assigns each message name a number that the processes sharing the table file agree on.
 * LookUpMessageNumber locks the file, reads it whole and returns the number of a matching line.
 * For a new name it starts at PreferredMessageNumber, steps past taken numbers and appends a line
 * before the lock is released, so two processes cannot pick the same number at once.
 */
#include "platform/messages/MessageNumberTable.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <set>
#include <sstream>

#include "platform/base/UniqueFd.h"

namespace {
// 0xFFFF - 0xC000 + 1 is 0x4000, or 16384 numbers.
constexpr UINT kNumberCount = kLastRegisteredMessage - kFirstRegisteredMessage + 1;

// Names may hold any byte; in the file they are one word of printable characters.
std::string Encode(const std::string& name) {
    std::string out;
    for (unsigned char c : name) {
        // The percent sign is escaped too, so different names never encode alike: a space becomes
        // %20, while a literal %20 becomes %2520.
        if (c <= ' ' || c >= 0x7F || c == '%') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool ReadAll(int fd, std::string& text) {
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            return true;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Holds an exclusive flock for its scope, waiting as long as another holder has it. The descriptor
// stays the caller's and must outlive this object.
class FileLock {
public:
    explicit FileLock(int locked) : fd(locked) {
        while (::flock(fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                // Marks the lock as not held, so the destructor leaves it alone.
                fd = -1;
                return;
            }
        }
    }
    ~FileLock() {
        if (fd >= 0) {
            ::flock(fd, LOCK_UN);
        }
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool Held() const { return fd >= 0; }

private:
    int fd;
};
}  // namespace

UINT PreferredMessageNumber(const std::string& foldedName) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : foldedName) {
        hash = (hash ^ c) * 16777619u;
    }
    // The remainder keeps the result in range: a hash of 0x4001 leaves 1 and gives 0xC001.
    return kFirstRegisteredMessage + hash % kNumberCount;
}

UINT LookUpMessageNumber(const std::string& path, const std::string& foldedName) {
    UniqueFd file(::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600));
    if (!file.Valid()) {
        return 0;
    }
    FileLock lock(file.Get());
    std::string text;
    if (!lock.Held() || !ReadAll(file.Get(), text)) {
        return 0;
    }
    const std::string word = Encode(foldedName);
    std::set<UINT> taken;
    std::istringstream lines(text);
    std::string line;
    // A line cut short by a crash has no number-name pair and is skipped.
    while (std::getline(lines, line)) {
        unsigned number = 0;
        int nameAt = 0;
        // In "C001 NAME" the number takes four characters and the space one, so the name starts at
        // 5. The %n is not counted in sscanf's result, hence 1.
        if (std::sscanf(line.c_str(), "%4X %n", &number, &nameAt) != 1 || nameAt != 5 ||
            number < kFirstRegisteredMessage || number > kLastRegisteredMessage) {
            continue;
        }
        if (line.compare(static_cast<size_t>(nameAt), std::string::npos, word) == 0) {
            return number;
        }
        taken.insert(number);
    }
    // With no number free, the search below would never end.
    if (taken.size() >= kNumberCount) {
        return 0;
    }
    UINT number = PreferredMessageNumber(foldedName);
    while (taken.contains(number)) {
        // The search wraps around: after 0xFFFF comes 0xC000.
        number = number == kLastRegisteredMessage ? kFirstRegisteredMessage : number + 1;
    }
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%04X ", number);
    std::string entry = prefix + word + "\n";
    // Ends an unfinished last line first, so the new entry does not become part of it.
    if (!text.empty() && text.back() != '\n') {
        entry.insert(entry.begin(), '\n');
    }
    return WriteAll(file.Get(), entry) ? number : 0;
}
