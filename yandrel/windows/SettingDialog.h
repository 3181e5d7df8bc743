#pragma once

#include <array>
#include <optional>

#include "session/MainContext.h"

namespace yandrel {

// Behaviour of the login-server window frmSetting: it shows which of the two service hosts is
// selected and switches to the other one at once when saved. Option index i stands for the
// LoginServer row with Id i + 1. The shell owns the window and calls these.
class SettingDialog {
public:
    static constexpr const char* kCaption = "设置";
    static constexpr const char* kFrameCaption = "登录服务器";
    static constexpr std::array<const char*, 2> kOptionCaptions = {"主登录服务器", "备用登录服务器"};
    static constexpr const char* kSaveCaption = "保存设置";
    static constexpr const char* kCloseCaption = "关闭";

    explicit SettingDialog(const MainContext& ctx) : ctx_(ctx) {}

    // On opening: the option to set, or none (both left unset, the agent told that the data
    // could not be read) when no row is selected or the selected row is neither option.
    std::optional<int> open();
    // cmdSaveSetting, given the option that is set (none when neither is). With none nothing
    // is written and nothing shown. The window stays open.
    void save(std::optional<int> option);
    // cmdclose: closes the window without saving.
    void close();

private:
    const MainContext& ctx_;
};

} // namespace yandrel
