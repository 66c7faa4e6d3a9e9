#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace korvel {

// One prepared SQL statement, finalized when it goes. Binding indexes start at 1, column
// indexes at 0, as in SQLite.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // The result of preparing it: SQLITE_OK or the error.
    int prepared() const { return prepared_; }

    SqliteStatement& bind(int index, std::int64_t value);
    SqliteStatement& bind(int index, std::string_view text);

    // SQLITE_ROW while rows come, SQLITE_DONE at the end, or the error.
    int step();
    // Steps to the end; SQLITE_DONE on success.
    int run();
    // Ready to run again with new bindings.
    void reset();

    std::int64_t integer(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;

private:
    sqlite3_stmt* statement_ = nullptr;
    int prepared_;
};

}  // namespace korvel
