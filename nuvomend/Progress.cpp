#include "nuvomend/Progress.h"

#include <cfenv>
#include <cmath>

namespace nuvomend {

int stepCount(double sizeMegabytes)
{
    double steps = sizeMegabytes * 1024.0 / 120.0;
    if (!(steps >= 0))
        steps = 0;
    if (steps >= static_cast<double>(kProgressBarLimit))
        return kProgressBarLimit;
    // nearbyint rounds in the current mode, which is to-nearest with ties to even unless
    // somebody changed it; make that explicit for this one call.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long long rounded = static_cast<long long>(std::nearbyint(steps));
    std::fesetround(previous);
    if (rounded == 0)
        return 5;
    return static_cast<int>(rounded);
}

std::string percentLabel(long long value, long long max)
{
    if (max <= 0)
        return {};
    if (value < 0)
        value = 0;
    // Hundredths of a percent, rounded exactly on the fraction value x 10000 / max.
    const __int128 numerator = static_cast<__int128>(value) * 10000;
    __int128 hundredths = numerator / max;
    const __int128 remainder = numerator % max;
    if (remainder * 2 > max || (remainder * 2 == max && hundredths % 2 != 0))
        ++hundredths;
    std::string text = std::to_string(static_cast<long long>(hundredths / 100));
    const int fraction = static_cast<int>(hundredths % 100);
    if (fraction != 0) {
        text += '.';
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0)
            text += static_cast<char>('0' + fraction % 10);
    }
    return text + "%";
}

void Progress::setRange(int min, int max)
{
    min_ = min;
    max_ = max;
}

void Progress::step()
{
    if (static_cast<long long>(max_) < static_cast<long long>(value_) + 1)
        value_ = max_;
    else
        ++value_;
}

} // namespace nuvomend
