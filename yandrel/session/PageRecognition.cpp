/*
 * Recognises the booking system's index and login pages by a case-insensitive match of their path
 * anywhere in the address.
 */
#include "session/PageRecognition.h"

#include "platform/Text.h"

namespace yandrel {

bool IsBookIndex(std::string_view url)
{
    return containsIgnoreCase(url, "/ManageSystem/air/BookIndex.asp");
}

bool IsLoginPage(std::string_view url)
{
    return containsIgnoreCase(url, "/ManageSystem/UserManage/login.asp");
}

} // namespace yandrel
