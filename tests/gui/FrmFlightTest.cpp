// The discount editor frmFlight on a scratch copy of data.MDB: order, record display, the
// navigation buttons and keys at the ends, delete, add, edits written when a row is left.

#include <QAbstractItemModel>
#include <QDir>
#include <QLabel>
#include <QTableView>
#include <QTest>

#include "browser/Shell.h"
#include "support/GuiTestMain.h"
#include "platform/Clock.h"
#include "windows/DiscountRecords.h"
#include "qt/FrmFlight.h"
#include "store/Database.h"
#include "support/InfoTable.h"
#include "support/TempProgramFolder.h"

using namespace yandrel;
using namespace yandrel::qt;

namespace {

// Answers every message box without showing a window: each text shown, confirmed or prompted is
// kept in texts, so a test can require that no message appeared at all.
class RecordedMessages : public MessageBoxes {
public:
    std::vector<std::string> texts;
    // afterClose runs at once, inside show, so code that waits for the box to close goes on before
    // show returns.
    void show(const std::string& text, const std::string&, MessageIcon, std::function<void()> afterClose) override
    {
        texts.push_back(text);
        if (afterClose)
            afterClose();
    }
    bool confirm(const std::string& text) override
    {
        texts.push_back(text);
        // Every confirmation is answered yes, so a delete asked for by a test goes through without
        // a question.
        return true;
    }
    std::optional<std::string> prompt(const std::string& text, const std::string& value) override
    {
        texts.push_back(text);
        // The prompt returns the value it was offered, as if the user accepted it unchanged.
        return value;
    }
};

// Members are built in the order they are declared: folder comes from temp, and store needs folder
// and clock, so moving a member above the ones it uses breaks construction.
struct Fixture {
    testing::TempProgramFolder temp;
    ProgramFolder folder = temp.folder();
    SettableClock clock;
    Store store{folder, clock};
    RecordedMessages messages;

    // Each row is three texts, for the table's three columns; they are written to the store before
    // any form is built on it.
    explicit Fixture(const std::vector<std::array<const char*, 3>>& rows) { testing::fillInfo(store, rows); }
    std::vector<std::string> stored() { return testing::infoRows(store); }
};

// Joins the first three columns of each model row with commas, so the row CA, F, 10 reads
// "CA,F,10" and can be compared with the strings from stored().
QStringList gridRows(const FrmFlight& form)
{
    QStringList rows;
    const QAbstractItemModel* m = form.grid()->model();
    for (int r = 0; r < m->rowCount(); ++r)
        rows << m->index(r, 0).data().toString() + "," + m->index(r, 1).data().toString() + "," +
                    m->index(r, 2).data().toString();
    return rows;
}

} // namespace

class FrmFlightTest : public QObject {
    Q_OBJECT
private slots:
    void rowsInOrderAndNavigationAtTheEnds();
    void keysMoveAsTheButtons();
    void editsAreWrittenWhenTheRowIsLeft();
    void deleteTheLastRowShowsTheNewLast();
    void emptyTable();
    void escapeCancelsTheCellEdit();
};

void FrmFlightTest::rowsInOrderAndNavigationAtTheEnds()
{
    // The rows are written out of order: the grid is expected to sort them by the first column,
    // then the second, so CA,F comes before CA,Y.
    Fixture f({{"CA", "Y", "8.5"}, {"CA", "F", "10"}, {"MU", "Y", "7"}});
    FrmFlight form(f.store, f.messages);
    int beeps = 0;
    // Each beep only increments the counter, so a test can count the refusals at the ends of the
    // table.
    form.beep = [&] { ++beeps; };
    form.show();
    // The window must be exposed before the grab below can produce a picture of it.
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QCOMPARE(form.windowTitle(), QStringLiteral("航空公司折扣信息"));
    QCOMPARE(gridRows(form), (QStringList{"CA,F,10", "CA,Y,8.5", "MU,Y,7"}));
    QCOMPARE(form.status(), QStringLiteral("Record: 1"));

    // The picture of the editor with its rows, for the record.
    QDir().mkpath(YANDREL_BUILD_DIR "/screenshots");
    QVERIFY(form.grab().save(YANDREL_BUILD_DIR "/screenshots/frmFlight.png"));

    form.cmdPrevious_Click(); // at the first row: beep, stays
    QCOMPARE(beeps, 1);
    QCOMPARE(form.status(), QStringLiteral("Record: 1"));
    form.cmdNext_Click();
    form.cmdNext_Click();
    QCOMPARE(form.status(), QStringLiteral("Record: 3"));
    QCOMPARE(beeps, 1);
    form.cmdNext_Click(); // at the last row: beep, stays
    QCOMPARE(beeps, 2);
    QCOMPARE(form.status(), QStringLiteral("Record: 3"));
    // The grid row is zero-based, while the status counts from one: "Record: 3" is row 2.
    QCOMPARE(form.grid()->currentIndex().row(), 2);
    form.cmdFirst_Click();
    QCOMPARE(form.status(), QStringLiteral("Record: 1"));
    form.cmdLast_Click();
    QCOMPARE(form.status(), QStringLiteral("Record: 3"));
    // If a message did appear, the first text is printed as the failure reason.
    QVERIFY2(f.messages.texts.empty(), f.messages.texts.empty() ? "" : f.messages.texts.front().c_str());
}

