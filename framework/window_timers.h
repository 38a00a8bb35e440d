#pragma once
// The timers of one window, by id. Arming an armed id replaces it (the next tick comes one
// full period after the arming); at most one tick of a timer is ever pending, however long the
// thread was busy; periods under 10 ms tick every 10 ms.

#include <QObject>
#include <functional>
#include <map>

#include "platform/win_types.h"

class WindowTimers : public QObject {
public:
    static constexpr UINT kMinimumPeriod = 10;  // milliseconds

    // fnTick is called with the timer's id on each tick, on the thread that owns this object.
    explicit WindowTimers(std::function<void(UINT_PTR)> fnTick);
    ~WindowTimers() override;

    // Returns nIDEvent, or 0 if the timer could not be started.
    UINT_PTR Arm(UINT_PTR nIDEvent, UINT nElapse);
    // FALSE if no timer had that id.
    BOOL Kill(UINT_PTR nIDEvent);
    void KillAll();

    // The period the timer ticks at, or 0 when it is not armed.
    UINT Period(UINT_PTR nIDEvent) const;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    struct Timer {
        int qtId;
        UINT period;
    };
    std::function<void(UINT_PTR)> m_fnTick;
    std::map<UINT_PTR, Timer> m_timers;
};
