#include "platform/registry/Store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/registry/Registry.h"

namespace {

constexpr int BusyTimeoutMs = 5000;
constexpr int SchemaVersion = 1;

constexpr const char* Schema = R"(
CREATE TABLE IF NOT EXISTS keys(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    parent INTEGER REFERENCES keys(id) ON DELETE CASCADE,
    name TEXT NOT NULL COLLATE NOCASE,
    boot TEXT,
    UNIQUE(parent, name));
INSERT OR IGNORE INTO keys(id, parent, name) VALUES(1, NULL, '');
CREATE TABLE IF NOT EXISTS vals(
    key INTEGER NOT NULL REFERENCES keys(id) ON DELETE CASCADE,
    name TEXT NOT NULL COLLATE NOCASE,
    type INTEGER NOT NULL,
    data BLOB NOT NULL,
    PRIMARY KEY(key, name)) WITHOUT ROWID;
PRAGMA user_version = 1;
)";

// A key exists when it is stable (no boot id) or volatile of this boot.
#define PRESENT "(boot IS NULL OR boot = ?9)"

LONG FromSqlite(int rc) {
    switch (rc & 0xFF) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE:
            return ERROR_SUCCESS;
        case SQLITE_NOMEM:
            return ERROR_OUTOFMEMORY;
        default:
            return ERROR_REGISTRY_IO_FAILED;
    }
}

bool MakeFolders(const std::string& file) {
    for (std::size_t slash = file.find('/', 1); slash != std::string::npos;
         slash = file.find('/', slash + 1)) {
        const std::string folder = file.substr(0, slash);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
    }
    return true;
}

bool CreateFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    close(fd);
    return true;
}

}  // namespace

LONG CStore::Open(const std::string& path, std::string bootId, bool removeStaleKeys) {
    boot = std::move(bootId);
    if (path.empty() || !MakeFolders(path) || !CreateFile(path)) {
        return ERROR_REGISTRY_IO_FAILED;
    }
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    db.reset(raw);
    if (rc != SQLITE_OK) {
        return ERROR_REGISTRY_IO_FAILED;
    }
    sqlite3_busy_timeout(db.get(), BusyTimeoutMs);
    // NORMAL keeps every commit across a killed process; only a power loss may drop the last.
    LONG result =
        Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON");
    if (result == ERROR_SUCCESS) {
        result = CreateSchema();
    }
    if (result == ERROR_SUCCESS) {
        result = Prepare();
    }
    if (result == ERROR_SUCCESS && removeStaleKeys) {
        result = RemoveStaleKeys();
    }
    return result;
}

LONG CStore::Exec(const char* sql) {
    return FromSqlite(sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr));
}

LONG CStore::CreateSchema() {
    CStatement version;
    int rc = version.Prepare(db.get(), "PRAGMA user_version");
    if (rc == SQLITE_OK) {
        rc = version.Step();
    }
    if (rc != SQLITE_ROW) {
        return FromSqlite(rc);
    }
    if (version.Int(0) == SchemaVersion) {
        return ERROR_SUCCESS;
    }
    if (version.Int(0) != 0) {
        return ERROR_REGISTRY_IO_FAILED;
    }
    version.Start();
    LONG result = Exec("BEGIN IMMEDIATE");
    if (result != ERROR_SUCCESS) {
        return result;
    }
    result = Exec(Schema);
    if (result != ERROR_SUCCESS) {
        Exec("ROLLBACK");
        return result;
    }
    return Exec("COMMIT");
}