void FrmFlightTest::keysMoveAsTheButtons()
{
    // Sorted, the rows are CA,F; CA,Y; CZ,B; MU,Y, so the last of them is Record: 4.
    Fixture f({{"CA", "Y", "8.5"}, {"CA", "F", "10"}, {"MU", "Y", "7"}, {"CZ", "B", "6"}});
    FrmFlight form(f.store, f.messages);
    int beeps = 0;
    form.beep = [&] { ++beeps; };
    form.show();
    form.activateWindow();
    // Key clicks reach the grid only when the window is active and the grid has focus.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.grid()->setFocus();

    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* status;
    };
    // Traced from Record: 1: Ctrl+Down goes to 4, Up to 3, Ctrl+PageUp to 1, Ctrl+Shift+Down moves
    // one row to 2, PageDown moves one row to 3, End goes to 4, Down stays at 4 and beeps, and
    // Ctrl+Home goes to 1.
    const Step steps[] = {
        {Qt::Key_Down, Qt::ControlModifier, "Record: 4"},                     // Ctrl alone: to the end
        {Qt::Key_Up, Qt::NoModifier, "Record: 3"},                            // one up
        {Qt::Key_PageUp, Qt::ControlModifier, "Record: 1"},                   // Ctrl alone: to the start
        {Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier, "Record: 2"}, // not Ctrl alone: one down
        {Qt::Key_PageDown, Qt::NoModifier, "Record: 3"},
        {Qt::Key_End, Qt::NoModifier, "Record: 4"},
        {Qt::Key_Down, Qt::NoModifier, "Record: 4"}, // at the end: beep, stays
        {Qt::Key_Home, Qt::ControlModifier, "Record: 1"},
    };
    for (const Step& s : steps) {
        QTest::keyClick(form.grid(), s.key, s.modifiers);
        QCOMPARE(form.status(), QString::fromLatin1(s.status));
    }
    // The only beep comes from Down on the last row.
    QCOMPARE(beeps, 1);
    // Escape with no cell editor open closes the form.
    QTest::keyClick(form.grid(), Qt::Key_Escape);
    QVERIFY(!form.isVisible());
}

void FrmFlightTest::editsAreWrittenWhenTheRowIsLeft()
{
    Fixture f({{"CA", "Y", "8.5"}, {"CA", "F", "10"}});
    FrmFlight form(f.store, f.messages);
    form.show();
    QAbstractItemModel* model = form.grid()->model();

    // After sorting, the second row (index 1) is CA,Y.
    form.cmdNext_Click(); // on (CA, Y)
    // The edit is made on the model alone; the store stays unchanged while this row is current.
    QVERIFY(model->setData(model->index(1, 2), "9", Qt::EditRole));
    QCOMPARE(f.stored(), (std::vector<std::string>{"CA,F,10", "CA,Y,8.5"})); // not yet: still on the row
    form.cmdFirst_Click();
    QCOMPARE(f.stored(), (std::vector<std::string>{"CA,F,10", "CA,Y,9"}));

    // A new empty row is appended at index 2 and becomes current, so the status reads "Record: 3".
    form.cmdAdd_Click(); // a new row after the last, current
    QCOMPARE(form.status(), QStringLiteral("Record: 3"));
    // The window was never waited on to become active, so focus is only required when it is
    // active.
    QVERIFY(form.grid()->hasFocus() || !form.isActiveWindow());
    QVERIFY(model->setData(model->index(2, 0), "MU", Qt::EditRole));
    QVERIFY(model->setData(model->index(2, 1), "Y", Qt::EditRole));
    QVERIFY(model->setData(model->index(2, 2), "7", Qt::EditRole));
    form.cmdPrevious_Click();
    QCOMPARE(f.stored(), (std::vector<std::string>{"CA,F,10", "CA,Y,9", "MU,Y,7"}));

    // A new row left empty is not written; closing writes the row being edited.
    form.cmdAdd_Click();
    // Leaving the empty new row drops it: the grid is back to three rows.
    form.cmdFirst_Click();
    QCOMPARE(gridRows(form).size(), 3);
    QVERIFY(model->setData(model->index(0, 2), "11", Qt::EditRole));
    // Closing writes the edited first row, so 10 becomes 11 in the store.
    form.close();
    QCOMPARE(f.stored(), (std::vector<std::string>{"CA,F,11", "CA,Y,9", "MU,Y,7"}));
    QVERIFY2(f.messages.texts.empty(), f.messages.texts.empty() ? "" : f.messages.texts.front().c_str());
}

