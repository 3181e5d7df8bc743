#pragma once

#include <array>
#include <string_view>

#include "browser/BrowserView.h"
#include "browser/Shell.h"

namespace yandrel {

// The main window's design-time settings, which the shell builds the window from. Start-up
// then changes some of them (size, view places, timer intervals).

// The keep-alive view's own small place; it is never moved, sized or brought to the front.
inline constexpr Bounds kRefreshViewBounds{120, 5640, 495, 615};

// tmrRefresh ticks every 900 ms until start-up sets 1000 ms; Timer1 starts without an interval.
inline constexpr int kRefreshTimerDesignInterval = 900;
inline constexpr int kTimer1DesignInterval = 0;

// The status line: Label1 is fixed, Label2 shows the state of the last download reported.
inline constexpr std::string_view kStatusCaption = "状态：";
inline constexpr std::string_view kStatusLoading = "正在连接……";
inline constexpr std::string_view kStatusDone = "完成";

struct TopMenuDesign {
    std::string_view name;
    std::string_view caption;
};

inline constexpr std::array<TopMenuDesign, 4> kTopMenus = {{
    {"mStart", "开始"},
    {"mOperate", "操作"},
    {"mSet", "设置"},
    {"mHelp", "帮助"},
}};

struct MenuItemDesign {
    MenuId id;
    std::string_view name;
    std::string_view caption;
    std::string_view shortcut; // empty when the item has none
    size_t topMenu;            // index into kTopMenus
    bool enabledAtStart;
};

// In menu-bar order. mReQuery is enabled only while a session is established.
inline constexpr std::array<MenuItemDesign, 11> kMenuItems = {{
    {MenuId::mlogin, "mlogin", "登录", "F2", 0, true},
    {MenuId::mReset, "mReset", "重置", "F1", 0, true},
    {MenuId::mQuit, "mQuit", "退出", "", 0, true},
    {MenuId::mReQuery, "mReQuery", "重新查询", "F8", 1, false},
    {MenuId::mAccount, "mAccount", "帐号", "", 2, true},
    {MenuId::mFlight, "mFlight", "航空公司折扣", "", 2, true},
    {MenuId::mLoginServer, "mLoginServer", "登录服务器", "", 2, true},
    {MenuId::smOnlineUpdate, "smOnlineUpdate", "在线升级", "", 3, true},
    {MenuId::mCmdHelp, "mCmdHelp", "命令方式使用说明", "", 3, true},
    {MenuId::mCityCode, "mCityCode", "查看三字代码", "", 3, true},
    {MenuId::mAbout, "mAbout", "关于", "", 3, true},
}};

} // namespace yandrel
