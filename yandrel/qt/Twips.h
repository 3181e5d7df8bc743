#pragma once

#include "browser/BrowserView.h"

namespace yandrel::qt {

// Positions and sizes are kept in twips (1/1440 inch) and shown in device-independent pixels
// through the screen's logical DPI, so a window keeps its physical size on a HiDPI screen.
class Twips {
public:
    Twips(double logicalDpiX, double logicalDpiY);

    int toPixelsX(int twips) const;
    int toPixelsY(int twips) const;
    int fromPixelsX(int pixels) const;
    int fromPixelsY(int pixels) const;

    struct PixelRect {
        int x, y, width, height;
    };
    PixelRect toPixels(const Bounds& bounds) const;

private:
    double dpiX_;
    double dpiY_;
};

} // namespace yandrel::qt