LONG CStore::Prepare() {
    const std::pair<CStatement*, const char*> statements[] = {
        {&begin, "BEGIN"},
        {&beginImmediate, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
        {&savepoint, "SAVEPOINT reg"},
        {&release, "RELEASE reg"},
        {&rollbackTo, "ROLLBACK TO reg"},
        {&findChild, "SELECT id FROM keys WHERE parent = ?1 AND name = ?2 AND " PRESENT},
        {&insertChild, "INSERT INTO keys(parent, name, boot) VALUES(?1, ?2, ?3)"},
        {&removeStaleChild, "DELETE FROM keys WHERE parent = ?1 AND name = ?2 AND NOT " PRESENT},
        {&keyBoot, "SELECT boot FROM keys WHERE id = ?1 AND " PRESENT},
        {&childAt,
         "SELECT name FROM keys WHERE parent = ?1 AND " PRESENT " ORDER BY name LIMIT 1 OFFSET ?2"},
        {&anyChild, "SELECT 1 FROM keys WHERE parent = ?1 AND " PRESENT " LIMIT 1"},
        {&deleteKey, "DELETE FROM keys WHERE id = ?1"},
        {&readValue, "SELECT type, data FROM vals WHERE key = ?1 AND name = ?2"},
        {&valueAt,
         "SELECT name, type, data FROM vals WHERE key = ?1 ORDER BY name LIMIT 1 OFFSET ?2"},
        {&writeValue,
         "INSERT INTO vals(key, name, type, data) VALUES(?1, ?2, ?3, ?4) "
         "ON CONFLICT(key, name) DO UPDATE SET type = excluded.type, data = excluded.data"},
        {&deleteValue, "DELETE FROM vals WHERE key = ?1 AND name = ?2"},
    };
    for (const auto& [statement, sql] : statements) {
        const int rc = statement->Prepare(db.get(), sql);
        if (rc != SQLITE_OK) {
            return FromSqlite(rc);
        }
    }
    return ERROR_SUCCESS;
}

LONG CStore::RemoveStaleKeys() {
    CStatement remove;
    int rc = remove.Prepare(db.get(), "DELETE FROM keys WHERE NOT " PRESENT);
    if (rc != SQLITE_OK) {
        return FromSqlite(rc);
    }
    remove.Bind(9, boot);
    return Run(remove);
}

LONG CStore::Run(CStatement& statement) {
    const int rc = statement.Step();
    statement.Start();
    return rc == SQLITE_DONE ? ERROR_SUCCESS : FromSqlite(rc);
}

void CStore::ResetAll() {
    for (CStatement* statement :
         {&findChild, &keyBoot, &childAt, &anyChild, &readValue, &valueAt}) {
        statement->Start();
    }
}

LONG CStore::Begin(TransactionKind kind) {
    CStatement& statement =
        depth > 0 ? savepoint : (kind == TransactionKind::Write ? beginImmediate : begin);
    const LONG result = Run(statement.Start());
    if (result == ERROR_SUCCESS) {
        ++depth;
    }
    return result;
}

LONG CStore::Commit() {
    ResetAll();
    --depth;
    const LONG result = Run(depth > 0 ? release.Start() : commit.Start());
    if (result != ERROR_SUCCESS) {
        ++depth;
        Rollback();
    }
    return result;
}

void CStore::Rollback() {
    ResetAll();
    --depth;
    if (depth > 0) {
        Run(rollbackTo.Start());
        Run(release.Start());
    } else {
        Run(rollback.Start());
    }
}

LONG CStore::MissingOr(std::int64_t key, LONG missing) {
    bool isVolatile = false;
    const LONG result = IsVolatile(key, isVolatile);
    return result == ERROR_SUCCESS ? missing : result;
}

LONG CStore::FindChild(std::int64_t parent, std::string_view name, std::int64_t& child) {
    findChild.Start().Bind(1, parent).Bind(2, name).Bind(9, boot);
    const int rc = findChild.Step();
    if (rc == SQLITE_ROW) {
        child = findChild.Int(0);
        return ERROR_SUCCESS;
    }
    return rc == SQLITE_DONE ? MissingOr(parent, ERROR_FILE_NOT_FOUND) : FromSqlite(rc);
}

LONG CStore::CreateChild(std::int64_t parent, std::string_view name, bool isVolatile,
                         std::int64_t& child) {
    // A volatile key of an earlier boot still holds the name until it is removed.
    LONG result = Run(removeStaleChild.Start().Bind(1, parent).Bind(2, name).Bind(9, boot));
    if (result != ERROR_SUCCESS) {
        return result;
    }
    insertChild.Start().Bind(1, parent).Bind(2, name);
    if (isVolatile) {
        insertChild.Bind(3, boot);
    } else {
        insertChild.BindNull(3);
    }
    const int rc = insertChild.Step();
    insertChild.Start();
    if ((rc & 0xFF) == SQLITE_CONSTRAINT) {
        return ERROR_KEY_DELETED;
    }
    if (rc != SQLITE_DONE) {
        return FromSqlite(rc);
    }
    child = sqlite3_last_insert_rowid(db.get());
    return ERROR_SUCCESS;
}

LONG CStore::IsVolatile(std::int64_t key, bool& isVolatile) {
    keyBoot.Start().Bind(1, key).Bind(9, boot);
    const int rc = keyBoot.Step();
    if (rc == SQLITE_ROW) {
        isVolatile = !keyBoot.IsNull(0);
        return ERROR_SUCCESS;
    }
    return rc == SQLITE_DONE ? ERROR_KEY_DELETED : FromSqlite(rc);
}

LONG CStore::ChildAt(std::int64_t parent, DWORD index, std::string_view& name) {
    childAt.Start().Bind(1, parent).Bind(2, std::int64_t{index}).Bind(9, boot);
    const int rc = childAt.Step();
    if (rc == SQLITE_ROW) {
        name = childAt.Text(0);
        return ERROR_SUCCESS;
    }
    return rc == SQLITE_DONE ? MissingOr(parent, ERROR_NO_MORE_ITEMS) : FromSqlite(rc);
}

LONG CStore::HasChildren(std::int64_t key, bool& hasChildren) {
    anyChild.Start().Bind(1, key).Bind(9, boot);
    const int rc = anyChild.Step();
    anyChild.Start();
    hasChildren = rc == SQLITE_ROW;
    return FromSqlite(rc);
}

LONG CStore::DeleteKey(std::int64_t key) {
    return Run(deleteKey.Start().Bind(1, key));
}

LONG CStore::ReadValue(std::int64_t key, std::string_view name, DWORD& type,
                       std::span<const BYTE>& data) {
    readValue.Start().Bind(1, key).Bind(2, name);
    const int rc = readValue.Step();
    if (rc == SQLITE_ROW) {
        type = static_cast<DWORD>(readValue.Int(0));
        data = readValue.Blob(1);
        return ERROR_SUCCESS;
    }
    return rc == SQLITE_DONE ? MissingOr(key, ERROR_FILE_NOT_FOUND) : FromSqlite(rc);
}

LONG CStore::ValueAt(std::int64_t key, DWORD index, std::string_view& name, DWORD& type,
                     std::span<const BYTE>& data) {
    valueAt.Start().Bind(1, key).Bind(2, std::int64_t{index});
    const int rc = valueAt.Step();
    if (rc == SQLITE_ROW) {
        name = valueAt.Text(0);
        type = static_cast<DWORD>(valueAt.Int(1));
        data = valueAt.Blob(2);
        return ERROR_SUCCESS;
    }
    return rc == SQLITE_DONE ? MissingOr(key, ERROR_NO_MORE_ITEMS) : FromSqlite(rc);
}

LONG CStore::WriteValue(std::int64_t key, std::string_view name, DWORD type,
                        std::span<const BYTE> data) {
    writeValue.Start().Bind(1, key).Bind(2, name).Bind(3, std::int64_t{type}).BindBlob(4, data);
    const int rc = writeValue.Step();
    writeValue.Start();
    if ((rc & 0xFF) == SQLITE_CONSTRAINT) {
        return ERROR_KEY_DELETED;
    }
    return rc == SQLITE_DONE ? ERROR_SUCCESS : FromSqlite(rc);
}

LONG CStore::DeleteValue(std::int64_t key, std::string_view name) {
    const LONG result = Run(deleteValue.Start().Bind(1, key).Bind(2, name));
    if (result != ERROR_SUCCESS) {
        return result;
    }
    return sqlite3_changes(db.get()) == 0 ? MissingOr(key, ERROR_FILE_NOT_FOUND) : ERROR_SUCCESS;
}
