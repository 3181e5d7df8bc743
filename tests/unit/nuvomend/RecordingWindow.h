/*
 * Fakes for the update window and the program starter that record what the updater did, so tests
 * can check what it showed and started. RecordingWindow keeps the latest state of each part of the
 * window. For list edits, messages and closing it also appends the call's name to calls, so their
 * order can be checked. RecordingStarter keeps each start request, or returns the failure it was
 * given without recording anything.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "nuvomend/ProgramStarter.h"
#include "nuvomend/UpdateWindow.h"

namespace nuvomend::testing {

// The window as the agent would see it, plus the order of the calls that changed it.
class RecordingWindow final : public UpdateWindow {
public:
    std::vector<std::string> list;
    std::vector<std::string> messages;
    std::vector<std::string> statusTexts;
    // Only list edits, messages and closeWindow append here; the progress, label and status
    // setters do not, so order checks cover just those calls.
    std::vector<std::string> calls;
    int progressMin = 0;
    int progressMax = 100;
    int progressValue = 0;
    std::string downloadedLabel;
    bool closed = false;

    void clearList() override
    {
        calls.push_back("clearList");
        list.clear();
    }
    void addListLine(const std::string& line) override
    {
        calls.push_back("addListLine");
        list.push_back(line);
    }
    void setListLine(size_t index, const std::string& line) override
    {
        calls.push_back("setListLine");
        // at() throws std::out_of_range for an index past the list, so setting a line that was
        // never added fails the test instead of writing out of bounds.
        list.at(index) = line;
    }
    void setProgressRange(int min, int max) override
    {
        progressMin = min;
        progressMax = max;
    }
    void setProgressValue(int value) override { progressValue = value; }
    void setDownloadedLabel(const std::string& text) override { downloadedLabel = text; }
    // Appended rather than replaced, so the whole sequence of status texts can be checked.
    void setStatusText(const std::string& text) override { statusTexts.push_back(text); }
    void showMessage(const std::string& text) override
    {
        calls.push_back("showMessage");
        messages.push_back(text);
    }
    void closeWindow() override
    {
        calls.push_back("closeWindow");
        closed = true;
    }
};

// Records what would have been started; fails when told to.
class RecordingStarter final : public ProgramStarter {
public:
    std::vector<std::pair<std::string, std::filesystem::path>> started;
    // When set, start returns this text and records nothing, so started stays as it was.
    std::optional<std::string> failure;

    std::optional<std::string> start(const std::string& program, const std::filesystem::path& workingFolder) override
    {
        if (failure)
            return failure;
        started.emplace_back(program, workingFolder);
        return std::nullopt;
    }
};

} // namespace nuvomend::testing
