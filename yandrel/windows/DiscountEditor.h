#pragma once

#include <functional>
#include <memory>
#include <string>

#include "browser/Shell.h"
#include "store/Database.h"
#include "windows/DiscountRecords.h"

namespace yandrel {

// What a key of frmFlight does: the buttons it stands for, or nothing (the control keeps it).
enum class FlightKey { Escape, End, Home, Up, PageUp, Down, PageDown, Other };
enum class FlightCommand { None, Close, First, Last, Previous, Next };

// The behaviour of frmFlight, the airline discount editor, apart from its widgets: the record
// set over table Info, the buttons' steps, the "Record: N" status and the keys of the old
// window. A failing step is shown with the data engine's text and leaves the record set where
// the failure left it. The Qt window shows the grid and forwards its buttons and keys here.
class DiscountEditor {
public:
    DiscountEditor(const Store& store, MessageBoxes& messages);

    // Null when the table could not be read (the failure was shown).
    DiscountRecords* records() const { return records_.get(); }
    // "Record: N" after every move; empty without a record set.
    std::string status() const;
    // What a beep does (the window rings the system bell).
    std::function<void()> beep = [] {};

    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdFirst_Click();
    void cmdLast_Click();
    void cmdNext_Click();
    void cmdPrevious_Click();
    // The window closes: the row being edited is written, not lost.
    void closing();
    // Shows a failure of an edit the grid made.
    void showError(const std::string& text);

    // Ctrl alone turns Up and Down into the ends; Esc in a cell being edited is the editor's.
    static FlightCommand commandFor(FlightKey key, bool ctrlAlone, bool editingCell);

private:
    void step(const std::function<void()>& steps);

    MessageBoxes& messages_;
    std::unique_ptr<DiscountRecords> records_;
};

// Where frmFlight's parts go for its inner height and outer width, in twips, as the old
// window's resize arithmetic put them. A part whose size comes out negative is not moved.
struct FlightLayout {
    struct Box {
        int left = 0, top = 0, width = 0, height = 0;
    };
    Box statBox, buttonBar, grid;
    bool gridPlaced = false;
    Box buttons[3]; // cmdAdd, cmdDelete, cmdClose
    Box first, previous, status, next, last;
    bool statusPlaced = false;

    static FlightLayout forWindow(int innerHeightTwips, int outerWidthTwips, int innerWidthTwips);
};

} // namespace yandrel
