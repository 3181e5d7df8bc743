/*
 * Tests recoverProgramFolder, the start-up cleanup. Without a journal it removes the updater's
 * hidden leftovers from the folder and its Update subfolder, both files and links starting with
 * ".nuvomend-". It keeps hidden folders and other entries. With a journal it cannot read, it
 * returns a problem that names the journal and changes nothing.
 */
#include <gtest/gtest.h>

#include "FolderSnapshot.h"
#include "TempFolder.h"
#include "nuvomend/StartupRecovery.h"

namespace nuvomend {
namespace {

using testing::entriesOf;
using testing::snapshotOf;
using testing::TempFolder;
using testing::writeFile;

namespace fs = std::filesystem;

TEST(RecoveryTest, LeftoversGoOnlyWhenNoJournalNamesThem)
{
    TempFolder program;
    const fs::path root = program.root();
    fs::create_directory(root / "Update");
    writeFile(root / "yandrel", "program");
    writeFile(root / ".nuvomend-abc.part", "half a file");
    writeFile(root / ".nuvomend-def.old", "a backup");
    // A leftover that is a symlink must be removed as a link; the file it points at stays.
    fs::create_symlink("yandrel", root / ".nuvomend-ghi.old");
    fs::create_directory(root / ".nuvomend-folder"); // not the updater's: left alone
    writeFile(root / ".other-hidden", "someone else's");
    writeFile(root / "Update" / ".nuvomend-jkl.part", "half a download");
    writeFile(root / "Update" / "cached.htm", "Yandrel's cached page");

    // An empty string means no problem was found.
    EXPECT_EQ(recoverProgramFolder(root), "");
    // entriesOf sorts by byte value, so '.' comes before uppercase 'U', which comes before
    // lowercase 'y'.
    EXPECT_EQ(entriesOf(root), (std::vector<std::string>{".nuvomend-folder", ".other-hidden", "Update", "yandrel"}));
    EXPECT_EQ(entriesOf(root / "Update"), (std::vector<std::string>{"cached.htm"}));
}

TEST(RecoveryTest, AnUnreadableJournalLeavesEverythingInPlace)
{
    const char* journals[] = {
        "",                                                               // empty
        "nuvomend journal 1\nyandrel\t\t.nuvomend-a.part\n",              // no end line: cut
        "nuvomend journal 1\n../x\t\t.nuvomend-a.part\nend\n",            // a path, not a name
        "nuvomend journal 1\nyandrel\tdata.MDB\t.nuvomend-a.part\nend\n", // backup not hidden
        "something else\nend\n",
    };
    for (const char* text : journals) {
        TempFolder program;
        const fs::path root = program.root();
        writeFile(root / "yandrel", "new program");
        writeFile(root / ".nuvomend-a.part", "new copy");
        writeFile(root / ".nuvomend-journal", text);
        // The snapshot records content, mode and link target, so any rename, removal or change of
        // mode shows up as a difference.
        const auto before = snapshotOf(root);

        const std::string problem = recoverProgramFolder(root);

        // Every bad journal must produce a problem that names the journal file.
        EXPECT_NE(problem.find(".nuvomend-journal"), std::string::npos) << text;
        EXPECT_EQ(snapshotOf(root), before) << text;
    }
}

} // namespace
} // namespace nuvomend
