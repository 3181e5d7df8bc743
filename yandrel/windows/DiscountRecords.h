#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "store/Database.h"

namespace yandrel {

// The record set the discount editor frmFlight is bound to: every row of Info ordered by
// Flight, Room, read once when the window opens, on a connection held open while it is open.
// Its cursor moves as the data engine's static record set did: it can stand before the first
// row (BOF) or after the last (EOF); moving past either end, or a move to the first or last
// row of an empty set, fails with the engine's error. A changed or new row is written when the
// cursor leaves it. Every failure is a RuntimeError carrying the text the agent is shown.
class DiscountRecords {
public:
    static constexpr int kColumns = 3; // Flight, Room, Content
    static constexpr std::array<const char*, kColumns> kColumnNames = {"Flight", "Room", "Content"};
    // AbsolutePosition when there is no current row.
    static constexpr int kPositionBOF = -2;
    static constexpr int kPositionEOF = -3;

    struct Row {
        std::int64_t rowid = 0;
        std::array<std::string, kColumns> cells;
        bool isNew = false;   // added, not yet written
        bool changed = false; // edited since last written
    };

    explicit DiscountRecords(Database db);

    int count() const { return static_cast<int>(rows_.size()); }
    bool bof() const { return pos_ < 0 || rows_.empty(); }
    bool eof() const { return pos_ >= count() || rows_.empty(); }
    // Index of the current row, or -1 when there is none.
    int current() const { return bof() || eof() || deleted_ ? -1 : pos_; }
    // 1 for the first row; kPositionBOF / kPositionEOF when there is no current row.
    int absolutePosition() const;
    const Row& row(int index) const { return rows_.at(static_cast<size_t>(index)); }

    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    // The grid puts the cursor on a row the agent chose.
    void moveTo(int index);
    // Starts a new row after the last one and makes it current.
    void addNew();
    // Deletes the current row from the table; the cursor stays where the row was.
    void deleteCurrent();
    // Edits a cell of the current row; written when the cursor leaves the row.
    void setCell(int index, int column, const std::string& value);
    // Writes the current row if it changed (the window closing leaves the row too).
    void writeCurrent();

private:
    [[noreturn]] static void noCurrentRow();
    void leaveRow();

    Database db_;
    std::vector<Row> rows_;
    int pos_ = 0;          // -1: BOF; count(): EOF
    bool deleted_ = false; // the current row was deleted
};

} // namespace yandrel
