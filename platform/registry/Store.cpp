/*
 * Keeps a tree of keys and their values in two SQLite tables and turns SQLite results into
 * registry error codes. Open connects, brings the schema up to date, checks the file and compiles
 * the statements that the other methods reuse. Callers then bracket their work with Begin and
 * Commit or Rollback, which share a stack of nesting levels. Lookups leave their statement on its
 * row so that returned views stay readable, and ending a level resets them. Two cursors make
 * in-order enumeration cheap, and changes to the store invalidate them.
 */
#include "platform/registry/Store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/registry/Registry.h"

namespace {

constexpr int BusyTimeoutMs = 5000;
constexpr int SchemaVersion = 2;

// AUTOINCREMENT keeps ids from being reused, so an id held for a deleted key cannot come to mean a
// newer one. The root needs its fixed id 1 for the OR IGNORE to work: its parent is NULL, and
// UNIQUE treats NULLs as different. NOCASE makes "Path" and "PATH" one name under the same parent.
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
CREATE TABLE IF NOT EXISTS boots(id TEXT NOT NULL);
PRAGMA user_version = 2;
)";

// Version 1 stores knew no boot, so their stale keys were removed on every open.
constexpr const char* FromVersion1 = R"(
CREATE TABLE IF NOT EXISTS boots(id TEXT NOT NULL);
PRAGMA user_version = 2;
)";

// A key exists when it is stable (no boot id) or volatile of this boot.
#define PRESENT "(boot IS NULL OR boot = ?9)"

// SQLITE_ROW and SQLITE_DONE both count as success, so code that must tell a found row from none
// compares rc itself.
bool Succeeded(int rc) {
    return rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE;
}

std::string Cause(int rc, int systemError) {
    const std::string system = systemError != 0 ? std::strerror(systemError) : "";
    // The low byte is the primary result code; the bits above it only refine it.
    // SQLITE_IOERR_READ, 266, gives 266 & 0xFF = 10, which is SQLITE_IOERR.
    switch (rc & 0xFF) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return "the store is damaged";
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return "permission denied";
        case SQLITE_READONLY:
            return "the store is read-only";
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "busy: another program holds the store (waited " +
                   std::to_string(BusyTimeoutMs / 1000) + " s)";
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
            // SQLite reports many system failures under these two codes, so the system's errno
            // picks the clearer message where it can.
            if (systemError == EACCES || systemError == EPERM) {
                return "permission denied";
            }
            if (systemError == ENOSPC) {
                return "the disk is full";
            }
            if (systemError == EROFS) {
                return "the store is read-only";
            }
            return std::string(sqlite3_errstr(rc)) + (system.empty() ? "" : ": " + system);
        default:
            return sqlite3_errstr(rc);
    }
}

// What a failed system call on the store's file or folder means to its user.
std::string FileCause(const char* doing) {
    switch (errno) {
        case EACCES:
        case EPERM:
            return "permission denied";
        case EROFS:
            return "the store is read-only";
        case ENOSPC:
        case EDQUOT:
            return "the disk is full";
        default:
            return std::string(doing) + ": " + std::strerror(errno);
    }
}

// The path as the path of a file: URI, every byte but the unreserved ones escaped.
std::string UriPath(const std::string& file) {
    constexpr std::string_view Digits = "0123456789ABCDEF";
    std::string uri;
    for (const char c : file) {
        // A negative char passed to isalnum is undefined behaviour, hence the unsigned byte.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += c;
        } else {
            // An unescaped '?' would start the query part of the URI and '%' would start an
            // escape. For '?', 0x3F, the high half 3 and the low half F give "%3F".
            uri += '%';
            uri += Digits[byte >> 4];
            uri += Digits[byte & 0xF];
        }
    }
    return uri;
}

