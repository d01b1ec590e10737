/*
 * Implements the Windows registry calls over one store, which the process opens on first use. A
 * call checks its arguments and splits the path, then runs through WithStore, which holds the
 * session's lock. Inside a CTransaction it resolves the handle to a key, checks depth or rights,
 * works on the store and passes the outcome to Finish, whose result the caller gets. Opening and
 * creating keys do this directly; value, enumeration and delete calls share KeyCall.
 * RegTransaction and RegReadTransaction put a caller's function inside one outer transaction,
 * where the same calls can be made again on that thread.
 */
#include "platform/registry/Registry.h"

#include <unistd.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/registry/HandleTable.h"
#include "platform/registry/RegNames.h"
#include "platform/registry/RegistryStore.h"
#include "platform/registry/Store.h"
#include "platform/registry/Transaction.h"

namespace {

// SQLite's limit on one value.
constexpr DWORD MaxValueSize = 1000000000;
// Where HKEY_CLASSES_ROOT lives below the root key. Resolve splits it into two names, so that
// handle stands at depth 2.
constexpr const char* ClassesPath = "SOFTWARE\\Classes";

// State shared by the whole process; the registry functions touch it only with `mutex` held.
struct Session {
    // Recursive because the body of RegTransaction or RegReadTransaction makes registry calls
    // while its thread already holds the lock.
    std::recursive_mutex mutex;
    std::unique_ptr<CStore> store;
    // The process that opened `store`; a different getpid() means this is a forked copy.
    pid_t owner = 0;
    // Abandon leaves the table alone, so a forked child keeps the handles it inherited.
    CHandleTable handles;
    // Passed to Open and also tested on each write, so setting it while the store is open refuses
    // writes from the next call on.
    bool readOnly = false;
    // Inside RegReadTransaction: writes are refused as in a read-only process.
    int snapshots = 0;
    // Kept apart from the store because a store that fails to open is destroyed at once. Later
    // successes do not clear it.
    std::string failure;

