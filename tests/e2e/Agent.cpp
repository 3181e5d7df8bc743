/*
 * Each action runs xdotool to its end through outputOf, on the agent's display and under a UTF-8
 * locale, and the queries parse what xdotool prints. mainWindow combines windows and box to pick
 * one window by area.
 */
#include "e2e/Agent.h"

#include <sstream>

#include "e2e/ChildProcess.h"

namespace yandrel::e2e {

std::string Agent::run(const std::vector<std::string>& arguments, int* status) const
{
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // Window names are UTF-8 text.
    return outputOf(argv, {{"DISPLAY", display_}, {"LC_ALL", "C.UTF-8"}}, status);
}

std::vector<std::string> Agent::windows(pid_t pid) const
{
    // xdotool search prints one window id per line; reading by whitespace collects them, and empty
    // output gives an empty list.
    std::istringstream out(run({"search", "--onlyvisible", "--pid", std::to_string(pid)}));
    std::vector<std::string> ids;
    for (std::string id; out >> id;)
        ids.push_back(id);
    return ids;
}

std::string Agent::mainWindow(pid_t pid) const
{
    std::string best;
    // Starting at 0 with a strict comparison skips zero-sized windows and keeps the first listed
    // among equal areas, so no windows, or only empty ones, leaves "".
    long area = 0;
    for (const std::string& id : windows(pid)) {
        const WindowBox b = box(id);
        // The product is taken in long so that large sizes do not overflow int.
        if (static_cast<long>(b.width) * b.height > area) {
            area = static_cast<long>(b.width) * b.height;
            best = id;
        }
    }
    return best;
}

std::string Agent::windowName(const std::string& window) const
{
    std::string name = run({"getwindowname", window});
    // xdotool ends its output with a line break, which would otherwise spoil comparisons with
    // window titles.
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r'))
        name.pop_back();
    return name;
}

WindowBox Agent::box(const std::string& window) const
{
    // "X=..\nY=..\nWIDTH=..\nHEIGHT=..\nSCREEN=..\nWINDOW=.."
    std::istringstream out(run({"getwindowgeometry", "--shell", window}));
    WindowBox b;
    for (std::string line; std::getline(out, line);) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string name = line.substr(0, eq);
        // atoi gives 0 for a non-numeric value; SCREEN, WINDOW and unknown keys are ignored, and
        // absent keys keep the box's zeros.
        const int value = std::atoi(line.c_str() + eq + 1);
        if (name == "X")
            b.x = value;
        else if (name == "Y")
            b.y = value;
        else if (name == "WIDTH")
            b.width = value;
        else if (name == "HEIGHT")
            b.height = value;
    }
    return b;
}

void Agent::focus(const std::string& window) const
{
    run({"windowfocus", window});
}

void Agent::key(const std::string& keys) const
{
    // The 50 ms delay between the keys of a sequence gives the program time to handle each one.
    run({"key", "--delay", "50", keys});
}

void Agent::type(const std::string& text) const
{
    run({"type", "--delay", "30", text});
}

void Agent::click(int x, int y) const
{
    run({"mousemove", std::to_string(x), std::to_string(y), "click", "1"});
}

} // namespace yandrel::e2e