bool MakeFolders(const std::string& file) {
    // The search starts at 1 to skip a leading slash. "/a/b/c.db" makes "/a" and then "/a/b"; the
    // last part is the file and is left alone. Folders that exist already keep their permissions.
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
    // Without O_TRUNC or O_EXCL an existing store is left as it is, and O_RDWR makes this a test
    // for write access too. It has to come before OpenConnection, whose flags do not let SQLite
    // create the file.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    // Closing a descriptor drops the process's POSIX locks on that file, so this must not move to
    // after SQLite has opened it.
    close(fd);
    return true;
}

}  // namespace

LONG CStore::Open(const std::string& file, std::string bootId, bool readOnly) {
    path = file;
    boot = std::move(bootId);
    if (path.empty()) {
        return Fail("no store file is named");
    }
    struct stat info {};
    if (readOnly && stat(path.c_str(), &info) == 0) {
        // A store file the user may not write, with no log of writes beside it: nobody of
        // theirs can be writing. SQLite's read-only mode would leave its log and shared-memory
        // files beside the store, as read-only as the store, where they would stop writes
        // once the store is made writable again.
        const bool unwritable = access(path.c_str(), W_OK) != 0 &&
                                stat((path + "-wal").c_str(), &info) != 0 && errno == ENOENT;
        const Access first = unwritable ? Access::Immutable : Access::ReadOnly;
        LONG result = OpenConnection(first);
        if (result == ERROR_SUCCESS) {
            result = Prepare();
        }
        // WAL needs its shared-memory file beside the store; in a folder the user may only
        // read, nobody of theirs can be writing either.
        if (result != ERROR_SUCCESS && !damaged && first != Access::Immutable) {
            result = OpenConnection(Access::Immutable);
            if (result == ERROR_SUCCESS) {
                result = Prepare();
            }
        }
        return result;
    }
    if (!MakeFolders(path)) {
        return Fail(FileCause("cannot create its folder"));
    }
    if (!CreateFile(path)) {
        // A store the user may read but not write is read-only to them.
        if ((errno == EACCES || errno == EPERM) && access(path.c_str(), R_OK) == 0) {
            return Fail("the store is read-only");
        }
        return Fail(FileCause("cannot create it"));
    }
    // Each step needs the one before it: the tables must exist before Prepare can compile
    // statements against them, and the integrity check settles whether stale keys may be removed.
    // The first error ends the chain.
    LONG result = OpenConnection(Access::ReadWrite);
    if (result == ERROR_SUCCESS) {
        result = SwitchToWal();
    }
    if (result == ERROR_SUCCESS) {
        result = CreateSchema();
    }
    if (result == ERROR_SUCCESS) {
        result = CheckIntegrity();
    }
    if (result == ERROR_SUCCESS) {
        result = Prepare();
    }
    // Removing stale keys writes, which a damaged store must be spared. readOnly can still be set
    // here, when the stat above did not find the file.
    if (result == ERROR_SUCCESS && !damaged && !readOnly) {
        result = RemoveStaleKeys();
    }
    return result;
}

LONG CStore::OpenConnection(Access access) {
    sqlite3* raw = nullptr;
    int flags = (access == Access::ReadWrite ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) |
                SQLITE_OPEN_NOMUTEX;
    std::string name = path;
    if (access == Access::Immutable) {
        // Without this flag SQLite would take "file:" and "?immutable=1" as part of the file name.
        // Immutable makes it skip locks and change detection, so the file must not change while it
        // is open.
        flags |= SQLITE_OPEN_URI;
        name = "file:" + UriPath(path) + "?immutable=1";
    }
    // Statements of an earlier connection may still exist. sqlite3_close_v2 puts off the real
    // close until they are finalized, which happens as Prepare replaces them.
    db.reset();
    const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    // SQLite usually hands back a handle even when opening fails. Owning it before rc is looked at
    // gets it closed, and lets Check ask it for the system error.
    db.reset(raw);
    if (rc != SQLITE_OK) {
        return Check(rc);
    }
    // Lets later calls on this connection wait up to 5 seconds for another process's lock before
    // they answer busy.
    sqlite3_busy_timeout(db.get(), BusyTimeoutMs);
    // NORMAL keeps every commit across a killed process; only a power loss may drop the last.
    return Exec("PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON");
}

