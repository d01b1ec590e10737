/*
 * Keeps one simulated joystick in a 256-byte file that several processes map, as a short header
 * followed by a payload of 32-bit words. Encode and Decode turn a DeviceState into that payload
 * and back, so both must walk the words in the same order. Publish brackets the payload write
 * between an odd and an even sequence count, by which Read tells a whole copy from a torn one.
 * Update and RetireOpen change a live record under its file lock; Create fills a temporary file
 * first and renames it into place. Once set, the retired word is not cleared, so holders must open
 * the path again.
 */
#include "platform/joystick/SimulatedDeviceFile.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <utility>

#include "platform/base/RuntimeFolder.h"

namespace joystick {
namespace {

// Record layout, 32-bit words in host order.
constexpr std::uint32_t kMagic = 0x534A4342;  // "BCJS"
constexpr std::uint32_t kVersion = 1;
enum Word : std::size_t { kMagicWord, kVersionWord, kSequenceWord, kRetiredWord, kPayloadWord };
constexpr std::size_t kNameWords = kDeviceNameSize / 4;
// plugged, ids, axis mask, hat, pov, button count, buttons, then min/max/value of six axes,
// then the name.
constexpr std::size_t kPayloadWords = 7 + 3 * kAxisCount + kNameWords;
// kPayloadWord is both the index of the first payload word and the header length, 4. With six axes
// the record takes 4 + 7 + 18 = 29 words plus the name.
constexpr std::size_t kRecordWords = kPayloadWord + kPayloadWords;
constexpr std::size_t kFileSize = 256;
static_assert(kRecordWords * 4 <= kFileSize);
// Lock-free tries before a reader waits on the writers' lock instead.
constexpr int kOptimisticReads = 64;

using Payload = std::array<std::uint32_t, kPayloadWords>;

Payload Encode(const DeviceState& state) {
    Payload p{};
    std::size_t i = 0;
    p[i++] = state.plugged ? 1 : 0;
    // Vendor goes in the low half and product in the high half: 0x1234 and 0x5678 are stored as
    // 0x56781234.
    p[i++] = state.vendor | static_cast<std::uint32_t>(state.product) << 16;
    std::uint32_t mask = 0;
    for (int a = 0; a < kAxisCount; ++a) {
        // One bit per axis: with axes 0, 1 and 3 present the mask is 1 + 2 + 8 = 11.
        mask |= state.axes[a].present ? 1u << a : 0;
    }
    p[i++] = mask;
    p[i++] = state.hasHat ? 1 : 0;
    p[i++] = state.pov;
    p[i++] = state.buttonCount;
    p[i++] = state.buttons;
    for (const AxisState& axis : state.axes) {
        p[i++] = static_cast<std::uint32_t>(axis.minimum);
        p[i++] = static_cast<std::uint32_t>(axis.maximum);
        p[i++] = static_cast<std::uint32_t>(axis.value);
    }
    std::memcpy(&p[i], state.name.data(), kDeviceNameSize);
    return p;
}

void Decode(const Payload& p, DeviceState& state) {
    std::size_t i = 0;
    state.plugged = p[i++] != 0;
    state.vendor = static_cast<std::uint16_t>(p[i] & 0xFFFF);
    // The index moves on only here because both ids share one word.
    state.product = static_cast<std::uint16_t>(p[i++] >> 16);
    const std::uint32_t mask = p[i++];
    state.hasHat = p[i++] != 0;
    state.pov = p[i++];
    state.buttonCount = p[i++];
    state.buttons = p[i++];
    for (int a = 0; a < kAxisCount; ++a) {
        AxisState& axis = state.axes[a];
        axis.present = (mask & 1u << a) != 0;
        axis.minimum = static_cast<std::int32_t>(p[i++]);
        axis.maximum = static_cast<std::int32_t>(p[i++]);
        axis.value = static_cast<std::int32_t>(p[i++]);
    }
    std::memcpy(state.name.data(), &p[i], kDeviceNameSize);
    // The name comes from a file another process wrote, so its last byte is forced to a terminator
    // whatever was stored.
    state.name.back() = '\0';
}

// Words of the shared record are only ever touched atomically; readers map it read-only,
// and a relaxed 32-bit load never writes.
std::uint32_t Load(const std::uint32_t* words, std::size_t index,
                   std::memory_order order = std::memory_order_relaxed) {
    return std::atomic_ref<std::uint32_t>(const_cast<std::uint32_t*>(words)[index]).load(order);
}

void Store(std::uint32_t* words, std::size_t index, std::uint32_t value,
           std::memory_order order = std::memory_order_relaxed) {
    std::atomic_ref<std::uint32_t>(words[index]).store(value, order);
}

// Holds an flock for the length of a scope, waiting until it is granted. The lock belongs to the
// open file rather than the process, so two separate opens of a record exclude each other even
// within one process.
class FileLock {
public:
    explicit FileLock(int lockedFd, int operation = LOCK_EX)
        : fd(lockedFd), locked(::flock(lockedFd, operation) == 0) {}
    ~FileLock() {
        if (locked) {
            ::flock(fd, LOCK_UN);
        }
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd;
    bool locked;
};

std::uint32_t* MapRecord(int fd, SimulatedDeviceFile::Access access) {
    const int protection =
        access == SimulatedDeviceFile::Access::Write ? PROT_READ | PROT_WRITE : PROT_READ;
    // MAP_SHARED is what makes stores reach the other processes. A failed mmap gives MAP_FAILED,
    // which is not null, so it is turned into nullptr for the callers.
    void* address = ::mmap(nullptr, kFileSize, protection, MAP_SHARED, fd, 0);
    return address == MAP_FAILED ? nullptr : static_cast<std::uint32_t*>(address);
}

// Two writers must not run this on one record at once: Update holds the lock, and Create works on
// a file not yet renamed into place. A count of 4 goes to 5 during the write and 6 after it; a
// count left at 5 stays 5 and then becomes 6, so it ends even either way.
void Publish(std::uint32_t* words, const Payload& payload) {
    // An odd count marks an update in progress; a writer that died mid-update left one.
    // Release stores keep every payload word behind the odd count (no fences: ThreadSanitizer
    // does not model them).
    const std::uint32_t start = Load(words, kSequenceWord) | 1u;
    Store(words, kSequenceWord, start);
    for (std::size_t i = 0; i < kPayloadWords; ++i) {
        Store(words, kPayloadWord + i, payload[i], std::memory_order_release);
    }
    // The even count goes out last and with release order, so a reader that sees it through an
    // acquire load also sees the payload words stored before it.
    Store(words, kSequenceWord, start + 1, std::memory_order_release);
}

void RetireOpen(int fd) {
    struct stat info {};
    // Checked before mapping, since touching a mapped page that lies wholly past the end of the
    // file raises SIGBUS.
    if (::fstat(fd, &info) != 0 || static_cast<std::size_t>(info.st_size) < kFileSize) {
        return;
    }
    std::uint32_t* words = MapRecord(fd, SimulatedDeviceFile::Access::Write);
    if (words == nullptr) {
        return;
    }
    {
        // Update checks the retired word and publishes under this same lock, so the mark cannot
        // land between its check and its write.
        FileLock lock(fd);
        Store(words, kRetiredWord, 1, std::memory_order_release);
    }
    ::munmap(words, kFileSize);
}

}  // namespace

std::string SimulatedDeviceFile::DefaultFolder() {
    return RuntimeFolder("sim");
}

std::string SimulatedDeviceFile::PathOf(const std::string& folder, UINT id) {
    return folder + "/" + std::to_string(id);
}

bool SimulatedDeviceFile::Create(const std::string& folder, UINT id, const DeviceState& state) {
    // An empty folder would make PathOf yield a path in the root directory, such as "/3".
    if (folder.empty()) {
        return false;
    }
    const std::string path = PathOf(folder, id);
    // The process id keeps two processes creating the same device apart, and staying in the same
    // folder lets rename replace the target in one step.
    const std::string temp = folder + "/." + std::to_string(id) + "." + std::to_string(::getpid());
    {
        // O_TRUNC drops whatever an earlier file of this name held, and ftruncate then extends it
        // with zeros. The sequence and retired words therefore start at 0, and the first Publish
        // leaves the count at 2.
        UniqueFd fd(::open(temp.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
        if (!fd.Valid() || ::ftruncate(fd.Get(), kFileSize) != 0) {
            ::unlink(temp.c_str());
            return false;
        }
        std::uint32_t* words = MapRecord(fd.Get(), Access::Write);
        if (words == nullptr) {
            ::unlink(temp.c_str());
            return false;
        }
        Store(words, kMagicWord, kMagic);
        Store(words, kVersionWord, kVersion);
        Publish(words, Encode(state));
        ::munmap(words, kFileSize);
    }
    // Keep the old record open across the rename so that it is retired only once the new one
    // is in place: a reader that notices never finds the path empty.
    UniqueFd old(::open(path.c_str(), O_RDWR | O_CLOEXEC));
    // If the rename fails, the old record has not been retired and stays in use.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    if (old.Valid()) {
        RetireOpen(old.Get());
    }
    return true;
}

// Retires before unlinking. A reader that reopens the path between the two steps finds the retired
// record again, and SimulatedDevices::Read answers None after its second try.
bool SimulatedDeviceFile::Remove(const std::string& folder, UINT id) {
    const std::string path = PathOf(folder, id);
    UniqueFd fd(::open(path.c_str(), O_RDWR | O_CLOEXEC));
    if (!fd.Valid()) {
        return false;
    }
    RetireOpen(fd.Get());
    return ::unlink(path.c_str()) == 0;
}

std::optional<SimulatedDeviceFile> SimulatedDeviceFile::Open(const std::string& folder, UINT id,
                                                             Access access) {
    if (folder.empty()) {
        return std::nullopt;
    }
    // A shared mapping with PROT_WRITE needs a descriptor opened for reading and writing.
    const int mode = access == Access::Write ? O_RDWR : O_RDONLY;
    UniqueFd fd(::open(PathOf(folder, id).c_str(), mode | O_CLOEXEC));
    struct stat info {};
    if (!fd.Valid() || ::fstat(fd.Get(), &info) != 0 ||
        static_cast<std::size_t>(info.st_size) < kFileSize) {
        return std::nullopt;
    }
    std::uint32_t* words = MapRecord(fd.Get(), access);
    if (words == nullptr) {
        return std::nullopt;
    }
    // No object owns the mapping yet, so a mismatch has to unmap it by hand.
    if (Load(words, kMagicWord) != kMagic || Load(words, kVersionWord) != kVersion) {
        ::munmap(words, kFileSize);
        return std::nullopt;
    }
    // The descriptor is kept with the mapping because Read's fallback and Update lock through it.
    return SimulatedDeviceFile(std::move(fd), words);
}

SimulatedDeviceFile::SimulatedDeviceFile(UniqueFd recordFd, std::uint32_t* record)
    : fd(std::move(recordFd)), words(record) {}

// The source is left with null words, so its destructor does not unmap the record a second time.
SimulatedDeviceFile::SimulatedDeviceFile(SimulatedDeviceFile&& other) noexcept
    : fd(std::move(other.fd)), words(std::exchange(other.words, nullptr)) {}

SimulatedDeviceFile& SimulatedDeviceFile::operator=(SimulatedDeviceFile&& other) noexcept {
    if (this != &other) {
        // The mapping held so far has to go before words is overwritten, or it would leak.
        Unmap();
        fd = std::move(other.fd);
        words = std::exchange(other.words, nullptr);
    }
    return *this;
}

SimulatedDeviceFile::~SimulatedDeviceFile() {
    Unmap();
}

void SimulatedDeviceFile::Unmap() {
    if (words != nullptr) {
        ::munmap(words, kFileSize);
        words = nullptr;
    }
}

// Reads through words without a null check, so it must not be called on a moved-from object; the
// same holds for Read and Update.
bool SimulatedDeviceFile::Retired() const {
    return Load(words, kRetiredWord, std::memory_order_acquire) != 0;
}

// Copies into a local payload and decodes only after the copy is accepted, so state is left
// untouched when this returns false.
bool SimulatedDeviceFile::Read(DeviceState& state) const {
    Payload payload;
    const auto copy = [&](std::memory_order order) {
        for (std::size_t i = 0; i < kPayloadWords; ++i) {
            payload[i] = Load(words, kPayloadWord + i, order);
        }
    };
    for (int attempt = 0; attempt < kOptimisticReads; ++attempt) {
        if (Retired()) {
            return false;
        }
        const std::uint32_t before = Load(words, kSequenceWord, std::memory_order_acquire);
        if ((before & 1u) == 0) {
            // Acquire loads keep the second look at the count behind every payload word.
            copy(std::memory_order_acquire);
            // If the count was 6 and a writer took it to 7 or 8 during the copy, the values differ
            // and the copy is dropped.
            if (Load(words, kSequenceWord) == before) {
                Decode(payload, state);
                return true;
            }
        }
        ::sched_yield();  // let the writer finish
    }
    // Writers keep coming (or one died mid-update): wait until none is writing.
    FileLock lock(fd.Get(), LOCK_SH);
    // The record may have been retired while this call waited for the lock.
    if (Retired()) {
        return false;
    }
    // Update cannot publish while the shared lock is held. The count is not consulted, because a
    // writer that died leaves it odd until the next Publish.
    copy(std::memory_order_relaxed);
    Decode(payload, state);
    return true;
}

// Holds the lock from the first load to the last store, so changes from two writers follow one
// another instead of one overwriting the other.
bool SimulatedDeviceFile::Update(const std::function<void(DeviceState&)>& change) {
    FileLock lock(fd.Get());
    if (Retired()) {
        return false;
    }
    Payload payload;
    for (std::size_t i = 0; i < kPayloadWords; ++i) {
        payload[i] = Load(words, kPayloadWord + i);
    }
    DeviceState state;
    Decode(payload, state);
    // The count is still even here, so readers go on without waiting while change runs; other
    // writers wait for it to finish.
    change(state);
    Publish(words, Encode(state));
    return true;
}

}  // namespace joystick
