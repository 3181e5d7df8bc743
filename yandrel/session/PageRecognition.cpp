#include "session/PageRecognition.h"

#include <algorithm>
#include <cctype>

namespace yandrel {
namespace {

bool containsIgnoringCase(std::string_view text, std::string_view part)
{
    const auto upper = [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    };
    return std::search(text.begin(), text.end(), part.begin(), part.end(), upper) != text.end();
}

} // namespace

bool IsBookIndex(std::string_view url)
{
    return containsIgnoringCase(url, "/ManageSystem/air/BookIndex.asp");
}

bool IsLoginPage(std::string_view url)
{
    return containsIgnoringCase(url, "/ManageSystem/UserManage/login.asp");
}

} // namespace yandrel