// The switch to WAL needs the file to itself and answers "busy" at once rather than waiting
// while another process sets up the same new store.
LONG CStore::SwitchToWal() {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(BusyTimeoutMs);
    while (true) {
        const int rc = sqlite3_exec(db.get(), "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        // Any result but busy ends the loop at once, success and other errors alike. Busy is tried
        // again about every 10 ms until 5 seconds have passed on a clock that changes of the
        // system time do not move.
        if ((rc & 0xFF) != SQLITE_BUSY || std::chrono::steady_clock::now() >= deadline) {
            return Check(rc);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Runs the statements of the text in order and stops at the first failure. Those before it have
// taken effect, so a text of several writes needs a transaction around it.
LONG CStore::Exec(const char* sql) {
    return Check(sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr));
}

LONG CStore::Check(int rc) {
    if (Succeeded(rc)) {
        return ERROR_SUCCESS;
    }
    // Running out of memory has its own code and leaves the recorded failure text as it was.
    if ((rc & 0xFF) == SQLITE_NOMEM) {
        return ERROR_OUTOFMEMORY;
    }
    if ((rc & 0xFF) == SQLITE_CORRUPT || (rc & 0xFF) == SQLITE_NOTADB) {
        // Nothing in this class clears the flag again, so one corrupt result during any call makes
        // Begin refuse writes from then on.
        damaged = true;
    }
    // The handle is null when SQLite could not even allocate a connection.
    return Fail(Cause(rc, db ? sqlite3_system_errno(db.get()) : 0));
}

LONG CStore::Fail(const std::string& cause) {
    failure = path + ": " + cause;
    return ERROR_REGISTRY_IO_FAILED;
}

LONG CStore::CreateSchema() {
    CStatement version;
    int rc = version.Prepare(db.get(), "PRAGMA user_version");
    if (rc == SQLITE_OK) {
        rc = version.Step();
    }
    if (rc != SQLITE_ROW) {
        return Check(rc);
    }
    const std::int64_t found = version.Int(0);
    // The step left the statement on a row, which holds a read open; the reset ends it before the
    // transaction below starts.
    version.Start();
    if (found == SchemaVersion) {
        return ERROR_SUCCESS;
    }
    if (found != 0 && found != 1) {
        return Fail("made by a newer version of this program");
    }
    // Two processes may both have read the old version. IMMEDIATE takes the write lock first, so
    // they run one after the other, and the second finds its CREATE and INSERT statements already
    // satisfied.
    LONG result = Exec("BEGIN IMMEDIATE");
    if (result != ERROR_SUCCESS) {
        return result;
    }
    result = Exec(found == 0 ? Schema : FromVersion1);
    if (result != ERROR_SUCCESS) {
        Exec("ROLLBACK");
        return result;
    }
    return Exec("COMMIT");
}

// A damaged store is only read, so that what is left can be saved.
LONG CStore::CheckIntegrity() {
    CStatement check;
    int rc = check.Prepare(db.get(), "PRAGMA quick_check(1)");
    if (rc == SQLITE_OK) {
        rc = check.Step();
    }
    // quick_check answers a single row "ok" for a sound file and otherwise describes a problem;
    // the argument 1 stops it at the first.
    if (rc == SQLITE_ROW && check.Text(0) != "ok") {
        damaged = true;
        // Only the recorded text matters here. Success is returned so that Open goes on to compile
        // the statements that reading needs.
        Fail("the store is damaged");
        return ERROR_SUCCESS;
    }
    if (rc != SQLITE_ROW) {
        // Damage that stops the check itself still leaves the reads that work.
        const LONG result = Check(rc);
        return damaged ? ERROR_SUCCESS : result;
    }
    return ERROR_SUCCESS;
}

// Compiles the reusable statements against the existing tables. PRESENT uses the fixed parameter
// ?9, so the boot id is bound at the same index whatever else a statement takes. The savepoints
// share the name "reg": RELEASE and ROLLBACK TO act on the innermost one of that name, which
// matches the nesting in Begin.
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
        {&childAfter, "SELECT name FROM keys WHERE parent = ?1 AND name > ?2 AND " PRESENT
                      " ORDER BY name LIMIT 1"},
        {&anyChild, "SELECT 1 FROM keys WHERE parent = ?1 AND " PRESENT " LIMIT 1"},
        {&deleteKey, "DELETE FROM keys WHERE id = ?1"},
        // Deepest first, so that no deletion cascades further.
        {&subtree,
         "WITH RECURSIVE tree(id, level) AS (SELECT ?1, 0 UNION ALL "
         "SELECT keys.id, tree.level + 1 FROM keys JOIN tree ON keys.parent = tree.id) "
         "SELECT id FROM tree ORDER BY level DESC"},
        {&dataVersion, "PRAGMA data_version"},
        {&readValue, "SELECT type, data FROM vals WHERE key = ?1 AND name = ?2"},
        {&valueAt,
         "SELECT name, type, data FROM vals WHERE key = ?1 ORDER BY name LIMIT 1 OFFSET ?2"},
        {&valueAfter,
         "SELECT name, type, data FROM vals WHERE key = ?1 AND name > ?2 ORDER BY name LIMIT 1"},
        {&writeValue,
         "INSERT INTO vals(key, name, type, data) VALUES(?1, ?2, ?3, ?4) "
         "ON CONFLICT(key, name) DO UPDATE SET type = excluded.type, data = excluded.data"},
        {&deleteValue, "DELETE FROM vals WHERE key = ?1 AND name = ?2"},
    };
    for (const auto& [statement, sql] : statements) {
        const int rc = statement->Prepare(db.get(), sql);
        if (rc != SQLITE_OK) {
            return Check(rc);
        }
    }
    return ERROR_SUCCESS;
}

// Once per boot: a plain read when the boot is the one recorded, so that readers of a busy
// store never wait for a write.
LONG CStore::RemoveStaleKeys() {
    CStatement recorded;
    int rc = recorded.Prepare(db.get(), "SELECT 1 FROM boots WHERE id = ?1");
    if (rc == SQLITE_OK) {
        recorded.Bind(1, boot);
        rc = recorded.Step();
    }
    recorded.Start();
    // A row means this boot's cleanup is already done, and Check turns it into success. Errors
    // leave here too; only "no row" goes on to the deletions.
    if (rc == SQLITE_ROW || !Succeeded(rc)) {
        return Check(rc);
    }
    CStatement remove;
    CStatement forget;
    CStatement record;
    for (const auto& [statement, sql] : {std::pair{&remove, "DELETE FROM keys WHERE NOT " PRESENT},
                                         std::pair{&forget, "DELETE FROM boots"},
                                         std::pair{&record, "INSERT INTO boots(id) VALUES(?9)"}}) {
        if (rc = statement->Prepare(db.get(), sql); rc != SQLITE_OK) {
            return Check(rc);
        }
        // "DELETE FROM boots" has no ?9. SQLite refuses that one binding with a range error, which
        // Bind ignores.
        statement->Bind(9, boot);
    }
    LONG result = Exec("BEGIN IMMEDIATE");
    // The deletions and the new boot record share a transaction, so an interrupted cleanup leaves
    // the old record and is done again at the next open. Sub-keys and values of stale keys go by
    // cascade.
    for (CStatement* statement : {&remove, &forget, &record}) {
        if (result == ERROR_SUCCESS) {
            result = Run(*statement);
        }
    }
    if (result != ERROR_SUCCESS) {
        // Called directly and not through Exec, so that a failing rollback cannot replace the
        // recorded cause of the first error.
        sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        return result;
    }
    return Exec("COMMIT");
}

// For statements that return no rows. The caller binds first; resetting right after the step
// releases what the statement holds and clears its bindings, while rc keeps the step's own result.
LONG CStore::Run(CStatement& statement) {
    const int rc = statement.Step();
    statement.Start();
    return rc == SQLITE_DONE ? ERROR_SUCCESS : Check(rc);
}

std::int64_t CStore::DataVersion() {
    const int rc = dataVersion.Start().Step();
    const std::int64_t version = rc == SQLITE_ROW ? dataVersion.Int(0) : -1;
    dataVersion.Start();
    return version;
}

// Own changes do not move SQLite's data version; they end every cursor here.
void CStore::Changed() {
    children.valid = false;
    values.valid = false;
}

bool CStore::Continues(const Cursor& cursor, std::int64_t key, DWORD index) {
    // After index 4 of a key, only index 5 of the same key may continue. Asking for 4 again or
    // jumping to 6 goes back to counting from the start.
    if (!cursor.valid || cursor.key != key || index != cursor.index + 1) {
        return false;
    }
    return DataVersion() == cursor.version;
}

// A lookup that stopped on a row keeps its read open, which would outlast the commit. Resetting
// also ends the views handed out by ReadValue, ChildAt and ValueAt, so callers must copy what they
// need before Commit or Rollback.
void CStore::ResetAll() {
    for (CStatement* statement : {&findChild, &keyBoot, &childAt, &childAfter, &anyChild,
                                  &readValue, &valueAt, &valueAfter, &subtree}) {
        statement->Start();
    }
}

// Opens one level. An outer write takes the write lock at once with BEGIN IMMEDIATE, an outer read
// uses plain BEGIN, and a nested write sets a savepoint. A write, then a read, then a write inside
// it leaves savepoints as true, false, true and depth at 3. On failure neither changes, so the
// caller must not end a level that never began.
LONG CStore::Begin(TransactionKind kind) {
    if (kind == TransactionKind::Write && damaged) {
        return Fail("the store is damaged");
    }
    // A read inside a transaction has nothing to undo and needs no savepoint.
    if (depth > 0 && kind == TransactionKind::Read) {
        ++depth;
        savepoints.push_back(false);
        return ERROR_SUCCESS;
    }
    CStatement& statement =
        depth > 0 ? savepoint : (kind == TransactionKind::Write ? beginImmediate : begin);
    const LONG result = Run(statement.Start());
    if (result == ERROR_SUCCESS) {
        ++depth;
        savepoints.push_back(true);
    }
    return result;
}

// Needs a level from a successful Begin, since back() on an empty vector is undefined. Only the
// outermost commit makes changes lasting; an inner release merges them into the level around it.
LONG CStore::Commit() {
    ResetAll();
    const bool marked = savepoints.back();
    savepoints.pop_back();
    --depth;
    if (!marked) {
        return ERROR_SUCCESS;
    }
    const LONG result = Run(depth > 0 ? release.Start() : commit.Start());
    if (result != ERROR_SUCCESS) {
        // Puts the level back because Rollback pops it itself. After a failed Commit the level is
        // thus already closed, and the caller must not call Rollback for it.
        ++depth;
        savepoints.push_back(true);
        Rollback();
    }
    return result;
}

void CStore::Rollback() {
    ResetAll();
    // The cursors may have stopped on names that this rollback takes away again.
    Changed();
    const bool marked = savepoints.back();
    savepoints.pop_back();
    --depth;
    if (!marked) {
        return;
    }
    // SQLite rolls a transaction back itself after some failures (a full disk, for one);
    // undoing it again then fails, and that failure must not hide the first one's cause.
    const auto undo = [](CStatement& statement) {
        statement.Start().Step();
        statement.Start();
    };
    if (depth > 0) {
        undo(rollbackTo);
        // ROLLBACK TO undoes the changes but leaves the savepoint on SQLite's stack; the release
        // removes it, so that the next "reg" found is the outer level's.
        undo(release);
    } else {
        undo(rollback);
    }
}

// Uses IsVolatile as an existence test and drops the flag it reports. If the key is there, the
// caller's own code for "nothing found" stands; if it is gone, ERROR_KEY_DELETED replaces it.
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
    return rc == SQLITE_DONE ? MissingOr(parent, ERROR_FILE_NOT_FOUND) : Check(rc);
}

