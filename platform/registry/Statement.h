#pragma once
// One prepared SQLite statement, kept for the life of its connection and reused: each use
// starts with Start(), binds, steps and reads its columns.

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/base/WinTypes.h"

class CStatement {
public:
    int Prepare(sqlite3* db, const char* sql);

    // Resets the statement and clears its bindings.
    CStatement& Start();
    CStatement& Bind(int index, std::int64_t value);
    CStatement& Bind(int index, std::string_view text);
    CStatement& BindBlob(int index, std::span<const BYTE> data);
    CStatement& BindNull(int index);

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();

    std::int64_t Int(int column) const;
    bool IsNull(int column) const;
    // Valid until the next Step() or Start().
    std::string_view Text(int column) const;
    std::span<const BYTE> Blob(int column) const;

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* handle) const { sqlite3_finalize(handle); }
    };
    std::unique_ptr<sqlite3_stmt, Finalizer> statement;
};
