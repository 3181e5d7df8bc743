#pragma once

#include <QObject>
#include <functional>

#include "browser/Shell.h"

class QTimer;

namespace yandrel::qt {

// tmrRefresh and Timer1 as window timers: a timer ticks only while it is enabled and its
// interval is above 0, and setting the interval of a running timer starts its count anew.
class QtTimers final : public QObject, public Timers {
    Q_OBJECT
public:
    explicit QtTimers(QObject* parent = nullptr);

    void setInterval(TimerId timer, int milliseconds) override;
    void setEnabled(TimerId timer, bool enabled) override;

    // Where the ticks go.
    std::function<void(TimerId)> onTick;

    int interval(TimerId timer) const { return slot(timer).interval; }
    bool enabled(TimerId timer) const { return slot(timer).enabled; }
    bool running(TimerId timer) const;

private:
    struct Slot {
        QTimer* timer = nullptr;
        int interval = 0;
        bool enabled = true;
    };
    Slot& slot(TimerId timer) { return slots_[static_cast<size_t>(timer)]; }
    const Slot& slot(TimerId timer) const { return slots_[static_cast<size_t>(timer)]; }
    void apply(TimerId timer);

    Slot slots_[2];
};

} // namespace yandrel::qt
