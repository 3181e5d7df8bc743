#pragma once

#include <gtest/gtest.h>
#include <memory>

#include "RecordingWindow.h"
#include "TempFolder.h"
#include "TestServer.h"
#include "nuvomend/CurlTransfer.h"
#include "nuvomend/FrmUpdate.h"

namespace nuvomend::testing {

// The updater's window behaviour in a scratch program folder, with the real curl transfer
// talking to a local server that serves the update list at /update_agent.asp.
class UpdaterFixture : public ::testing::Test {
protected:
    UpdaterFixture() { startUpdater(); }

    void startUpdater()
    {
        updater = std::make_unique<FrmUpdate>(program.root(), Arguments{server.url("/update_agent.asp"), "yandrel"},
                                              window, transfer, starter);
        updater->Form_Load();
    }

    // Serves the list and each file at /files/<name>, and returns the list's line for it.
    std::string serve(const std::string& display, const std::string& name, const std::string& content,
                      const std::string& size = "1", const std::string& digest = {})
    {
        server.set("/files/" + name, content);
        return display + "," + name + "," + server.url("/files/" + name) + "," + size +
               (digest.empty() ? "" : "," + digest) + "\r\n";
    }
    void setList(const std::string& list)
    {
        server.set("/update_agent.asp", TestServer::Reply::with(200, list, "text/plain"));
    }

    std::filesystem::path updateFolder() const { return program.root() / "update"; }

    TempFolder program;
    TestServer server;
    CurlTransfer transfer;
    RecordingWindow window;
    RecordingStarter starter;
    std::unique_ptr<FrmUpdate> updater;
};

} // namespace nuvomend::testing
