#pragma once

#include <string>

namespace yandrel {

struct SessionState;

// The about box frmAbout: program title, version and the agent's own text from the service
// configuration, read afresh each time the box opens.
class AboutBox {
public:
    static constexpr const char* kTitle = "恒岚览票";
    static constexpr const char* kOkCaption = "确定";

    struct Labels {
        std::string caption; // the window's caption
        std::string version; // lblVersion
        std::string title;   // lblTitle
        std::string about;   // lblAbout
    };

    // What the box shows when it opens.
    static Labels open(const SessionState& state);
    // "major.minor.revision" of this program, in decimal without leading zeros.
    static std::string version();
};

} // namespace yandrel
