// Preloaded into a program (LD_PRELOAD), makes its store as full as a full disk does: no
// SQLite connection it opens may grow the database beyond the pages it has, so a write that
// needs another page answers SQLITE_FULL.

#include <sqlite3.h>

namespace {

int LimitToCurrentSize(sqlite3* db, char** /*error*/, const sqlite3_api_routines* /*api*/) {
    // Never below the pages in use: 1 means as many as there are.
    return sqlite3_exec(db, "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr);
}

[[gnu::constructor]] void Install() {
    // SQLite's own signature for an entry point, cast as its documentation shows.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&LimitToCurrentSize));
}

}  // namespace
