#pragma once

#include <cstddef>
#include <string>

namespace nuvomend {

// What the behaviour asks of the window frmUpdate. The window shows exactly what it is
// handed. Calls may come from a worker thread while a transfer runs; an implementation
// hands them to its own thread and must not block on the agent.
class UpdateWindow {
public:
    virtual ~UpdateWindow() = default;

    // lstWork
    virtual void clearList() = 0;
    virtual void addListLine(const std::string& line) = 0;
    virtual void setListLine(size_t index, const std::string& line) = 0;
    // ProgressBar1
    virtual void setProgressRange(int min, int max) = 0;
    virtual void setProgressValue(int value) = 0;
    // lbldownloaded
    virtual void setDownloadedLabel(const std::string& text) = 0;
    // sb1's simple text
    virtual void setStatusText(const std::string& text) = 0;
    // A message box with an OK button.
    virtual void showMessage(const std::string& text) = 0;
    // Closes the window, which ends the program.
    virtual void closeWindow() = 0;
};

} // namespace nuvomend
