#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/Database.h"

namespace yandrel {

// An updatable set of rows of one table, positioned on its first row: the cursor the program
// edits rows through. Changes to the current row are written by update(), and also when the
// cursor moves off the row, as the record sets the program was written for do.
class RecordSet {
public:
    // Rows of `table` with the given columns ("*" for all), an optional "Where ..."/"Order By
    // ..." tail and its bound values. Throws RuntimeError when the statement fails.
    RecordSet(Database& db, std::string table, std::string columns = "*", std::string tail = {},
              std::vector<SqlValue> params = {});

    bool eof() const { return pos_ >= rows_.rows.size(); }
    bool bof() const { return pos_ == npos; }
    size_t count() const { return rows_.rows.size(); }
    size_t position() const { return pos_; }

    // Value of a column of the current row, case of the name ignored; throws RuntimeError when
    // there is no current row or no such column.
    Field field(std::string_view name) const;
    void assign(std::string_view name, Field value);

    void addNew();
    void update();
    void moveNext();
    void movePrevious();
    void moveFirst();
    void moveLast();
    // Deletes the current row from the table; the cursor stays on the position it had.
    void deleteCurrent();
    void close();

private:
    Row& current();
    const Row& current() const;

    static constexpr size_t npos = static_cast<size_t>(-1);
    Database* db_;
    std::string table_;
    Rows rows_;
    size_t pos_ = 0;
    std::vector<bool> dirty_;
    bool isNew_ = false;
    bool open_ = true;
};

} // namespace yandrel
