/*
 * Drives the discount editor's record set from the window's buttons and keys, and lays the window
 * out. Every button runs its moves through step. Step does nothing when the record set could not
 * be built, and it shows a failure's text instead of letting it escape. The cursor rules
 * themselves belong to DiscountRecords. The layout is plain arithmetic on the window's sizes.
 */
#include "windows/DiscountEditor.h"

#include <exception>

namespace yandrel {
namespace {

// Design-time sizes, in twips.
constexpr int kButtonBarHeight = 375;
constexpr int kStatusBarHeight = 330;
constexpr int kButtonWidth = 1095;
constexpr int kButtonHeight = 300;
constexpr int kNavigationWidth = 345;

} // namespace

DiscountEditor::DiscountEditor(const Store& store, MessageBoxes& messages) : messages_(messages)
{
    // A failure leaves records_ null, so every later button does nothing and status stays empty.
    try {
        records_ = std::make_unique<DiscountRecords>(store.reference());
    } catch (const std::exception& e) {
        showError(e.what());
    }
}

std::string DiscountEditor::status() const
{
    return records_ ? "Record: " + std::to_string(records_->absolutePosition()) : std::string();
}

void DiscountEditor::showError(const std::string& text)
{
    // A failure to show the message is swallowed, so neither step nor the constructor throws.
    try {
        messages_.show(text, {}, MessageIcon::None);
    } catch (const std::exception&) {
        // Nothing more can be told.
    }
}

void DiscountEditor::step(const std::function<void()>& steps)
{
    if (!records_)
        return;
    try {
        steps();
    } catch (const std::exception& e) {
        showError(e.what());
    }
}

void DiscountEditor::cmdAdd_Click()
{
    step([&] {
        // An empty table has no last row to move to: the new row is simply the first.
        if (records_->count() > 0)
            records_->moveLast();
        records_->addNew();
    });
}

void DiscountEditor::cmdDelete_Click()
{
    step([&] {
        // The delete leaves the cursor on a gap, and moveNext then only clears that gap, so the
        // cursor is on the row that moved up. When the deleted row was the last one, this lands on
        // EOF and moveLast goes back to the new last row.
        records_->deleteCurrent();
        records_->moveNext();
        if (records_->eof())
            records_->moveLast();
    });
}

void DiscountEditor::cmdFirst_Click()
{
    step([&] { records_->moveFirst(); });
}

void DiscountEditor::cmdLast_Click()
{
    step([&] { records_->moveLast(); });
}

void DiscountEditor::cmdNext_Click()
{
    step([&] {
        if (!records_->eof())
            records_->moveNext();
        // Moving past either end rings the bell and stays on the end row. With 3 rows at index 2,
        // moveNext reaches EOF (3), the bell rings and moveLast returns to index 2.
        if (records_->eof() && records_->count() >= 1) {
            beep();
            records_->moveLast();
        }
    });
}

void DiscountEditor::cmdPrevious_Click()
{
    step([&] {
        if (!records_->bof())
            records_->movePrevious();
        if (records_->bof() && records_->count() >= 1) {
            beep();
            records_->moveFirst();
        }
    });
}

void DiscountEditor::closing()
{
    step([&] { records_->writeCurrent(); });
}

FlightCommand DiscountEditor::commandFor(FlightKey key, bool ctrlAlone, bool editingCell)
{
    switch (key) {
    case FlightKey::Escape:
        // A cell being edited keeps Esc to cancel its edit instead of closing the window.
        return editingCell ? FlightCommand::None : FlightCommand::Close;
    case FlightKey::End:
        return FlightCommand::Last;
    case FlightKey::Home:
        return FlightCommand::First;
    case FlightKey::Up:
    case FlightKey::PageUp:
        return ctrlAlone ? FlightCommand::First : FlightCommand::Previous;
    case FlightKey::Down:
    case FlightKey::PageDown:
        return ctrlAlone ? FlightCommand::Last : FlightCommand::Next;
    case FlightKey::Other:
        break;
    }
    return FlightCommand::None;
}

FlightLayout FlightLayout::forWindow(int innerHeightTwips, int outerWidthTwips, int innerWidthTwips)
{
    FlightLayout l;
    // The grid takes what the two bars and a 30-twip gap leave: an inner height of 4000 gives 4000
    // - 30 - 375 - 330 = 3265.
    const int gridHeight = innerHeightTwips - 30 - kButtonBarHeight - kStatusBarHeight;
    l.statBox = {0, innerHeightTwips - kStatusBarHeight, innerWidthTwips, kStatusBarHeight};
    l.buttonBar = {0, innerHeightTwips - kStatusBarHeight - kButtonBarHeight, innerWidthTwips, kButtonBarHeight};
    l.gridPlaced = gridHeight >= 0;
    l.grid = {0, 0, innerWidthTwips, gridHeight};
    for (int i = 0; i < 3; ++i)
        l.buttons[i] = {i * kButtonWidth, 30, kButtonWidth, kButtonHeight};
    l.first = {0, 0, kNavigationWidth, kButtonHeight};
    l.previous = {kNavigationWidth, 0, kNavigationWidth, kButtonHeight};
    // For an outer width of 6000, the status takes 4500 twips starting at 690, next starts at 5200
    // and last at 5540.
    const int statusWidth = outerWidthTwips - 1500;
    l.statusPlaced = statusWidth >= 0;
    l.status = {2 * kNavigationWidth, 0, statusWidth, kButtonHeight};
    const int nextLeft = statusWidth + 700;
    l.next = {nextLeft, 0, kNavigationWidth, kButtonHeight};
    l.last = {nextLeft + 340, 0, kNavigationWidth, kButtonHeight};
    return l;
}

} // namespace yandrel
