// The two packages as an agent's machine gets them: the Debian package unpacked into a scratch
// root and the portable program folder unpacked into a scratch folder, each started through
// its launcher under a display of its own against the demo service, updated through Nuvomend
// with the service's update list and started again.

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>

#include "e2e/ChildProcess.h"
#include "e2e/DatabaseRows.h"
#include "e2e/PageChecks.h"
#include "e2e/ProgramSession.h"
#include "e2e/UpdaterWindow.h"
#include "e2e/Waiting.h"

namespace yandrel::e2e {
namespace {

using namespace std::chrono_literals;

// What the update list delivers as the program: it says that it ran and what it was given.
constexpr const char* kDeliveredProgram = "#!/bin/sh\necho \"delivered $*\" >>\"$(dirname \"$0\")/delivered.log\"\n";

std::string run(const std::vector<std::string>& argv)
{
    int status = 0;
    const std::string out = outputOf(argv, {}, &status);
    if (status != 0) {
        std::string command;
        for (const std::string& a : argv)
            command += a + " ";
        throw std::runtime_error("failed: " + command);
    }
    return out;
}

mode_t modeOf(const std::filesystem::path& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

std::filesystem::path onlyFile(const std::filesystem::path& folder, const std::string& extension)
{
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().string().ends_with(extension))
            return entry.path();
    throw std::runtime_error("no " + extension + " in " + folder.string());
}

// The login servers pointed at the demo service and the account stored, as the agent does
// with the program's own windows; plus a cache row that must outlive starts and upgrades.
void prepareForDemo(const std::filesystem::path& folder, const DemoServiceProcess* service)
{
    run({"sqlite3", (folder / "Yandrel.MDB").string(),
         "DELETE FROM Account; INSERT INTO Account (\"User\", Pass) VALUES ('plana', 'demo');"
         "INSERT INTO AVCmdFiles (AVCmd, FileName) VALUES ('KEEPME', '20260101000000');"});
    if (service)
        run({"sqlite3", (folder / "data.MDB").string(),
             "DELETE FROM LoginServer; INSERT INTO LoginServer (Id, LoginServer, Selected) VALUES (1, '" +
                 service->host("service") + "', 1);"});
}

bool agentDataKept(const std::filesystem::path& folder)
{
    return databaseRows(folder / "Yandrel.MDB", "SELECT \"User\" FROM Account") ==
               std::vector<Row>{{{"User", "plana"}}} &&
           databaseRows(folder / "Yandrel.MDB", "SELECT FileName FROM AVCmdFiles WHERE AVCmd = 'KEEPME'").size() == 1;
}

std::vector<std::string> demoHosts(const std::string& launcher, const DemoServiceProcess& service)
{
    return {launcher,
            "--default-host",
            service.host("service"),
            "--booking-host",
            service.host("booking"),
            "--booking-domain",
            service.bookingDomain(),
            "--plan-c-home",
            "http://" + service.host("planc") + "/"};
}

class InstalledLayout : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        scratch_ = newScratchFolder("package");
        updates_ = scratch_ / "updates";
        std::filesystem::create_directories(updates_);
        std::ofstream(updates_ / "yandrel", std::ios::binary) << kDeliveredProgram;
        // The packages of this build, and a newer Debian package of the same files.
        const std::string config = std::string(YANDREL_BUILD_DIR) + "/CPackConfig.cmake";
        for (const char* generator : {"DEB", "TGZ"})
            run({YANDREL_CPACK, "--config", config, "-G", generator, "-B", (scratch_ / "v1").string()});
        run({YANDREL_CPACK, "--config", config, "-G", "DEB", "-B", (scratch_ / "v2").string(), "-D",
             "CPACK_DEBIAN_PACKAGE_VERSION=99.0.0"});
    }
    static void TearDownTestSuite()
    {
        if (std::getenv("YANDREL_E2E_KEEP") == nullptr) {
            std::error_code ec;
            std::filesystem::remove_all(scratch_, ec);
        }
    }

