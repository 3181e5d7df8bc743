/*
 * Tests the airline discount editor over a scratch Info table: the navigation buttons and their
 * beeps, deleting down to nothing and adding again, a missing table, the key-to-command mapping
 * and the window layout. The fixture records every message box, and DiscountEditor::beep is
 * swapped for a counter so beeps can be checked without sound.
 */
#include "windows/DiscountEditor.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/Clock.h"
#include "support/FakeWebShell.h"
#include "support/InfoTable.h"
#include "support/TempProgramFolder.h"

namespace yandrel::testing {
namespace {

// The discount editor over a scratch Info table, with the boxes it shows recorded.
class DiscountEditorTest : public ::testing::Test {
protected:
    // Each row is three column strings; stored() reads the table back as one comma-joined string
    // per row, so "cz","y","6" comes back as "cz,y,6".
    void fill(const std::vector<std::array<const char*, 3>>& rows) { fillInfo(store, rows); }
    std::vector<std::string> stored() { return infoRows(store); }

    // Declaration order matters: folder is taken from temp and store from folder and clock, so
    // temp must be built first.
    TempProgramFolder temp;
    ProgramFolder folder = temp.folder();
    SettableClock clock;
    Store store{folder, clock};
    FakeWebShell boxes;
};

TEST_F(DiscountEditorTest, ButtonsMoveAndBeepAtTheEnds)
{
    fill({{"CA", "Y", "8.5"}, {"CA", "F", "10"}, {"MU", "Y", "7"}});
    DiscountEditor editor(store, boxes);
    int beeps = 0;
    editor.beep = [&] { ++beeps; };
    EXPECT_EQ(editor.status(), "Record: 1");
    struct Step {
        void (DiscountEditor::*button)();
        const char* status;
        int beeps;
    };
    // Traced: Previous on record 1 beeps (1); Next reaches 2; Last reaches 3; Next on 3 beeps (2);
    // First returns to 1 without a beep. Only moving past an end beeps.
    const Step steps[] = {
        {&DiscountEditor::cmdPrevious_Click, "Record: 1", 1}, {&DiscountEditor::cmdNext_Click, "Record: 2", 1},
        {&DiscountEditor::cmdLast_Click, "Record: 3", 1},     {&DiscountEditor::cmdNext_Click, "Record: 3", 2},
        {&DiscountEditor::cmdFirst_Click, "Record: 1", 2},
    };
    for (const Step& s : steps) {
        (editor.*s.button)();
        EXPECT_EQ(editor.status(), s.status);
        EXPECT_EQ(beeps, s.beeps);
    }
    // Moving and beeping never raises a message box.
    EXPECT_TRUE(boxes.messages.empty());
}

// The agent who deleted every row can add one again; the new row is written when left.
TEST_F(DiscountEditorTest, DeletingEveryRowThenAddingOne)
{
    fill({{"CA", "Y", "8.5"}});
    DiscountEditor editor(store, boxes);
    editor.cmdDelete_Click(); // the last row: the move after it fails with the engine's text
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_NE(boxes.messages[0].text.find("BOF"), std::string::npos);
    // The delete reaches the table at once, before any closing().
    EXPECT_TRUE(stored().empty());

    editor.cmdAdd_Click();
    // Adding after the failed move shows no second box.
    EXPECT_EQ(boxes.messages.size(), 1u);
    ASSERT_EQ(editor.records()->count(), 1);
    EXPECT_EQ(editor.status(), "Record: 1");
    for (int column = 0; column < 3; ++column)
        editor.records()->setCell(0, column, std::array<const char*, 3>{"cz", "y", "6"}[column]);
    // Leaving the editor is what writes the added row.
    editor.closing();
    EXPECT_EQ(stored(), std::vector<std::string>{"cz,y,6"});
}

TEST_F(DiscountEditorTest, AnUnreadableTableIsToldOnceAndTheButtonsDoNothing)
{
    // With the table gone, loading fails once; records() stays null, and the buttons and closing()
    // do nothing and show no further box.
    store.reference().execute("DROP TABLE Info");
    DiscountEditor editor(store, boxes);
    EXPECT_EQ(editor.records(), nullptr);
    EXPECT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(editor.status(), "");
    editor.cmdAdd_Click();
    editor.cmdNext_Click();
    editor.closing();
    EXPECT_EQ(boxes.messages.size(), 1u);
}

TEST(DiscountEditorKeys, KeysStandForTheButtons)
{
    struct Case {
        FlightKey key;
        bool ctrlAlone;
        bool editing;
        FlightCommand command;
    };
    // Escape closes only when no cell is being edited; PageDown still moves while editing; Ctrl
    // turns Up into First and Down into Last.
    const Case cases[] = {
        {FlightKey::Escape, false, false, FlightCommand::Close},
        {FlightKey::Escape, false, true, FlightCommand::None}, // cancels the cell's edit instead
        {FlightKey::Up, false, false, FlightCommand::Previous},
        {FlightKey::Up, true, false, FlightCommand::First},
        {FlightKey::PageDown, false, true, FlightCommand::Next},
        {FlightKey::Down, true, false, FlightCommand::Last},
        {FlightKey::Home, false, false, FlightCommand::First},
        {FlightKey::End, true, false, FlightCommand::Last},
        {FlightKey::Other, true, false, FlightCommand::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DiscountEditor::commandFor(c.key, c.ctrlAlone, c.editing), c.command)
            << static_cast<int>(c.key) << " " << c.ctrlAlone << " " << c.editing;
}

TEST(DiscountEditorLayout, PartsFollowTheWindowAndNegativeSizesAreSkipped)
{
    // Traced: status box top 6600-330=6270, button bar top 5895, grid height 5865, third button
    // left 2190, status width 5500, next at 6200, last at 6540.
    const FlightLayout open = FlightLayout::forWindow(6600, 7000, 6880);
    EXPECT_EQ(open.statBox.top, 6600 - 330);
    EXPECT_EQ(open.buttonBar.top, 6600 - 330 - 375);
    EXPECT_TRUE(open.gridPlaced);
    EXPECT_EQ(open.grid.height, 6600 - 30 - 375 - 330);
    EXPECT_EQ(open.buttons[2].left, 2 * 1095);
    EXPECT_TRUE(open.statusPlaced);
    EXPECT_EQ(open.status.width, 7000 - 1500);
    EXPECT_EQ(open.next.left, 7000 - 1500 + 700);
    EXPECT_EQ(open.last.left, open.next.left + 340);

    // Grid height 500-735 and status width 1000-1500 are both negative, so neither part is placed.
    const FlightLayout tiny = FlightLayout::forWindow(500, 1000, 900);
    EXPECT_FALSE(tiny.gridPlaced);
    EXPECT_FALSE(tiny.statusPlaced);
}

} // namespace
} // namespace yandrel::testing
