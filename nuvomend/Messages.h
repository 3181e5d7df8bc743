#pragma once

#include <string_view>

// Every text the updater shows. The window only displays what the behaviour hands it; the
// fixed captions of its controls live here too, so the wording is decided in one place.
namespace nuvomend::messages {

// Start-up refusals; the leading and doubled blanks are part of the texts.
inline constexpr std::string_view kUrlMissing = " nuvomend  url  missing ";
inline constexpr std::string_view kBadArguments = " 提供的参数错误！程序异常终止";

inline constexpr std::string_view kDownloaded = "成功下载！";
inline constexpr std::string_view kNotDownloaded = "下载未成功，请检查网络是否正常，或者和软件供应商联系。";
inline constexpr std::string_view kUpdated = "成功更新到最新版本！";
inline constexpr std::string_view kUpdateFailed = "更新失败，磁盘操作错误，无法更新。";
inline constexpr std::string_view kHelp =
    "---请按以下步骤使用-----\r\n1、下载更新文件\r\n2、更新\r\n3、启动更新后的主程序";

// List box lines: a prefix, then the entry description.
inline constexpr std::string_view kReadyPrefix = "ready to download ";
inline constexpr std::string_view kDownloadedPrefix = "downloaded ";

// Errors of the download pass and of the restart; the reason follows on its own line.
inline constexpr std::string_view kListFailed = "无法获取更新列表：";
inline constexpr std::string_view kListUnusable = "更新列表无法使用：";
inline constexpr std::string_view kEntryFailedBefore = "第 ";
inline constexpr std::string_view kEntryFailedAfter = " 项下载失败：";
inline constexpr std::string_view kReasonPrefix = "原因：";
inline constexpr std::string_view kFilePrefix = "文件：";
inline constexpr std::string_view kRestartFailed = "无法启动程序：";

// Captions of the window and its controls.
inline constexpr std::string_view kCaption = "版本更新";
inline constexpr std::string_view kFrame1 = "下载列表";
inline constexpr std::string_view kLabel2 = "已下载";
inline constexpr std::string_view kCommand5 = "下载更新文件";
inline constexpr std::string_view kCmdUpdate = "更新";
inline constexpr std::string_view kCommand1 = "关闭";
inline constexpr std::string_view kCmdHelp = "帮助";

} // namespace nuvomend::messages
