#pragma once

#include <array>
#include <string_view>

namespace yandrel {

// The ten browser views of the main window, all stacked at one place; the one in front is
// the one the agent sees. WbRefresh is the small keep-alive view that is never in front.
enum class ViewId {
    wbLogin,
    wbCheck,
    wbQuery,
    wbShow,
    wbTemp,
    WbRefresh,
    WBQueryB,
    WbshowB,
    WbQueryC,
    WBShowC,
};

inline constexpr std::array<ViewId, 10> kAllViews = {
    ViewId::wbLogin,   ViewId::wbCheck,  ViewId::wbQuery, ViewId::wbShow,   ViewId::wbTemp,
    ViewId::WbRefresh, ViewId::WBQueryB, ViewId::WbshowB, ViewId::WbQueryC, ViewId::WBShowC,
};

// The nine working views, in the order the main window blanks, places and sizes them.
// WbRefresh is not among them: it keeps its own small place and is never blanked.
inline constexpr std::array<ViewId, 9> kWorkingViews = {
    ViewId::wbLogin,  ViewId::wbQuery, ViewId::wbShow,   ViewId::wbCheck, ViewId::wbTemp,
    ViewId::WBQueryB, ViewId::WbshowB, ViewId::WbQueryC, ViewId::WBShowC,
};

constexpr std::string_view viewName(ViewId id)
{
    constexpr std::array<std::string_view, 10> names = {"wbLogin",   "wbCheck",  "wbQuery", "wbShow",   "wbTemp",
                                                        "WbRefresh", "WBQueryB", "WbshowB", "WbQueryC", "WBShowC"};
    return names[static_cast<size_t>(id)];
}

} // namespace yandrel