    // 帮助 > 在线升级, then in Nuvomend 下载更新文件, 更新 and 关闭, which starts the program
    // named "yandrel" again. `folder` is the program folder the updater lies in.
    static void updateThroughNuvomend(ProgramSession& s, const std::filesystem::path& folder)
    {
        s.chooseMenuItem(3, 0);
        ASSERT_TRUE(eventually(60s, [&] { return !s.programRunning(); }));
        UpdaterWindow updater(s.agent(), folder / "nuvomend");
        ASSERT_TRUE(updater.found()) << "Nuvomend's window did not show from " << folder;
        updater.download();
        ASSERT_TRUE(updater.dismissMessage()) << "成功下载！";
        updater.update();
        ASSERT_TRUE(updater.dismissMessage()) << "成功更新到最新版本！";
        updater.close();
        EXPECT_TRUE(eventually(60s, [&] { return std::filesystem::exists(folder / "delivered.log"); }))
            << "the restarted program is the delivered one";
        EXPECT_TRUE(eventually(60s, [&] { return !updater.running(); }));
    }

    static inline std::filesystem::path scratch_;
    static inline std::filesystem::path updates_;
};

TEST_F(InstalledLayout, DebianPackageGivesEachAgentAFolderThatUpgradesAndUpdatesKeep)
{
    const std::filesystem::path deb = onlyFile(scratch_ / "v1", ".deb");
    const std::filesystem::path root = scratch_ / "root";
    run({"dpkg-deb", "-x", deb.string(), root.string()});
    const std::filesystem::path opt = root / "opt/yandrel";
    for (const char* file :
         {"opt/yandrel/yandrel", "opt/yandrel/nuvomend", "opt/yandrel/Yandrel.MDB", "opt/yandrel/data.MDB",
          "opt/yandrel/AutoSubmitAms.htm", "usr/bin/yandrel", "usr/share/applications/example.yandrel.Yandrel.desktop",
          "usr/share/metainfo/example.yandrel.Yandrel.metainfo.xml",
          "usr/share/icons/hicolor/scalable/apps/example.yandrel.Yandrel.svg",
          "usr/share/icons/hicolor/48x48/apps/example.yandrel.Yandrel.png", "usr/share/doc/yandrel/copyright",
          "usr/share/doc/yandrel/changelog.Debian.gz"})
        EXPECT_TRUE(std::filesystem::is_regular_file(root / file)) << file;
    const std::string depends = run({"dpkg-deb", "-f", deb.string(), "Depends"});
    for (const char* package :
         {"libqt6webenginecore6", "libqt6webenginecore6-bin", "qt6-translations-l10n", "libsqlite3-0", "libcurl4"})
        EXPECT_NE(depends.find(package), std::string::npos) << package << " in " << depends;
    // lintian fails on errors only: its warnings and notes are for the packager to weigh.
    int status = 0;
    const std::string report = outputOf({"lintian", "--tag-display-limit", "0", deb.string()}, {}, &status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "lintian (from ./dev's package list)\n" << report;

    const std::filesystem::path data = scratch_ / "data";
    const std::filesystem::path agent = data / "yandrel";
    const std::map<std::string, std::string> env = {{"XDG_DATA_HOME", data.string()},
                                                    {"HOME", (scratch_ / "home").string()}};
    const std::string launcher = (root / "usr/bin/yandrel").string();

    // The first start makes the agent's folder from the delivered files; the installed folder
    // is not written to. The program cannot reach the delivered login servers here: it is
    // ended once its window is up.
    {
        VirtualDisplay display(scratch_);
        std::map<std::string, std::string> first = env;
        first["DISPLAY"] = display.name();
        first["QTWEBENGINE_DISABLE_SANDBOX"] = "1";
        first["YANDREL_TRACE"] = (scratch_ / "first.trace").string();
        ChildProcess program(
            {{launcher}, first, {"QT_QPA_PLATFORM"}, scratch_ / "first.log", scratch_ / "first.log", scratch_});
        ASSERT_TRUE(eventually(120s, [&] {
            std::error_code ec;
            return std::filesystem::file_size(scratch_ / "first.trace", ec) > 0 && !ec;
        })) << fileBytes(scratch_ / "first.log");
        program.stop();
    }
    EXPECT_EQ(modeOf(agent), 0700u);
    for (const char* name : {"Yandrel.MDB", "data.MDB", "AutoSubmitAms.htm"}) {
        EXPECT_EQ(fileBytes(agent / name), fileBytes(opt / name)) << name;
        EXPECT_EQ(modeOf(agent / name), 0600u) << name;
    }
    EXPECT_EQ(fileBytes(agent / "nuvomend"), fileBytes(opt / "nuvomend"));
    EXPECT_FALSE(std::filesystem::exists(agent / "yandrel")) << "the installed program runs until an update";
    EXPECT_FALSE(std::filesystem::exists(findIgnoringCase(opt, "Update")));

    // A newer package unpacked over the first one; the agent's account and cache row outlive
    // the second start, and the update lands in the agent's folder.
    SessionOptions options;
    options.serviceArguments = {"--update-dir", updates_.string()};
    options.environment = env;
    InstalledProgram installed;
    installed.home = agent;
    installed.command = [&](const DemoServiceProcess& service) {
        prepareForDemo(agent, &service);
        run({"dpkg-deb", "-x", onlyFile(scratch_ / "v2", ".deb").string(), root.string()});
        return demoHosts(launcher, service);
    };
    {
        ProgramSession s(options, installed);
        EXPECT_TRUE(agentDataKept(agent));
        EXPECT_EQ(fileBytes(agent / "nuvomend"), fileBytes(opt / "nuvomend"));
        updateThroughNuvomend(s, agent);
    }
    EXPECT_EQ(fileBytes(agent / "yandrel"), kDeliveredProgram);
    EXPECT_TRUE(std::filesystem::exists(findIgnoringCase(agent, "ReadMe.txt")));
    EXPECT_FALSE(std::filesystem::exists(findIgnoringCase(opt, "ReadMe.txt")));
    EXPECT_TRUE(agentDataKept(agent));

    // From now on the launcher starts the delivered program.
    std::filesystem::remove(agent / "delivered.log");
    outputOf({launcher, "--from-launcher"}, env, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(fileBytes(agent / "delivered.log"), "delivered --from-launcher\n");
}

TEST_F(InstalledLayout, PortableFolderIsTheProgramFolderAndUpdatesInPlace)
{
    const std::filesystem::path unpacked = scratch_ / "portable";
    std::filesystem::create_directories(unpacked);
    run({"tar", "-xzf", onlyFile(scratch_ / "v1", ".tar.gz").string(), "-C", unpacked.string()});
    const std::filesystem::path folder = onlyFile(unpacked, "");
    for (const char* file : {"yandrel", "nuvomend", "Yandrel.MDB", "data.MDB", "AutoSubmitAms.htm", "start-yandrel"})
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / file)) << file;
    EXPECT_EQ(modeOf(folder / "Yandrel.MDB") & 077, 0u) << "the account will be stored there";

    SessionOptions options;
    options.serviceArguments = {"--update-dir", updates_.string()};
    options.environment = {{"XDG_DATA_HOME", (scratch_ / "portable-data").string()}};
    InstalledProgram installed;
    installed.home = folder;
    installed.command = [&](const DemoServiceProcess& service) {
        prepareForDemo(folder, &service);
        return demoHosts((folder / "start-yandrel").string(), service);
    };
    {
        ProgramSession s(options, installed);
        updateThroughNuvomend(s, folder);
    }
    EXPECT_EQ(fileBytes(folder / "yandrel"), kDeliveredProgram);
    EXPECT_TRUE(agentDataKept(folder));
    EXPECT_FALSE(std::filesystem::exists(scratch_ / "portable-data")) << "no per-user folder for a portable install";
}

} // namespace
} // namespace yandrel::e2e