LONG CStore::CreateChild(std::int64_t parent, std::string_view name, bool isVolatile,
                         std::int64_t& child) {
    Changed();
    // A volatile key of an earlier boot still holds the name until it is removed.
    LONG result = Run(removeStaleChild.Start().Bind(1, parent).Bind(2, name).Bind(9, boot));
    if (result != ERROR_SUCCESS) {
        return result;
    }
    insertChild.Start().Bind(1, parent).Bind(2, name);
    // The boot column carries volatility: a boot id marks the key as volatile, NULL as stable.
    if (isVolatile) {
        insertChild.Bind(3, boot);
    } else {
        insertChild.BindNull(3);
    }
    const int rc = insertChild.Step();
    insertChild.Start();
    // A parent that no longer exists breaks the foreign key. A present child of the same name
    // breaks UNIQUE and gets the same answer, so callers look the name up first.
    if ((rc & 0xFF) == SQLITE_CONSTRAINT) {
        return ERROR_KEY_DELETED;
    }
    if (rc != SQLITE_DONE) {
        return Check(rc);
    }
    child = sqlite3_last_insert_rowid(db.get());
    return ERROR_SUCCESS;
}

// The query sees only keys present in this boot, so a volatile key left by an earlier boot answers
// as deleted.
LONG CStore::IsVolatile(std::int64_t key, bool& isVolatile) {
    keyBoot.Start().Bind(1, key).Bind(9, boot);
    const int rc = keyBoot.Step();
    if (rc == SQLITE_ROW) {
        isVolatile = !keyBoot.IsNull(0);
        return ERROR_SUCCESS;
    }
    return rc == SQLITE_DONE ? ERROR_KEY_DELETED : Check(rc);
}