    // A forked child must not close the connection its parent still uses; it opens its own.
    void Abandon() {
        // Releasing the pointer skips CStore's destructor; the child gives up that memory for
        // good.
        if (store && owner != getpid()) {
            (void)store.release();
        }
    }
    // Runs before the members are destroyed, so a child that exits without making a registry call
    // does not destroy the inherited store either.
    ~Session() { Abandon(); }
    bool WritesRefused() const { return readOnly || snapshots > 0; }
};

// A function-local static is constructed once even if two threads arrive together, so the mutex
// exists before anyone locks it.
Session& TheSession() {
    static Session session;
    return session;
}

// Runs one registry call with the process's store open and every other call held off.
template <typename Call>
LONG WithStore(Call&& call) {
    Session& session = TheSession();
    std::lock_guard lock(session.mutex);
    try {
        // In a forked child this leaves `store` null, and the block below then opens a new one.
        session.Abandon();
        if (!session.store) {
            auto store = std::make_unique<CStore>();
            const LONG result = store->Open(RegStorePath(), RegBootId(), session.readOnly);
            // The failed store is local and goes away on return, so its message is copied first.
            // `session.store` stays null, and the next call tries to open again.
            if (result != ERROR_SUCCESS) {
                session.failure = store->Failure();
                return result;
            }
            session.store = std::move(store);
            session.owner = getpid();
        }
        const LONG result = call(session, *session.store);
        // Other codes, such as ERROR_FILE_NOT_FOUND, are ordinary answers and leave the recorded
        // failure as it was.
        if (result == ERROR_REGISTRY_IO_FAILED) {
            session.failure = session.store->Failure();
        }
        return result;
    } catch (const std::bad_alloc&) {
        // Exceptions end here as error codes, including those thrown by the body of a transaction.
        // They leave `failure` unchanged.
        return ERROR_OUTOFMEMORY;
    } catch (...) {
        return ERROR_REGISTRY_IO_FAILED;
    }
}

// Splits "A\B\C" into its names; null or "" is the key itself. A trailing backslash is
// tolerated as Windows does; invalid names (RegNames.h) and paths deeper than the registry
// allows are not.
bool SplitPath(LPCSTR subKey, std::vector<std::string_view>& names) {
    // The views in `names` point into `subKey`, so that string must outlive them. After a false
    // return `names` may hold the part already split.
    names.clear();
    if (subKey == nullptr || *subKey == '\0') {
        return true;
    }
    std::string_view path(subKey);
    // A lone "\" stops here too, so the path cannot become empty when its last backslash is cut.
    if (path.front() == '\\') {
        return false;
    }
    // Just one is removed: a path ending in two still yields an empty last name, which
    // KeyNameProblem refuses.
    if (path.back() == '\\') {
        path.remove_suffix(1);
    }
    while (true) {
        const std::size_t slash = path.find('\\');
        const std::string_view name = path.substr(0, slash);
        // The count is tested before the push, so 512 names pass and a 513th is refused.
        if (KeyNameProblem(name) != nullptr || names.size() == MaxKeyDepth) {
            return false;
        }
        names.push_back(name);
        if (slash == std::string_view::npos) {
            return true;
        }
        path.remove_prefix(slash + 1);
    }
}

// Null is tested first because a string_view cannot be built from a null pointer.
bool ValidValueName(LPCSTR name) {
    return name == nullptr || ValueNameProblem(name) == nullptr;
}

// A path below `from` stays within the registry's depth.
bool FitsBelow(const OpenKey& from, const std::vector<std::string_view>& names) {
    // A key at depth 510 takes two more names but not three. SplitPath limits only the relative
    // path, so without this sum a handle could lead deeper than the limit.
    return from.depth + names.size() <= MaxKeyDepth;
}

// Null and "" both come out as the empty name, the default value.
std::string_view ValueName(LPCSTR name) {
    return name == nullptr ? std::string_view{} : name;
}

// Follows existing keys one name at a time and stops at the first failure. With no names it
// returns `from` without asking the store, so a caller that needs to know the key still exists
// must check that itself.
LONG Walk(CStore& store, std::int64_t from, const std::vector<std::string_view>& names,
          std::int64_t& key) {
    key = from;
    for (const std::string_view name : names) {
        if (const LONG result = store.FindChild(key, name, key); result != ERROR_SUCCESS) {
            return result;
        }
    }
    return ERROR_SUCCESS;
}

// Opens or creates each name in turn below `from`; `created` tells whether the last was new.
LONG CreatePath(Session& session, CStore& store, const OpenKey& from,
                const std::vector<std::string_view>& names, bool isVolatile, std::int64_t& key,
                bool& created) {
    // If only A exists, "A\B\C" creates B and then C, both volatile or both stable as `isVolatile`
    // says.
    key = from.id;
    created = false;
    for (const std::string_view name : names) {
        std::int64_t child = 0;
        LONG result = store.FindChild(key, name, child);
        created = result == ERROR_FILE_NOT_FOUND;
        if (created) {
            // Refusing only when a name is missing lets a read-only process, or a handle without
            // KEY_CREATE_SUB_KEY, still open existing keys through this path. The right tested is
            // that of the starting handle, however deep the new key lies.
            if (session.WritesRefused() || (from.access & KEY_CREATE_SUB_KEY) == 0) {
                return ERROR_ACCESS_DENIED;
            }
            bool parentVolatile = false;
            result = store.IsVolatile(key, parentVolatile);
            // Windows drops volatile keys at restart, which would leave a stable child without its
            // parent. The check is made at each level because the parent changes with each name.
            if (result == ERROR_SUCCESS && parentVolatile && !isVolatile) {
                return ERROR_CHILD_MUST_BE_VOLATILE;
            }
            if (result == ERROR_SUCCESS) {
                result = store.CreateChild(key, name, isVolatile, child);
            }
        }
        if (result != ERROR_SUCCESS) {
            return result;
        }
        key = child;
    }
    return ERROR_SUCCESS;
}

// The key a handle names. HKEY_CLASSES_ROOT is SOFTWARE\Classes, made (stable) on first
// write through it as Windows always has it.
LONG Resolve(Session& session, CStore& store, HKEY handle, TransactionKind kind, OpenKey& key) {
    // The predefined roots carry full access and have no entry in the handle table.
    if (handle == HKEY_LOCAL_MACHINE) {
        key = {CStore::RootKey, KEY_ALL_ACCESS, 0};
        return ERROR_SUCCESS;
    }
    if (handle == HKEY_CLASSES_ROOT) {
        std::vector<std::string_view> names;
        SplitPath(ClassesPath, names);
        key = {CStore::RootKey, KEY_ALL_ACCESS, names.size()};
        // A read must not create anything, so a missing SOFTWARE\Classes comes back as
        // ERROR_FILE_NOT_FOUND.
        if (kind == TransactionKind::Read) {
            return Walk(store, CStore::RootKey, names, key.id);
        }
        // This flag is dropped: making SOFTWARE\Classes does not count as creating the key the
        // caller asked for.
        bool created = false;
        // CreatePath takes `from` by reference and rewrites key.id at each name; the copy keeps
        // the two apart.
        const OpenKey root = key;
        return CreatePath(session, store, root, names, false, key.id, created);
    }
    const OpenKey* open = session.handles.Find(handle);
    if (open == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    key = *open;
    return ERROR_SUCCESS;
}

// All bits of `right` must be present; a partial overlap is not enough when it combines several.
bool Allows(const OpenKey& key, REGSAM right) {
    return (key.access & right) == right;
}

}  // namespace

// Opens an existing key by walking down from `hKey`. `samDesired` is stored with the new handle
// and takes effect in later calls, when KeyCall tests it.
LONG RegOpenKeyExA(HKEY hKey, LPCSTR subKey, DWORD /*options*/, REGSAM samDesired, PHKEY result) {
    if (result == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    *result = nullptr;
    std::vector<std::string_view> names;
    if (!SplitPath(subKey, names)) {
        return ERROR_INVALID_PARAMETER;
    }
    return WithStore([&](Session& session, CStore& store) {
        CTransaction transaction(store, TransactionKind::Read);
        OpenKey parent;
        std::int64_t key = 0;
        LONG outcome = transaction.Began();
        if (outcome == ERROR_SUCCESS) {
            outcome = Resolve(session, store, hKey, TransactionKind::Read, parent);
        }
        if (outcome == ERROR_SUCCESS) {
            outcome = FitsBelow(parent, names) ? Walk(store, parent.id, names, key)
                                               : ERROR_INVALID_PARAMETER;
        }
        // A new handle to the key itself: it must still be there.
        bool isVolatile = false;
        // Only the error for a missing key matters here; the volatile flag itself is not used.
        if (outcome == ERROR_SUCCESS && names.empty()) {
            outcome = store.IsVolatile(key, isVolatile);
        }
        // The handle is added after Finish succeeds, so a failed transaction leaves the caller
        // with null and no table entry. Its depth is the parent's plus the names walked: depth 2
        // and "A\B" give 4.
        outcome = transaction.Finish(outcome);
        if (outcome == ERROR_SUCCESS) {
            *result = session.handles.Add({key, samDesired, parent.depth + names.size()});
        }
        return outcome;
    });
}

// Does not use KeyCall, which would refuse the whole call in a read-only process, while CreatePath
// refuses only if a key has to be made. A null `subKey` is an error here, whereas RegOpenKeyExA
// takes it as the key itself.
LONG RegCreateKeyExA(HKEY hKey, LPCSTR subKey, DWORD /*reserved*/, LPSTR /*keyClass*/,
                     DWORD options, REGSAM samDesired, const void* /*securityAttributes*/,
                     PHKEY result, LPDWORD disposition) {
    if (result == nullptr || subKey == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    *result = nullptr;
    std::vector<std::string_view> names;
    if (!SplitPath(subKey, names)) {
        return ERROR_INVALID_PARAMETER;
    }
    const bool isVolatile = (options & REG_OPTION_VOLATILE) != 0;
    return WithStore([&](Session& session, CStore& store) {
        CTransaction transaction(store, TransactionKind::Write);
        OpenKey parent;
        std::int64_t key = 0;
        bool created = false;
        LONG outcome = transaction.Began();
        if (outcome == ERROR_SUCCESS) {
            outcome = Resolve(session, store, hKey, TransactionKind::Write, parent);
        }
        if (outcome == ERROR_SUCCESS) {
            outcome = FitsBelow(parent, names)
                          ? CreatePath(session, store, parent, names, isVolatile, key, created)
                          : ERROR_INVALID_PARAMETER;
        }
        outcome = transaction.Finish(outcome);
        if (outcome == ERROR_SUCCESS) {
            *result = session.handles.Add({key, samDesired, parent.depth + names.size()});
            if (disposition != nullptr) {
                *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
            }
        }
        return outcome;
    });
}

// Bypasses WithStore because closing needs only the handle table, so it works even when the store
// cannot be opened. The predefined roots have nothing to remove.
LONG RegCloseKey(HKEY hKey) {
    if (hKey == HKEY_LOCAL_MACHINE || hKey == HKEY_CLASSES_ROOT) {
        return ERROR_SUCCESS;
    }
    Session& session = TheSession();
    std::lock_guard lock(session.mutex);
    return session.handles.Remove(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

namespace {
// Hands a stored value to the caller: the size always, the type and bytes when they fit.
LONG CopyValue(DWORD storedType, std::span<const BYTE> stored, LPDWORD type, LPBYTE data,
               LPDWORD dataSize) {
    // Written before the size check, so a caller whose buffer is too small still learns the type.
    if (type != nullptr) {
        *type = storedType;
    }
    const auto size = static_cast<DWORD>(stored.size());
    // With 12 bytes stored and room for 8, `*dataSize` becomes 12 and no bytes are copied. With
    // `data` null the same 12 comes back with success, which is how a caller asks for the size.
    // Callers must rule out `data` without `dataSize` beforehand.
    if (data != nullptr && size > *dataSize) {
        *dataSize = size;
        return ERROR_MORE_DATA;
    }
    // An empty span may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (data != nullptr && size > 0) {
        std::memcpy(data, stored.data(), size);
    }
    if (dataSize != nullptr) {
        *dataSize = size;
    }
    return ERROR_SUCCESS;
}

// Copies a name into a caller's buffer of `*size` characters; `*size` comes back as its length.
LONG CopyName(std::string_view name, LPSTR buffer, LPDWORD size) {
    // The NUL needs room too: "abc" needs a `*size` of at least 4, and 3 comes back. If it does
    // not fit, the buffer and `*size` stay as they were.
    if (name.size() + 1 > *size) {
        return ERROR_MORE_DATA;
    }
    std::memcpy(buffer, name.data(), name.size());
    buffer[name.size()] = '\0';
    *size = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

// One call on a handle that needs `right`, in a transaction of `kind`; read-only processes
// are refused every write first.
template <typename Operation>
LONG KeyCall(HKEY hKey, REGSAM right, TransactionKind kind, Operation&& operation) {
    return WithStore([&](Session& session, CStore& store) {
        // Comes before the handle is looked up, so while writes are refused even an unknown handle
        // gets ERROR_ACCESS_DENIED.
        if (kind == TransactionKind::Write && session.WritesRefused()) {
            return ERROR_ACCESS_DENIED;
        }
        CTransaction transaction(store, kind);
        OpenKey key;
        LONG outcome = transaction.Began();
        if (outcome == ERROR_SUCCESS) {
            outcome = Resolve(session, store, hKey, kind, key);
        }
        if (outcome == ERROR_SUCCESS) {
            // `operation` runs with the lock and the transaction still held; the query and
            // enumeration calls copy stored bytes and names to the caller in it, before Finish.
            outcome = Allows(key, right) ? operation(store, key) : ERROR_ACCESS_DENIED;
        }
        return transaction.Finish(outcome);
    });
}

template <typename Read>
LONG ReadCall(HKEY hKey, REGSAM right, Read&& read) {
    return KeyCall(hKey, right, TransactionKind::Read, std::forward<Read>(read));
}

template <typename Write>
LONG WriteCall(HKEY hKey, REGSAM right, Write&& write) {
    return KeyCall(hKey, right, TransactionKind::Write, std::forward<Write>(write));
}
}  // namespace

// NOLINTNEXTLINE(readability-non-const-parameter): Windows signature
LONG RegQueryValueExA(HKEY hKey, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                      LPDWORD dataSize) {
    // A buffer without a size is refused because CopyValue would read through the null `dataSize`.
    if (reserved != nullptr || (data != nullptr && dataSize == nullptr) ||
        !ValidValueName(valueName)) {
        return ERROR_INVALID_PARAMETER;
    }
    return ReadCall(hKey, KEY_QUERY_VALUE, [&](CStore& store, const OpenKey& key) {
        DWORD storedType = REG_NONE;
        std::span<const BYTE> stored;
        const LONG result = store.ReadValue(key.id, ValueName(valueName), storedType, stored);
        return result == ERROR_SUCCESS ? CopyValue(storedType, stored, type, data, dataSize)
                                       : result;
    });
}

LONG RegSetValueExA(HKEY hKey, LPCSTR valueName, DWORD /*reserved*/, DWORD type, const BYTE* data,
                    DWORD dataSize) {
    // Null data with size 0 is allowed and stores an empty value.
    if ((data == nullptr && dataSize > 0) || dataSize > MaxValueSize ||
        !ValidValueName(valueName)) {
        return ERROR_INVALID_PARAMETER;
    }
    return WriteCall(hKey, KEY_SET_VALUE, [&](CStore& store, const OpenKey& key) {
        return store.WriteValue(key.id, ValueName(valueName), type,
                                std::span<const BYTE>(data, data == nullptr ? 0 : dataSize));
    });
}

// Deleting a value takes the same right as setting one, and a null name means the default value.
LONG RegDeleteValueA(HKEY hKey, LPCSTR valueName) {
    if (!ValidValueName(valueName)) {
        return ERROR_INVALID_PARAMETER;
    }
    return WriteCall(hKey, KEY_SET_VALUE, [&](CStore& store, const OpenKey& key) {
        return store.DeleteValue(key.id, ValueName(valueName));
    });
}

// NOLINTNEXTLINE(readability-non-const-parameter): Windows signature
LONG RegEnumKeyExA(HKEY hKey, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD reserved,
                   LPSTR keyClass, LPDWORD classSize, void* /*lastWriteTime*/) {
    if (name == nullptr || nameSize == nullptr || reserved != nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    return ReadCall(hKey, KEY_ENUMERATE_SUB_KEYS, [&](CStore& store, const OpenKey& key) {
        std::string_view child;
        LONG result = store.ChildAt(key.id, index, child);
        if (result == ERROR_SUCCESS) {
            result = CopyName(child, name, nameSize);
        }
        // Keys have no class.
        if (result == ERROR_SUCCESS && keyClass != nullptr && classSize != nullptr) {
            // The terminator is written only if there is room for it; the reported length is 0
            // either way.
            if (*classSize > 0) {
                keyClass[0] = '\0';
            }
            *classSize = 0;
        }
        return result;
    });
}

// NOLINTNEXTLINE(readability-non-const-parameter): Windows signature
LONG RegEnumValueA(HKEY hKey, DWORD index, LPSTR valueName, LPDWORD valueNameSize, LPDWORD reserved,
                   LPDWORD type, LPBYTE data, LPDWORD dataSize) {
    if (valueName == nullptr || valueNameSize == nullptr || reserved != nullptr ||
        (data != nullptr && dataSize == nullptr)) {
        return ERROR_INVALID_PARAMETER;
    }
    return ReadCall(hKey, KEY_QUERY_VALUE, [&](CStore& store, const OpenKey& key) {
        std::string_view storedName;
        DWORD storedType = REG_NONE;
        std::span<const BYTE> stored;
        LONG result = store.ValueAt(key.id, index, storedName, storedType, stored);
        if (result != ERROR_SUCCESS) {
            return result;
        }
        // Both sizes are checked before anything is written, so a name that does not fit leaves
        // `type`, `data` and `*dataSize` untouched.
        if (storedName.size() + 1 > *valueNameSize) {
            return ERROR_MORE_DATA;
        }
        // Tested ahead of CopyValue, which would set `*type` before finding the buffer too small.
        // Past this point neither copy can run out of room.
        if (data != nullptr && stored.size() > *dataSize) {
            *dataSize = static_cast<DWORD>(stored.size());
            return ERROR_MORE_DATA;
        }
        result = CopyValue(storedType, stored, type, data, dataSize);
        return result == ERROR_SUCCESS ? CopyName(storedName, valueName, valueNameSize) : result;
    });
}

LONG RegDeleteKeyA(HKEY hKey, LPCSTR subKey) {
    std::vector<std::string_view> names;
    // An empty path is refused, so a handle cannot be used to delete the very key it names.
    if (!SplitPath(subKey, names) || names.empty()) {
        return ERROR_INVALID_PARAMETER;
    }
    return WriteCall(hKey, KEY_CREATE_SUB_KEY, [&](CStore& store, const OpenKey& key) {
        if (!FitsBelow(key, names)) {
            return ERROR_INVALID_PARAMETER;
        }
        std::int64_t target = 0;
        bool hasChildren = false;
        LONG result = Walk(store, key.id, names, target);
        if (result == ERROR_SUCCESS) {
            result = store.HasChildren(target, hasChildren);
        }
        if (result == ERROR_SUCCESS) {
            // A key with children stays in place. The check and the deletion share one transaction
            // under one lock.
            result = hasChildren ? ERROR_ACCESS_DENIED : store.DeleteKey(target);
        }
        return result;
    });
}

LONG RegDeleteTreeA(HKEY hKey, LPCSTR subKey) {
    std::vector<std::string_view> names;
    if (!SplitPath(subKey, names) || names.empty()) {
        return ERROR_INVALID_PARAMETER;
    }
    return WriteCall(hKey, KEY_CREATE_SUB_KEY, [&](CStore& store, const OpenKey& key) {
        if (!FitsBelow(key, names)) {
            return ERROR_INVALID_PARAMETER;
        }
        std::int64_t target = 0;
        const LONG result = Walk(store, key.id, names, target);
        // Follows the path and access rules of RegDeleteKeyA, but children are no obstacle, so
        // HasChildren is not asked.
        return result == ERROR_SUCCESS ? store.DeleteTree(target) : result;
    });
}

void RegSetProcessReadOnly(BOOL readOnly) {
    Session& session = TheSession();
    std::lock_guard lock(session.mutex);
    session.readOnly = readOnly != FALSE;
}

BOOL RegIsProcessReadOnly() {
    Session& session = TheSession();
    std::lock_guard lock(session.mutex);
    return session.readOnly ? TRUE : FALSE;
}

void RegCloseStore() {
    Session& session = TheSession();
    std::lock_guard lock(session.mutex);
    // A transaction further up the stack still refers to the store, and closing it would leave
    // that reference dangling. The call then does nothing.
    if (session.store && session.store->InTransaction()) {
        return;
    }
    // Must come before reset(), which would otherwise destroy a store inherited from the parent
    // process.
    session.Abandon();
    session.store.reset();
    // Handles end with the store, so callers must open their keys again.
    session.handles.Clear();
}

// Runs `body` once the transaction has begun and hands its code to Finish. The lock is held
// throughout: other threads' registry calls wait, and a body that waits for one of them would
// deadlock.
LONG RegTransaction(const std::function<LONG()>& body) {
    return WithStore([&](Session& session, CStore& store) {
        if (session.WritesRefused()) {
            return ERROR_ACCESS_DENIED;
        }
        CTransaction transaction(store, TransactionKind::Write);
        const LONG began = transaction.Began();
        return began == ERROR_SUCCESS ? transaction.Finish(body()) : began;
    });
}

LONG RegReadTransaction(const std::function<LONG()>& body) {
    return WithStore([&](Session& session, CStore& store) {
        CTransaction transaction(store, TransactionKind::Read);
        const LONG began = transaction.Began();
        if (began != ERROR_SUCCESS) {
            return began;
        }
        // A count instead of a flag because these calls can nest: it goes 0, 1, 2, 1, 0, and
        // writes stay refused until the outermost ends. The destructor lowers it even when `body`
        // throws.
        struct Snapshot {
            int& count;
            explicit Snapshot(int& counter) : count(++counter) {}
            ~Snapshot() { --count; }
        } snapshot(session.snapshots);
        return transaction.Finish(body());
    });
}

// Returns a copy, since another thread may replace the string once the lock is released.
std::string RegStoreFailure() {
    Session& session = TheSession();
    std::lock_guard lock(session.mutex);
    return session.failure;
}

// Prefers the store's own message for an I/O failure and falls back on the fixed text when none
// was recorded. The message is the latest one recorded, so ask soon after the failure.
std::string RegFailureText(LONG code) {
    if (code == ERROR_REGISTRY_IO_FAILED) {
        if (std::string failure = RegStoreFailure(); !failure.empty()) {
            return failure;
        }
    }
    return RegErrorText(code);
}

// The texts are string literals, which the caller must not free.
const char* RegErrorText(LONG code) {
    switch (code) {
        case ERROR_SUCCESS:
            return "success";
        case ERROR_FILE_NOT_FOUND:
            return "not found";
        case ERROR_ACCESS_DENIED:
            return "access denied";
        case ERROR_INVALID_HANDLE:
            return "invalid handle";
        case ERROR_OUTOFMEMORY:
            return "out of memory";
        case ERROR_INVALID_PARAMETER:
            return "invalid parameter";
        case ERROR_MORE_DATA:
            return "more data is available";
        case ERROR_NO_MORE_ITEMS:
            return "no more items";
        case ERROR_REGISTRY_IO_FAILED:
            return "the registry store cannot be read or written";
        case ERROR_KEY_DELETED:
            return "the key has been deleted";
        case ERROR_CHILD_MUST_BE_VOLATILE:
            return "a stable key cannot be created below a volatile key";
        default:
            return "registry error";
    }
}
