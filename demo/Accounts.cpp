#include "demo/Accounts.h"

namespace yandrel::demo {

Accounts::Accounts()
{
    accounts_ = {
        {"plana", "demo", "A", "BJS0101", "北京蓝天航空票务中心（方案A）", 0, 0, "方案A：本地查询页、结果转换与缓存"},
        {"planb", "demo", "B", "SHA0202", "上海东方假日票务有限公司（方案B）", 0, 0, "方案B：服务器查询页"},
        {"planc", "demo", "C", "CAN0303", "广州白云商旅服务部（方案C）", 0, 0, "方案C：经合作网站查询，结果过滤"},
        {"badpass", "secret", "A", "BJS0104", "北京蓝天航空票务中心", 0, 0, "以密码 demo 登录时密码错误（8002）"},
        {"pending", "demo", "A", "BJS0105", "北京蓝天航空票务中心", 8003, 0, "帐号尚未生效（8003）"},
        {"inuse", "demo", "A", "BJS0106", "北京蓝天航空票务中心", 8004, 0, "帐号正在使用中（8004）"},
        {"expired", "demo", "A", "BJS0107", "北京蓝天航空票务中心", 8005, 0, "帐号已经过期（8005）"},
        {"busy2", "demo", "A", "BJS0108", "北京蓝天航空票务中心（方案A）", 0, 2,
         "方案A，订座系统会话前两次建立失败，第二次重试成功"},
        {"busy3", "demo", "A", "BJS0109", "北京蓝天航空票务中心（方案A）", 0, 3,
         "方案A，订座系统会话连续三次建立失败，提示登录失败"},
        {"agent 模", "demo", "A", "BJS0110", "北京蓝天航空票务中心（方案A）", 0, 2,
         "方案A，帐号含空格与汉字，订座系统会话前两次建立失败"},
    };
}

int Accounts::check(const std::string& user, const std::string& pass) const
{
    std::lock_guard lock(mutex_);
    for (const Account& a : accounts_) {
        if (a.user != user)
            continue;
        if (a.pass != pass)
            return 8002;
        return a.refusal;
    }
    return 8001;
}

std::optional<Account> Accounts::find(const std::string& user) const
{
    std::lock_guard lock(mutex_);
    for (const Account& a : accounts_)
        if (a.user == user)
            return a;
    return std::nullopt;
}

std::vector<Account> Accounts::all() const
{
    std::lock_guard lock(mutex_);
    return accounts_;
}

bool Accounts::apply(const std::string& user, const std::string& pass, const std::string& agentId,
                     const std::string& company)
{
    std::lock_guard lock(mutex_);
    if (user.empty())
        return false;
    for (const Account& a : accounts_)
        if (a.user == user)
            return false;
    accounts_.push_back({user, pass, "A", agentId, company, 8003, 0, "新申请的帐号，等待管理员确认（8003）"});
    return true;
}

} // namespace yandrel::demo
