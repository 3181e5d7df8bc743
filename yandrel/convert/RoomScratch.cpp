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
    runStep([&] { tables::clearRooms(db); });
    for (const ClassSeats& c : classes) {
        // The discount is looked up before the row is added rather than written into the row
        // afterwards through a cursor: the rows read back are the same, with half the statements.
        const std::string& agio = discount(airline, c.letter);
        runStep([&] { tables::insertRoom(db, c.letter, agio, c.seats); });
    }
    std::vector<tables::RoomRow> rows;
    runStep([&] { rows = tables::roomsByAgio(db); });
    runStep([&] { tables::clearRooms(db); });
    return rows;
}

} // namespace yandrel