LONG CStore::ChildAt(std::int64_t parent, DWORD index, std::string_view& name) {
    const bool continues = Continues(children, parent, index);
    // The version is read before the query. A commit by another process between the two then makes
    // the new cursor look outdated, which costs a recount, rather than current, which could skip
    // or repeat names.
    const std::int64_t version = continues ? children.version : DataVersion();
    CStatement& statement = continues ? childAfter : childAt;
    statement.Start().Bind(1, parent).Bind(9, boot);
    // Parameter ?2 means different things in the two statements. Index 0 binds the offset 0 and
    // may find "Alpha"; index 1 then binds "Alpha" and takes the next greater name. Names are
    // unique under a parent, so the strict comparison skips exactly that one.
    if (continues) {
        statement.Bind(2, children.name);
    } else {
        statement.Bind(2, std::int64_t{index});
    }
    const int rc = statement.Step();
    if (rc == SQLITE_ROW) {
        name = statement.Text(0);
        // The cursor keeps its own copy, because the view in name dies with the statement's next
        // step or reset.
        children = {parent, index, std::string(name), version, true};
        return ERROR_SUCCESS;
    }
    children.valid = false;
    return rc == SQLITE_DONE ? MissingOr(parent, ERROR_NO_MORE_ITEMS) : Check(rc);
}

