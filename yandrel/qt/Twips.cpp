/*
 * Converts between twips and pixels for each axis at a fixed DPI. Every result is rounded to the
 * nearest integer, halves away from zero.
 */
#include "qt/Twips.h"

#include <cmath>

namespace yandrel::qt {

namespace {
constexpr double kTwipsPerInch = 1440.0;

int round(double v)
{
    return static_cast<int>(std::lround(v));
}
} // namespace

// A DPI of zero or below falls back to 96, so the divisions never divide by zero.
Twips::Twips(double logicalDpiX, double logicalDpiY)
    : dpiX_(logicalDpiX > 0 ? logicalDpiX : 96.0), dpiY_(logicalDpiY > 0 ? logicalDpiY : 96.0)
{
}

int Twips::toPixelsX(int twips) const
{
    // For example, 1440 twips at 96 DPI gives 96 pixels, and 15 twips gives 1.
    return round(twips * dpiX_ / kTwipsPerInch);
}

int Twips::toPixelsY(int twips) const
{
    return round(twips * dpiY_ / kTwipsPerInch);
}

int Twips::fromPixelsX(int pixels) const
{
    return round(pixels * kTwipsPerInch / dpiX_);
}

int Twips::fromPixelsY(int pixels) const
{
    return round(pixels * kTwipsPerInch / dpiY_);
}

Twips::PixelRect Twips::toPixels(const Bounds& b) const
{
    return {toPixelsX(b.left), toPixelsY(b.top), toPixelsX(b.width), toPixelsY(b.height)};
}

} // namespace yandrel::qt
