#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "store/Database.h"
#include "store/Tables.h"

namespace yandrel {

// One booking class of a flight with seats: its letter and the seats text as on the page.
struct ClassSeats {
    std::string letter;
    std::string seats;
};

// The databases of one fare table conversion: the scratch table Room in Yandrel.MDB, refilled
// for every flight, and the discounts of Info in data.MDB. Both stay open for the whole
// conversion. All Room statements run inside one transaction that ends with the conversion, so
// a page of hundreds of flights costs one write to disk instead of one per statement; Room is
// emptied after every flight, so the committed state is the empty table. data.MDB is read
// inside one read transaction too, so its lookups do not lock and unlock the file each time.
//
// A database that cannot be opened, and a statement that fails, are skipped: without Room no
// class can be listed, without Info every class keeps the discount "0".
class RoomScratch {
public:
    explicit RoomScratch(const Store& store);
    ~RoomScratch();
    RoomScratch(const RoomScratch&) = delete;
    RoomScratch& operator=(const RoomScratch&) = delete;

    // Empties Room, adds one row per class with the airline's discount for it (or "0"), reads
    // the rows back ordered by discount and empties Room again. The order is ours to choose (the
    // column holds text): by the number the discount spells, highest first, a text that is no
    // number counting as 0, classes of equal value in letter order (tables::roomsByAgio).
    std::vector<tables::RoomRow> rank(const std::string& airline, const std::vector<ClassSeats>& classes);

    // Ends the transaction and closes both databases. Called by the destructor too.
    void close();

private:
    // The Content of the first Info row for the airline and class, or "0". Each pair is looked
    // up once per conversion: the same airline comes back on many flights of one page.
    const std::string& discount(const std::string& airline, const std::string& letter);

    std::optional<Database> service_;
    std::optional<Database> reference_;
    bool inTransaction_ = false;
    bool roomEmpty_ = false; // Room was emptied by this conversion and nothing added since
    std::map<std::pair<std::string, std::string>, std::string> discounts_;
};

} // namespace yandrel
