/*
 * Drives the account dialog through a fake main window. ok writes the typed account into
 * SessionState and into the first Account row, adding that row when the table is empty. load shows
 * the stored first row, and cancel leaves state and table alone. ReadAccount and ReadVariables
 * copy stored rows into the state. Quotes and markup pass through unchanged everywhere.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "session/Account.h"
#include "session/Variables.h"
#include "store/Tables.h"
#include "support/FakeWebMainWindow.h"

namespace yandrel::testing {
namespace {

class AccountTest : public ::testing::Test {
protected:
    Rows accounts()
    {
        // Rows come in rowid order, so index 0 is the first row, the one the dialog reads and
        // changes.
        return w.main.context().store.service().query("SELECT \"User\", Pass FROM Account ORDER BY rowid");
    }

    FakeWebMainWindow w;
    AccountDialog& dialog = w.main.accountDialog();
    SessionState& state = w.main.state();
};

TEST_F(AccountTest, OkOnAnEmptyTableAddsOneRowAndMakesTheAccountCurrent)
{
    w.main.mAccount_Click();
    EXPECT_EQ(dialog.load().userName, "");
    // Quotes and angle brackets are stored and kept exactly as typed.
    dialog.ok("o'neil", "p'ss\"<>");
    EXPECT_EQ(state.User, "o'neil");
    EXPECT_EQ(state.Pass, "p'ss\"<>");
    const Rows rows = accounts();
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.rows[0].fields[1], Field("p'ss\"<>"));
    // ok only saves the account; it does not open the login window.
    EXPECT_FALSE(w.shell.isOpen(WindowId::frmLogin));

    // Empty values still overwrite the first row rather than adding one, and login then refuses
    // with a prompt to set the account.
    dialog.ok("", "");
    EXPECT_EQ(accounts().rows.size(), 1u);
    EXPECT_EQ(dialog.load().userName, "");
    w.main.mlogin_Click();
    EXPECT_EQ(w.shell.messageTexts(), std::vector<std::string>{"请设定登录帐号！"});
}

TEST_F(AccountTest, OkChangesOnlyTheFirstRowAndLoadShowsTheStoredAccount)
{
    auto db = w.main.context().store.service();
    db.execute("INSERT INTO Account (\"User\", Pass) VALUES ('first', '1'), ('second', '2')");
    // ReadAccount puts the first stored row, 'first', into the state.
    ReadAccount(w.main.context());
    EXPECT_EQ(state.User, "first");

    dialog.ok("changed", "3");
    const Rows rows = accounts();
    ASSERT_EQ(rows.rows.size(), 2u);
    EXPECT_EQ(rows.rows[0].fields[0], Field("changed"));
    EXPECT_EQ(rows.rows[1].fields[0], Field("second"));

    // The boxes show what is stored, not what is in memory.
    state.User = "refused-by-service";
    EXPECT_EQ(dialog.load().userName, "changed");
    EXPECT_EQ(dialog.load().password, "3");
}

TEST_F(AccountTest, CancelChangesNothing)
{
    w.main.mAccount_Click();
    dialog.cancel();
    EXPECT_FALSE(w.shell.isOpen(WindowId::frmLogin));
    EXPECT_EQ(state.User, "");
    EXPECT_TRUE(accounts().rows.empty());
}

TEST_F(AccountTest, WithoutTheDatabaseTheAccountStillChangesInMemory)
{
    // With the database file removed, load shows empty boxes and ok still changes the account held
    // in memory.
    std::filesystem::remove(w.folder.path("Yandrel.MDB"));
    EXPECT_EQ(dialog.load().userName, "");
    dialog.ok("agent", "secret");
    EXPECT_EQ(state.User, "agent");
    EXPECT_FALSE(w.shell.isOpen(WindowId::frmLogin));
}

TEST_F(AccountTest, ReadVariablesKeepsValuesOfMissingOrEmptyRows)
{
    auto db = w.main.context().store.service();
    tables::updateVariable(db, "AgentAbout", "Tom's");
    // A NULL Content and a deleted row both leave the state field as it was. TimeDiff stays at the
    // 11 it already held.
    db.execute("UPDATE Variable SET Content = NULL WHERE Variable = 'TimeDiff'");
    db.execute("DELETE FROM Variable WHERE Variable = 'AgentID'");
    state.AgentID = "kept";
    ReadVariables(w.main.context());
    EXPECT_EQ(state.TimeDiff, "11");
    EXPECT_EQ(state.AgentID, "kept");
    EXPECT_EQ(state.AgentAbout, "Tom's");

    // Once the row holds a value, that value replaces the old one.
    tables::updateVariable(db, "TimeDiff", "5");
    ReadVariables(w.main.context());
    EXPECT_EQ(state.TimeDiff, "5");
}

} // namespace
} // namespace yandrel::testing
