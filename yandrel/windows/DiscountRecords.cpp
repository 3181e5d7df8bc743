/*
 * Keeps an in-memory copy of table Info with a cursor over it, and writes back through the held
 * connection only when the cursor leaves an edited or new row. rows_, pos_ and deleted_ together
 * decide the current row: pos_ -1 is BOF, count() is EOF, and deleted_ marks the gap a delete left
 * until the next move. Each move first leaves the current row, so its edits are written, or an
 * empty new row is dropped, before pos_ changes.
 */
#include "windows/DiscountRecords.h"

#include <algorithm>

#include "platform/RuntimeError.h"

namespace yandrel {

DiscountRecords::DiscountRecords(Database db) : db_(std::move(db))
{
    const Rows rows = db_.query("SELECT rowid, Flight, Room, Content FROM Info ORDER BY Flight, Room");
    for (const yandrel::Row& r : rows.rows) {
        Row row;
        row.rowid = r.rowid;
        for (int c = 0; c < kColumns; ++c)
            row.cells[c] = r.fields.at(static_cast<size_t>(c)).value_or(std::string());
        rows_.push_back(std::move(row));
    }
}

void DiscountRecords::noCurrentRow()
{
    // The engine's own words for a move or edit that needs a current row.
    throw RuntimeError("BOF 或 EOF 中有一个为真，或者当前记录已被删除，所需的操作要求一个当前记录。");
}

int DiscountRecords::absolutePosition() const
{
    // An empty set reports BOF even though pos_ starts at 0.
    if (rows_.empty() || pos_ < 0)
        return kPositionBOF;
    if (pos_ >= count())
        return kPositionEOF;
    return pos_ + 1;
}

void DiscountRecords::leaveRow()
{
    if (deleted_)
        deleted_ = false;
    else
        writeCurrent();
}

void DiscountRecords::writeCurrent()
{
    const int index = current();
    if (index < 0)
        return;
    Row& row = rows_[static_cast<size_t>(index)];
    if (row.isNew && !row.changed) {
        // A new row the agent typed nothing into is dropped, as the grid drops an empty new line.
        rows_.erase(rows_.begin() + index);
        if (pos_ > count())
            pos_ = count();
        return;
    }
    if (!row.changed)
        return;
    const std::vector<SqlValue> values = {row.cells[0], row.cells[1], row.cells[2]};
    if (row.isNew) {
        db_.execute("INSERT INTO Info (Flight, Room, Content) VALUES (?, ?, ?)", values);
        // The new rowid lets later edits and a delete of this row reach the table.
        row.rowid = db_.lastInsertRowid();
        row.isNew = false;
    } else {
        std::vector<SqlValue> withRowid = values;
        withRowid.emplace_back(row.rowid);
        db_.execute("UPDATE Info SET Flight = ?, Room = ?, Content = ? WHERE rowid = ?", withRowid);
    }
    // This is cleared only after the statement succeeds, so a failed write stays pending and is
    // tried again the next time the row is left.
    row.changed = false;
}

void DiscountRecords::moveFirst()
{
    if (rows_.empty())
        noCurrentRow();
    leaveRow();
    // Leaving can drop an empty new row that was the only one, so the set is checked again.
    if (rows_.empty())
        noCurrentRow();
    pos_ = 0;
}

void DiscountRecords::moveLast()
{
    if (rows_.empty())
        noCurrentRow();
    leaveRow();
    if (rows_.empty())
        noCurrentRow();
    pos_ = count() - 1;
}

void DiscountRecords::moveNext()
{
    if (deleted_) {
        // The row after the deleted one has moved up into its place (or the set ends there).
        deleted_ = false;
        return;
    }
    if (eof())
        noCurrentRow();
    leaveRow();
    pos_ = std::min(pos_ + 1, count());
}

void DiscountRecords::movePrevious()
{
    if (deleted_) {
        deleted_ = false;
        // After a delete, pos_ already indexes the row that followed. One step back therefore
        // reaches the row before the deleted one, and deleting the first row gives BOF (-1).
        pos_ = std::max(pos_ - 1, -1);
        return;
    }
    if (bof())
        noCurrentRow();
    leaveRow();
    pos_ = std::max(pos_ - 1, -1);
}

void DiscountRecords::moveTo(int index)
{
    if (index < 0 || index >= count())
        noCurrentRow();
    if (index == pos_ && !deleted_)
        return;
    leaveRow();
    // Leaving an empty new row drops it; it was the last row.
    pos_ = std::min(index, count() - 1);
}

void DiscountRecords::addNew()
{
    leaveRow();
    Row row;
    row.isNew = true;
    rows_.push_back(row);
    pos_ = count() - 1;
}

void DiscountRecords::deleteCurrent()
{
    const int index = current();
    if (index < 0)
        noCurrentRow();
    Row& row = rows_[static_cast<size_t>(index)];
    // An unwritten new row has no row in the table, so it is only removed from memory.
    if (!row.isNew)
        db_.execute("DELETE FROM Info WHERE rowid = ?", {row.rowid});
    rows_.erase(rows_.begin() + index);
    deleted_ = true;
}

void DiscountRecords::setCell(int index, int column, const std::string& value)
{
    if (index < 0 || index != current() || column < 0 || column >= kColumns)
        noCurrentRow();
    Row& row = rows_[static_cast<size_t>(index)];
    // Setting a cell to the text it already has leaves the row unchanged and unwritten.
    if (row.cells[static_cast<size_t>(column)] == value)
        return;
    row.cells[static_cast<size_t>(column)] = value;
    row.changed = true;
}

} // namespace yandrel
