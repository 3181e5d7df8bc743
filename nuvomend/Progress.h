#pragma once

#include <string>

namespace nuvomend {

// The largest maximum the window's progress bar takes (its range is an int).
inline constexpr int kProgressBarLimit = 2147483647;

// The progress bar's maximum for a file of `sizeMegabytes`: one step per 120 KiB, i.e.
// size x 1024 / 120 rounded to the nearest whole number with halves to the even neighbour;
// 0 becomes 5. Very large sizes are clamped to the bar's range instead of overflowing.
int stepCount(double sizeMegabytes);

// value x 100 / max to two decimals (halves to even), without trailing zeros, then "%".
std::string percentLabel(long long value, long long max);

// What the progress bar holds. The behaviour keeps its own copy so it never has to read the
// window back, which may be on another thread.
class Progress {
public:
    int min() const { return min_; }
    int max() const { return max_; }
    int value() const { return value_; }

    void setRange(int min, int max);
    void setValue(int value) { value_ = value; }
    // One step forward, stopping at the maximum.
    void step();

private:
    // The platform bar starts at 0..100.
    int min_ = 0;
    int max_ = 100;
    int value_ = 0;
};

} // namespace nuvomend
