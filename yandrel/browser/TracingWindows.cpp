/*
 * Passes window shows and closes on to the inner windows, then records each by the window's name.
 */
#include "browser/TracingWindows.h"

#include <string_view>

namespace yandrel {

namespace {

// Maps a window to its enumerator's name; a value outside the listed ones gives "?".
std::string_view windowName(WindowId window)
{
    switch (window) {
    case WindowId::frmLogin:
        return "frmLogin";
    case WindowId::frmFlight:
        return "frmFlight";
    case WindowId::frmSetting:
        return "frmSetting";
    case WindowId::frmHelp:
        return "frmHelp";
    case WindowId::frmAbout:
        return "frmAbout";
    }
    return "?";
}

} // namespace

void TracingWindows::show(WindowId window)
{
    // The line follows the call, so a show or close that throws records nothing.
    inner_.show(window);
    trace_.write({"window", "show", windowName(window)});
}

void TracingWindows::close(WindowId window)
{
    inner_.close(window);
    trace_.write({"window", "close", windowName(window)});
}

} // namespace yandrel
