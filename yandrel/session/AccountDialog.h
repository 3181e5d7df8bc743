#pragma once

#include <string>

#include "session/MainContext.h"

namespace yandrel {

// Behaviour of the account dialog frmLogin: it shows the account stored in the first Account
// row and, on OK, makes the typed values the current account at once and stores them there.
// The window itself (caption "登录", the two boxes, OK and Cancel) belongs to the shell, which
// calls these when the dialog loads and when a button is pressed.
class AccountDialog {
public:
    static constexpr const char* kCaption = "登录";
    static constexpr const char* kUserLabel = "用户名称(&U):";
    static constexpr const char* kPasswordLabel = "密码(&P):";
    static constexpr const char* kOkCaption = "确定";
    static constexpr const char* kCancelCaption = "取消";

    struct Boxes {
        std::string userName;
        std::string password;
    };

    explicit AccountDialog(const MainContext& ctx) : ctx_(ctx) {}

    // What the two boxes show when the dialog loads: the stored account, not the one in
    // memory; empty boxes when there is no row or the database cannot be read.
    Boxes load() const;
    // OK: the typed account becomes the current one even if storing it fails; then the first
    // Account row is changed (or added to an empty table) and the dialog closes.
    void ok(const std::string& userName, const std::string& password);
    // Cancel: the dialog closes and nothing changes.
    void cancel();

private:
    const MainContext& ctx_;
};

} // namespace yandrel
