/*
 * A cursor over one table, loaded in full by a single SELECT that puts rowid first. assign changes
 * only the copy in memory and marks its column; update writes the marked columns, by INSERT for a
 * row added with addNew and by UPDATE on rowid otherwise. Every move first writes the pending
 * changes of the row it leaves. pos_ equal to npos means before the first row, and a pos_ equal to
 * count() means past the last row.
 */
#include "store/RecordSet.h"

#include "platform/RuntimeError.h"

namespace yandrel {

RecordSet::RecordSet(Database& db, std::string table, std::string columns, std::string tail,
                     std::vector<SqlValue> params)
    : db_(&db), table_(std::move(table))
{
    // Table, column names and tail are pasted into the statement, while the values are bound.
    // rowid comes first so that query moves it into Row::rowid and the fields line up with the
    // columns.
    std::string sql = "SELECT rowid, " + columns + " FROM " + table_;
    if (!tail.empty())
        sql += " " + tail;
    rows_ = db_->query(sql, params);
    // One dirty flag per column, all clear until assign.
    dirty_.assign(rows_.columns.size(), false);
}

Row& RecordSet::current()
{
    if (!open_ || eof() || bof())
        throw RuntimeError("no current row in " + table_);
    return rows_.rows[pos_];
}

const Row& RecordSet::current() const
{
    if (!open_ || eof() || bof())
        throw RuntimeError("no current row in " + table_);
    return rows_.rows[pos_];
}

Field RecordSet::field(std::string_view name) const
{
    return current().fields[rows_.column(name)];
}

void RecordSet::assign(std::string_view name, Field value)
{
    const size_t column = rows_.column(name);
    // Only the in-memory row changes; the table is written by update() or by the next move.
    current().fields[column] = std::move(value);
    dirty_[column] = true;
}

void RecordSet::addNew()
{
    if (!open_)
        throw RuntimeError("the record set of " + table_ + " is closed");
    // Pending changes of the current row are written before the new row is added.
    if (!eof() && !bof())
        update();
    Row row;
    // The new row is all nulls and exists only in memory until update() inserts it.
    row.fields.assign(rows_.columns.size(), std::nullopt);
    rows_.rows.push_back(std::move(row));
    pos_ = rows_.rows.size() - 1;
    dirty_.assign(rows_.columns.size(), false);
    isNew_ = true;
}

void RecordSet::update()
{
    Row& row = current();
    std::vector<SqlValue> values;
    std::string columns;
    std::string sets;
    for (size_t i = 0; i < dirty_.size(); ++i) {
        if (!dirty_[i])
            continue;
        // Column names are quoted as SQL identifiers, taken as the query reported them.
        const std::string quoted = "\"" + rows_.columns[i] + "\"";
        columns += (columns.empty() ? "" : ", ") + quoted;
        sets += (sets.empty() ? "" : ", ") + quoted + " = ?";
        // Assigned values are bound as text, or as null when the field holds nothing.
        values.push_back(row.fields[i] ? SqlValue(*row.fields[i]) : SqlValue(nullptr));
    }
    if (isNew_) {
        // A new row with nothing assigned is inserted with the table's defaults.
        if (columns.empty())
            db_->execute("INSERT INTO " + table_ + " DEFAULT VALUES");
        else {
            std::string marks;
            for (size_t i = 0; i < values.size(); ++i)
                marks += i ? ", ?" : "?";
            db_->execute("INSERT INTO " + table_ + " (" + columns + ") VALUES (" + marks + ")", values);
        }
        // The new rowid is kept so that later updates and deletes of this row find it.
        row.rowid = db_->lastInsertRowid();
        isNew_ = false;
    } else if (!sets.empty()) {
        values.emplace_back(row.rowid);
        db_->execute("UPDATE " + table_ + " SET " + sets + " WHERE rowid = ?", values);
    }
    dirty_.assign(rows_.columns.size(), false);
}

void RecordSet::moveNext()
{
    if (!eof() && !bof())
        update();
    // Moving forward from past the last row throws.
    if (eof())
        throw RuntimeError("moved past the last row of " + table_);
    pos_ = (pos_ == npos) ? 0 : pos_ + 1;
}

void RecordSet::movePrevious()
{
    if (!eof() && !bof())
        update();
    if (bof())
        throw RuntimeError("moved before the first row of " + table_);
    // From the first row the cursor goes to npos, before the first row.
    pos_ = (pos_ == 0) ? npos : pos_ - 1;
}

void RecordSet::moveFirst()
{
    if (!eof() && !bof())
        update();
    // On an empty set this leaves the cursor past the end, so eof() holds.
    pos_ = 0;
}

void RecordSet::moveLast()
{
    if (!eof() && !bof())
        update();
    pos_ = rows_.rows.empty() ? 0 : rows_.rows.size() - 1;
}

void RecordSet::deleteCurrent()
{
    Row& row = current();
    // A row added but never written exists only in memory, so only it is removed.
    if (!isNew_)
        db_->execute("DELETE FROM " + table_ + " WHERE rowid = ?", {row.rowid});
    // After the erase, the same position holds the next row, or is past the end when the last row
    // was deleted.
    rows_.rows.erase(rows_.rows.begin() + static_cast<std::ptrdiff_t>(pos_));
    dirty_.assign(rows_.columns.size(), false);
    isNew_ = false;
}

void RecordSet::close()
{
    // Writes nothing: changes not yet passed to update() are lost. Later reads and writes of the
    // row throw.
    open_ = false;
}

} // namespace yandrel
