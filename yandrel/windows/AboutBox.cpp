#include "windows/AboutBox.h"

#include "session/SessionState.h"

namespace yandrel {

std::string AboutBox::version()
{
    // The build passes the project's version, so the box always names the version built.
    return std::to_string(YANDREL_VERSION_MAJOR) + "." + std::to_string(YANDREL_VERSION_MINOR) + "." +
           std::to_string(YANDREL_VERSION_PATCH);
}

AboutBox::Labels AboutBox::open(const SessionState& state)
{
    return {std::string("关于 ") + kTitle, "版本 " + version(), kTitle, state.AgentAbout};
}

} // namespace yandrel
