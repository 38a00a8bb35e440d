#include "framework/window_timers.h"

#include <QTimerEvent>
#include <algorithm>

WindowTimers::WindowTimers(std::function<void(UINT_PTR)> fnTick) : m_fnTick(std::move(fnTick)) {}

WindowTimers::~WindowTimers() { KillAll(); }

UINT_PTR WindowTimers::Arm(UINT_PTR nIDEvent, UINT nElapse) {
    Kill(nIDEvent);
    const UINT period = std::max(nElapse, kMinimumPeriod);
    // Qt's timers never queue ticks: a timer that fell behind fires once and is then rescheduled
    // from the time it fired.
    const int qtId = startTimer(static_cast<int>(period), Qt::PreciseTimer);
    if (qtId == 0) return 0;
    m_timers[nIDEvent] = Timer{qtId, period};
    return nIDEvent;
}

BOOL WindowTimers::Kill(UINT_PTR nIDEvent) {
    auto it = m_timers.find(nIDEvent);
    if (it == m_timers.end()) return FALSE;
    killTimer(it->second.qtId);
    m_timers.erase(it);
    return TRUE;
}

void WindowTimers::KillAll() {
    for (auto& [id, t] : m_timers) killTimer(t.qtId);
    m_timers.clear();
}

UINT WindowTimers::Period(UINT_PTR nIDEvent) const {
    auto it = m_timers.find(nIDEvent);
    return it == m_timers.end() ? 0 : it->second.period;
}

void WindowTimers::timerEvent(QTimerEvent* event) {
    for (const auto& [id, t] : m_timers) {
        if (t.qtId == event->timerId()) {
            const UINT_PTR nID = id;  // the handler may re-arm or kill this very timer
            m_fnTick(nID);
            return;
        }
    }
}
