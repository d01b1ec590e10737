#pragma once
// Direct access to a store file, for what the registry functions cannot do to it: hold it
// busy, damage it, or build what they would refuse.

#include <sqlite3.h>

#include <fstream>
#include <string>

class CRawStore {
public:
    explicit CRawStore(const std::string& path) { sqlite3_open(path.c_str(), &db); }
    ~CRawStore() { sqlite3_close(db); }
    CRawStore(const CRawStore&) = delete;
    CRawStore& operator=(const CRawStore&) = delete;

    bool Exec(const std::string& sql) {
        return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    // The first column of the first row, or -1.
    long long Number(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        long long value = -1;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            value = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
        return value;
    }

private:
    sqlite3* db = nullptr;
};

// Overwrites the first page of the table's b-tree with garbage; the store must be closed.
inline bool DamageTable(const std::string& path, const std::string& table) {
    long long page = 0;
    long long pageSize = 0;
    {
        CRawStore raw(path);
        page = raw.Number("SELECT rootpage FROM sqlite_master WHERE name = '" + table + "'");
        pageSize = raw.Number("PRAGMA page_size");
    }
    if (page <= 0 || pageSize <= 0) {
        return false;
    }
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp((page - 1) * pageSize);
    const std::string garbage(64, '\xEE');
    file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    return static_cast<bool>(file);
}
