/*
 * Checks that ProgramFolder resolves each path segment case-insensitively against entries that
 * exist, accepting backslash or slash separators, and strips a trailing separator from its root.
 */
#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempProgramFolder.h"

namespace yandrel {
namespace {

TEST(ProgramFolder, NamesResolveToExistingEntriesWhateverTheirCase)
{
    testing::TempProgramFolder dir(false);
    std::ofstream(dir.root() / "data.MDB") << "x";
    std::filesystem::create_directory(dir.root() / "Update");
    std::ofstream(dir.root() / "Update" / "YD_TimeTable.htm") << "x";
    const ProgramFolder folder = dir.folder();

    // All four spellings resolve to the one file's real name, data.MDB.
    for (const char* name : {"data.MDB", "Data.MDB", "Data.mdb", "DATA.mdb"})
        EXPECT_EQ(folder.path(name), dir.root() / "data.MDB") << name;
    EXPECT_EQ(folder.path("update"), dir.root() / "Update");
    EXPECT_EQ(folder.path("update\\YD_TIMETABLE.htm"), dir.root() / "Update" / "YD_TimeTable.htm");
    // The existing folder takes its real case, Update, while the new file name keeps the spelling
    // it was given.
    EXPECT_EQ(folder.path("update/new.htm"), dir.root() / "Update" / "new.htm");
    EXPECT_EQ(folder.path("Missing.htm"), dir.root() / "Missing.htm") << "a new file keeps the caller's spelling";
}

TEST(ProgramFolder, RootHasNoTrailingSeparator)
{
    testing::TempProgramFolder dir(false);
    // The trailing slash given here is gone from text().
    ProgramFolder folder(dir.root().string() + "/");
    EXPECT_EQ(folder.text(), dir.root().string());
}

} // namespace
} // namespace yandrel
