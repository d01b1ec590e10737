#pragma once
// The SQLite database behind the registry functions: a tree of keys with typed values.
// Keys are rows with a parent; names compare case-insensitively (ASCII) and keep their case.
// A volatile key records the boot id it was made in and does not exist in any other boot.
// Not thread-safe: the registry functions serialize every use.

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/registry/Statement.h"
#include "platform/registry/TransactionKind.h"

class CStore {
public:
    static constexpr std::int64_t RootKey = 1;

    // Opens the file, creating it (0600) and its folders (0700) when missing. A read-only
    // store is opened in SQLite's read-only mode and never written. Otherwise volatile keys of
    // earlier boots are removed for good, once per boot, and a damaged store is refused for
    // writing (reads of what is readable still work).
    LONG Open(const std::string& file, std::string bootId, bool readOnly);

    // The last failure: the store file and what went wrong.
    const std::string& Failure() const { return failure; }

    // Transactions nest: inner ones are savepoints of the outer one.
    LONG Begin(TransactionKind kind);
    bool InTransaction() const { return depth > 0; }
    LONG Commit();
    void Rollback();

    LONG FindChild(std::int64_t parent, std::string_view name, std::int64_t& child);
    LONG CreateChild(std::int64_t parent, std::string_view name, bool isVolatile,
                     std::int64_t& child);
    // ERROR_KEY_DELETED when the key is gone.
    LONG IsVolatile(std::int64_t key, bool& isVolatile);
    // ERROR_NO_MORE_ITEMS past the last sub-key; the name is valid until the next call.
    // Asking for the index after the last one asked costs one step, whatever the index.
    LONG ChildAt(std::int64_t parent, DWORD index, std::string_view& name);
    LONG HasChildren(std::int64_t key, bool& hasChildren);
    LONG DeleteKey(std::int64_t key);
    // The key and everything below it, however deep.
    LONG DeleteTree(std::int64_t key);

    // The data is valid until the next call.
    LONG ReadValue(std::int64_t key, std::string_view name, DWORD& type,
                   std::span<const BYTE>& data);
    // Like ChildAt, the value after the last one asked costs one step.
    LONG ValueAt(std::int64_t key, DWORD index, std::string_view& name, DWORD& type,
                 std::span<const BYTE>& data);
    LONG WriteValue(std::int64_t key, std::string_view name, DWORD type,
                    std::span<const BYTE> data);
    LONG DeleteValue(std::int64_t key, std::string_view name);

private:
    // Where the last enumeration stopped: the next index continues after `name`.
    struct Cursor {
        std::int64_t key = 0;
        DWORD index = 0;
        std::string name;
        // SQLite's data version when the cursor started: another connection's commit ends it.
        std::int64_t version = -1;
        bool valid = false;
    };

    enum class Access { ReadWrite, ReadOnly, Immutable };
    LONG OpenConnection(Access access);
    LONG SwitchToWal();
    LONG Prepare();
    LONG CreateSchema();
    LONG CheckIntegrity();
    LONG RemoveStaleKeys();
    LONG Exec(const char* sql);
    LONG Run(CStatement& statement);
    // Records what went wrong with `rc` (an SQLite result) and answers its registry error.
    LONG Check(int rc);
    LONG Fail(const std::string& cause);
    // After a lookup found nothing: was it the key itself that is gone?
    LONG MissingOr(std::int64_t key, LONG missing);
    void ResetAll();
    // Whether `cursor` may continue at `index` of `key`: nothing has changed the store since.
    bool Continues(const Cursor& cursor, std::int64_t key, DWORD index);
    std::int64_t DataVersion();
    void Changed();

    struct Closer {
        void operator()(sqlite3* handle) const { sqlite3_close_v2(handle); }
    };
    std::unique_ptr<sqlite3, Closer> db;
    std::string path;
    std::string boot;
    std::string failure;
    bool damaged = false;
    int depth = 0;
    // Per level of nesting: whether it began a transaction or savepoint of SQLite's.
    std::vector<bool> savepoints;
    Cursor children, values;

    CStatement begin, beginImmediate, commit, rollback, savepoint, release, rollbackTo;
    CStatement findChild, insertChild, removeStaleChild, keyBoot, childAt, childAfter, anyChild,
        deleteKey, subtree, dataVersion;
    CStatement readValue, valueAt, valueAfter, writeValue, deleteValue;
};
