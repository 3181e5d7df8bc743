#include "convert/RoomScratch.h"

#include "platform/RuntimeError.h"
#include "platform/StepGuard.h"

namespace yandrel {

RoomScratch::RoomScratch(const Store& store)
{
    try {
        service_.emplace(store.service());
        service_->begin();
        inTransaction_ = true;
    } catch (const RuntimeError&) {
        // Without the service database no class can be listed; the page is still written.
    }
    try {
        reference_.emplace(store.reference());
        runStep([&] { reference_->begin(); });
    } catch (const RuntimeError&) {
        reference_.reset();
    }
}

RoomScratch::~RoomScratch()
{
    close();
}

void RoomScratch::close()
{
    if (service_ && inTransaction_) {
        inTransaction_ = false;
        try {
            service_->commit();
        } catch (const RuntimeError&) {
            service_->rollback();
        }
    }
    if (reference_)
        reference_->rollback(); // nothing was written there
    service_.reset();
    reference_.reset();
}

const std::string& RoomScratch::discount(const std::string& airline, const std::string& letter)
{
    auto key = std::make_pair(airline, letter);
    auto it = discounts_.find(key);
    if (it != discounts_.end())
        return it->second;
    std::string value = "0";
    if (reference_) {
        runStep([&] {
            // A row whose Content is empty gives no discount, like a missing row: an empty
            // database value reads as null, which never compares unequal to "0".
            if (auto content = tables::lookupDiscount(*reference_, airline, letter); content && !content->empty())
                value = *content;
        });
    }
    return discounts_.emplace(std::move(key), std::move(value)).first->second;
}

std::vector<tables::RoomRow> RoomScratch::rank(const std::string& airline, const std::vector<ClassSeats>& classes)
{
    if (!service_)
        return {};
    Database& db = *service_;
    // Room is emptied before the flight's classes go in; after a flight of this conversion it
    // already is.
    if (!roomEmpty_)
        runStep([&] { tables::clearRooms(db); });
    std::vector<tables::RoomRow> added;
    added.reserve(classes.size());
    for (const ClassSeats& c : classes) {
        // The discount is looked up before the row is added rather than written into the row
        // afterwards through a cursor: the rows read back are the same, with fewer statements.
        added.push_back({c.letter, discount(airline, c.letter), c.seats});
    }
    runStep([&] { tables::insertRooms(db, added); });
    std::vector<tables::RoomRow> rows;
    runStep([&] { rows = tables::roomsByAgio(db); });
    roomEmpty_ = runStep([&] { tables::clearRooms(db); });
    return rows;
}

} // namespace yandrel
