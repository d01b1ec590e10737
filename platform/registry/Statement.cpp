/*
 * Carries out the bind, step and read cycle of a prepared SQLite statement. Start and the binding
 * methods return the object, so one chain can set everything before Step; the column readers then
 * look at the row Step stopped on. Views from Text and Blob point into SQLite's own memory.
 */
#include "platform/registry/Statement.h"

int CStatement::Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    return rc;
}

CStatement& CStatement::Start() {
    // Reset comes before any binding: SQLite refuses to bind to a statement that was stepped and
    // not reset. Its result only repeats the last step's error, so it is dropped.
    sqlite3_reset(statement.get());
    sqlite3_clear_bindings(statement.get());
    return *this;
}

CStatement& CStatement::Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(statement.get(), index, value);
    return *this;
}

CStatement& CStatement::Bind(int index, std::string_view text) {
    // A null pointer would bind NULL; an empty name is the text "".
    sqlite3_bind_text(statement.get(), index, text.empty() ? "" : text.data(),
                      static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

CStatement& CStatement::BindBlob(int index, std::span<const BYTE> data) {
    if (data.empty()) {
        // Binding a null pointer would store NULL; a zero-length blob keeps an empty value
        // distinct from it.
        sqlite3_bind_zeroblob(statement.get(), index, 0);
    } else {
        sqlite3_bind_blob(statement.get(), index, data.data(), static_cast<int>(data.size()),
                          SQLITE_TRANSIENT);
    }
    return *this;
}

CStatement& CStatement::BindNull(int index) {
    sqlite3_bind_null(statement.get(), index);
    return *this;
}

int CStatement::Step() {
    return sqlite3_step(statement.get());
}

std::int64_t CStatement::Int(int column) const {
    return sqlite3_column_int64(statement.get(), column);
}

bool CStatement::IsNull(int column) const {
    return sqlite3_column_type(statement.get(), column) == SQLITE_NULL;
}

std::string_view CStatement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), column));
    // Asked after the text, so that the count belongs to the UTF-8 form just fetched.
    const int size = sqlite3_column_bytes(statement.get(), column);
    return text == nullptr ? std::string_view{} : std::string_view(text, static_cast<size_t>(size));
}

std::span<const BYTE> CStatement::Blob(int column) const {
    const auto* data = static_cast<const BYTE*>(sqlite3_column_blob(statement.get(), column));
    const int size = sqlite3_column_bytes(statement.get(), column);
    return data == nullptr ? std::span<const BYTE>{}
                           : std::span<const BYTE>(data, static_cast<size_t>(size));
}
