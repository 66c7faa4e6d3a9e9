/*
 * Wraps one SQLite prepared statement. The constructor prepares it and keeps the result code. Bind
 * calls fill its parameters, step or run execute it, the column getters read the current row, and
 * reset readies it for another run. A statement that failed to prepare never executes: each step
 * returns the preparation error.
 */
#include "SqliteStatement.h"

#include <sqlite3.h>

namespace korvel {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql)
    : prepared_(sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr))
{
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(statement_);
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value)
{
    sqlite3_bind_int64(statement_, index, value);
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so the viewed characters need not outlive this
    // call.
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

int SqliteStatement::step()
{
    return prepared_ == SQLITE_OK ? sqlite3_step(statement_) : prepared_;
}

int SqliteStatement::run()
{
    int result = step();
    while (result == SQLITE_ROW) {
        result = step();
    }
    return result;
}

void SqliteStatement::reset()
{
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

std::int64_t SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

std::string SqliteStatement::text(int column) const
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    // A NULL column yields a null pointer and becomes an empty string; the length comes from
    // sqlite3_column_bytes, so embedded zero bytes are kept.
    return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))) : std::string();
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

}  // namespace korvel