// Volatile sub-keys of earlier boots do not count. On an error hasChildren is false, so the result
// must be checked first.
LONG CStore::HasChildren(std::int64_t key, bool& hasChildren) {
    anyChild.Start().Bind(1, key).Bind(9, boot);
    const int rc = anyChild.Step();
    anyChild.Start();
    hasChildren = rc == SQLITE_ROW;
    return Check(rc);
}

// The foreign keys cascade, so values and sub-keys go as well; a caller that wants to spare keys
// with sub-keys must ask HasChildren before. An id that no longer exists deletes nothing and still
// succeeds.
LONG CStore::DeleteKey(std::int64_t key) {
    Changed();
    return Run(deleteKey.Start().Bind(1, key));
}

LONG CStore::DeleteTree(std::int64_t key) {
    Changed();
    std::vector<std::int64_t> keys;
    // The ids are gathered before anything is deleted, because changing a table while a query
    // walks it can alter what the query returns. Key 5 with child 7 and grandchild 9 yields 9, 7,
    // 5. The query has no boot condition, so stale keys below are included.
    subtree.Start().Bind(1, key);
    int rc = SQLITE_ROW;
    while ((rc = subtree.Step()) == SQLITE_ROW) {
        keys.push_back(subtree.Int(0));
    }
    subtree.Start();
    if (rc != SQLITE_DONE) {
        return Check(rc);
    }
    for (const std::int64_t id : keys) {
        if (const LONG result = Run(deleteKey.Start().Bind(1, id)); result != ERROR_SUCCESS) {
            // Keys deleted so far stay deleted unless the caller rolls back its transaction.
            return result;
        }
    }
    return ERROR_SUCCESS;
}

