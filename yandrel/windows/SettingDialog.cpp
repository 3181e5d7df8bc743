/*
 * Maps the setting dialog's option buttons to LoginServer Ids, with option index i standing for Id
 * i + 1, and reports the outcome in message boxes.
 */
#include "windows/SettingDialog.h"

#include "platform/StepGuard.h"
#include "windows/LoginServers.h"

namespace yandrel {

std::optional<int> SettingDialog::open()
{
    std::string host;
    // No selected row gives -1 - 1 = -2, and an Id beyond the captions is also out of range; both
    // cases show the read failure.
    const int option = GetSelectedLoginServer(ctx_.store, host) - 1;
    if (option >= 0 && option < static_cast<int>(kOptionCaptions.size()))
        return option;
    runStep([&] { ctx_.shell.messages.show("读取数据失败，请和管理员联系"); });
    return std::nullopt;
}

void SettingDialog::save(std::optional<int> option)
{
    if (!option || *option < 0 || *option >= static_cast<int>(kOptionCaptions.size()))
        return;
    const bool switched = SelectLoginServer(ctx_.store, ctx_.state, static_cast<std::int16_t>(*option + 1));
    runStep([&] {
        if (switched)
            ctx_.shell.messages.show(std::string(" 成功切换到了") + kOptionCaptions[*option]);
        else
            ctx_.shell.messages.show("你的登录服务器设置有问题，请更新数据库或和管理员联系！");
    });
}

void SettingDialog::close()
{
    runStep([&] { ctx_.shell.windows.close(WindowId::frmSetting); });
}

} // namespace yandrel
