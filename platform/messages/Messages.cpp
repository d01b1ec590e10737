/*
 * Turns a window message name into its number, using the shared table and a cache in this process.
 * RegisterWindowMessageA folds the name, then looks in the cache under folder and name, and reads
 * the table file only on a miss.
 */
#include "platform/messages/Messages.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "platform/base/RuntimeFolder.h"
#include "platform/messages/MessageNumberTable.h"

namespace {
std::string Fold(LPCSTR name) {
    std::string folded(name);
    for (char& c : folded) {
        // Only ASCII letters change, whatever the locale; other bytes stay as they are.
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return folded;
}

// Numbers already known to this process, per runtime folder (tests switch folders).
struct KnownNumbers {
    std::mutex mutex;
    std::map<std::pair<std::string, std::string>, UINT> numbers;
};

KnownNumbers& Known() {
    static KnownNumbers known;
    return known;
}
}  // namespace

UINT RegisterWindowMessageA(LPCSTR name) {
    if (name == nullptr || *name == '\0') {
        return 0;
    }
    std::string folded = Fold(name);
    std::string folder = RuntimeFolder();
    if (folder.empty()) {
        // Without a shared table, processes still agree unless two of their names collide.
        return PreferredMessageNumber(folded);
    }
    KnownNumbers& known = Known();
    // Held during the file lookup too, so threads asking for a new name wait for one result.
    std::lock_guard lock(known.mutex);
    auto key = std::make_pair(folder, folded);
    if (auto found = known.numbers.find(key); found != known.numbers.end()) {
        return found->second;
    }
    UINT number = LookUpMessageNumber(folder + "/registered-messages", folded);
    // A failure is not cached, so a later call tries the table again.
    if (number != 0) {
        known.numbers.emplace(std::move(key), number);
    }
    return number;
}