LONG CStore::ReadValue(std::int64_t key, std::string_view name, DWORD& type,
                       std::span<const BYTE>& data) {
    readValue.Start().Bind(1, key).Bind(2, name);
    const int rc = readValue.Step();
    if (rc == SQLITE_ROW) {
        type = static_cast<DWORD>(readValue.Int(0));
        // Points into the statement's row, which is left in place on purpose; the next use of this
        // statement or the end of the transaction level invalidates it.
        data = readValue.Blob(1);
        return ERROR_SUCCESS;
    }
    return rc == SQLITE_DONE ? MissingOr(key, ERROR_FILE_NOT_FOUND) : Check(rc);
}

// Works like ChildAt with a cursor of its own, so walking a key's sub-keys and its values in turns
// does not disturb either.
LONG CStore::ValueAt(std::int64_t key, DWORD index, std::string_view& name, DWORD& type,
                     std::span<const BYTE>& data) {
    const bool continues = Continues(values, key, index);
    const std::int64_t version = continues ? values.version : DataVersion();
    CStatement& statement = continues ? valueAfter : valueAt;
    statement.Start().Bind(1, key);
    if (continues) {
        statement.Bind(2, values.name);
    } else {
        statement.Bind(2, std::int64_t{index});
    }
    const int rc = statement.Step();
    if (rc == SQLITE_ROW) {
        name = statement.Text(0);
        type = static_cast<DWORD>(statement.Int(1));
        data = statement.Blob(2);
        values = {key, index, std::string(name), version, true};
        return ERROR_SUCCESS;
    }
    values.valid = false;
    return rc == SQLITE_DONE ? MissingOr(key, ERROR_NO_MORE_ITEMS) : Check(rc);
}

// Inserts the value or replaces it in one statement. A conflict updates only type and data, so
// writing "PATH" over "Path" keeps the name "Path".
LONG CStore::WriteValue(std::int64_t key, std::string_view name, DWORD type,
                        std::span<const BYTE> data) {
    Changed();
    writeValue.Start().Bind(1, key).Bind(2, name).Bind(3, std::int64_t{type}).BindBlob(4, data);
    const int rc = writeValue.Step();
    writeValue.Start();
    // The key's row is gone and the foreign key refuses the value.
    if ((rc & 0xFF) == SQLITE_CONSTRAINT) {
        return ERROR_KEY_DELETED;
    }
    return rc == SQLITE_DONE ? ERROR_SUCCESS : Check(rc);
}

LONG CStore::DeleteValue(std::int64_t key, std::string_view name) {
    Changed();
    const LONG result = Run(deleteValue.Start().Bind(1, key).Bind(2, name));
    if (result != ERROR_SUCCESS) {
        return result;
    }
    // sqlite3_changes counts the rows of the latest write on the connection, so it must be read
    // before another one runs. Zero means that the value or its key was not there, and MissingOr
    // tells which.
    return sqlite3_changes(db.get()) == 0 ? MissingOr(key, ERROR_FILE_NOT_FOUND) : ERROR_SUCCESS;
}
