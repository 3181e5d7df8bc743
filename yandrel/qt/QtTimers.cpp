/*
 * Drives the two program timers with QTimers. Each id keeps its interval and enabled flag in a
 * slot, and apply() starts or stops that slot's QTimer from them. A tick reaches onTick only if
 * onTick is set at that moment.
 */
#include "qt/QtTimers.h"

#include <QTimer>

namespace yandrel::qt {

QtTimers::QtTimers(QObject* parent) : QObject(parent)
{
    // Both slots start enabled with interval 0, so neither ticks until setInterval gives it an
    // interval above 0.
    for (TimerId id : {TimerId::tmrRefresh, TimerId::Timer1}) {
        Slot& s = slot(id);
        s.timer = new QTimer(this);
        s.timer->setObjectName(id == TimerId::tmrRefresh ? QStringLiteral("tmrRefresh") : QStringLiteral("Timer1"));
        connect(s.timer, &QTimer::timeout, this, [this, id] {
            if (onTick)
                onTick(id);
        });
    }
}

void QtTimers::setInterval(TimerId timer, int milliseconds)
{
    slot(timer).interval = milliseconds;
    apply(timer);
}

void QtTimers::setEnabled(TimerId timer, bool enabled)
{
    Slot& s = slot(timer);
    // Enabling a running timer leaves its count alone.
    if (s.enabled == enabled && s.timer->isActive())
        return;
    s.enabled = enabled;
    apply(timer);
}

bool QtTimers::running(TimerId timer) const
{
    return slot(timer).timer->isActive();
}

void QtTimers::apply(TimerId timer)
{
    Slot& s = slot(timer);
    // start() on an active QTimer restarts its count; for example, setting 500 ms at 300 ms into a
    // run puts the next tick 500 ms later.
    if (s.enabled && s.interval > 0)
        s.timer->start(s.interval);
    else
        s.timer->stop();
}

} // namespace yandrel::qt