void FrmFlightTest::deleteTheLastRowShowsTheNewLast()
{
    Fixture f({{"CA", "Y", "8.5"}, {"CA", "F", "10"}, {"MU", "Y", "7"}});
    FrmFlight form(f.store, f.messages);
    form.show();
    form.cmdLast_Click();
    // After the last row is deleted, the current row becomes the new last one, index 1, shown as
    // "Record: 2".
    form.cmdDelete_Click();
    QCOMPARE(gridRows(form), (QStringList{"CA,F,10", "CA,Y,8.5"}));
    QCOMPARE(form.status(), QStringLiteral("Record: 2"));
    QCOMPARE(form.grid()->currentIndex().row(), 1);
    QCOMPARE(f.stored(), (std::vector<std::string>{"CA,F,10", "CA,Y,8.5"}));

    form.cmdFirst_Click(); // a middle or first row: the next one moves up into its place
    // Deleting the first row leaves only CA,Y, which moves up into its place as Record: 1.
    form.cmdDelete_Click();
    QCOMPARE(gridRows(form), (QStringList{"CA,Y,8.5"}));
    QCOMPARE(form.status(), QStringLiteral("Record: 1"));
    QVERIFY2(f.messages.texts.empty(), f.messages.texts.empty() ? "" : f.messages.texts.front().c_str());
}

void FrmFlightTest::emptyTable()
{
    Fixture f({});
    FrmFlight form(f.store, f.messages);
    int beeps = 0;
    form.beep = [&] { ++beeps; };
    form.show();
    // With no rows, the status does not show a record number.
    QVERIFY(form.status().startsWith("Record: -"));

    form.cmdNext_Click();
    form.cmdPrevious_Click();
    // On an empty table, Next and Previous do not beep.
    QCOMPARE(beeps, 0);
    QVERIFY2(f.messages.texts.empty(), f.messages.texts.empty() ? "" : f.messages.texts.front().c_str());

    // The agent who deleted every row can add one again.
    form.cmdDelete_Click();
    // Delete on an empty table gives exactly one message, and that message contains "BOF".
    QCOMPARE(f.messages.texts.size(), size_t(1));
    QVERIFY(f.messages.texts[0].find("BOF") != std::string::npos);
    form.cmdAdd_Click();
    // Adding a row shows no further message.
    QCOMPARE(f.messages.texts.size(), size_t(1));
    QCOMPARE(form.grid()->model()->rowCount(), 1);
    QCOMPARE(form.status(), QStringLiteral("Record: 1"));
    QAbstractItemModel* model = form.grid()->model();
    QVERIFY(model->setData(model->index(0, 0), "CZ", Qt::EditRole));
    QVERIFY(model->setData(model->index(0, 1), "Y", Qt::EditRole));
    QVERIFY(model->setData(model->index(0, 2), "6", Qt::EditRole));
    // Closing writes the filled new row; it becomes the store's only row.
    form.close();
    QCOMPARE(f.stored(), (std::vector<std::string>{"CZ,Y,6"}));
}

// Esc in a cell being edited cancels that edit; the window stays open and nothing is written.
// Esc outside an editor closes the window.
void FrmFlightTest::escapeCancelsTheCellEdit()
{
    Fixture f({{"CA", "Y", "8.5"}});
    FrmFlight form(f.store, f.messages);
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.cmdFirst_Click();
    // The cell edited below is the third column of the only row, which holds 8.5.
    form.grid()->setCurrentIndex(form.grid()->model()->index(0, 2));
    form.grid()->setFocus();
    QTest::keyClick(form.grid(), Qt::Key_F2); // opens the cell editor
    QWidget* editor = QApplication::focusWidget();
    // F2 has opened an editor inside the grid's viewport, and that editor holds the focus.
    QVERIFY(editor && form.grid()->viewport()->isAncestorOf(editor));
    QTest::keyClicks(editor, "99");
    // Escape in the editor throws away the typed 99; the form stays open and the cell still shows
    // 8.5.
    QTest::keyClick(editor, Qt::Key_Escape);
    QVERIFY(form.isVisible());
    QCOMPARE(form.grid()->model()->index(0, 2).data().toString(), QStringLiteral("8.5"));
    form.cmdLast_Click();
    // Leaving the row writes nothing, because the cancelled edit never reached the model.
    QCOMPARE(f.stored(), (std::vector<std::string>{"CA,Y,8.5"}));
    // Retries until the focus is outside the viewport, so the next Escape reaches the grid and not
    // an editor.
    QTRY_VERIFY(!form.grid()->viewport()->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(form.grid(), Qt::Key_Escape);
    // This Escape, with no editor open, closes the form, and the store still holds the original
    // row.
    QVERIFY(!form.isVisible());
    QCOMPARE(f.stored(), (std::vector<std::string>{"CA,Y,8.5"}));
}

YANDREL_GUI_TEST_MAIN(FrmFlightTest)
#include "FrmFlightTest.moc"
