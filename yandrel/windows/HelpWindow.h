#pragma once

#include <string>
#include <vector>

namespace yandrel {

// The command help window frmHelp: a fixed text on typing queries in command mode, in one
// multi-line box (Text1) that fills the window.
class HelpWindow {
public:
    static constexpr const char* kCaption = "恒岚览票 - 命令方式使用说明";
    // Outer size of the window when it opens; Text1 sits at left 0, top 0.
    static constexpr int kOpenWidthTwips = 7665;
    static constexpr int kOpenHeightTwips = 5955;

    // The 28 lines of the help text, beginning with an empty one.
    static const std::vector<std::string>& lines();
    // The text as the box shows it: every line followed by CR LF.
    static std::string text();

    struct Size {
        int width;
        int height;
    };
    // Size of Text1 for the window's outer size, in twips; a negative value is refused by
    // the box and the box keeps its size.
    static Size textBoxSize(int outerWidthTwips, int outerHeightTwips);
};

} // namespace yandrel
