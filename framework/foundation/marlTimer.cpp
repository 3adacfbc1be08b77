#include "marlTimer.h"

#include "Windowing.h"
#include "marlApplication.h"

namespace {

marlMainWindowHandleSource& handleSource() {
    static marlMainWindowHandleSource source = nullptr;
    return source;
}

} // namespace

void setMainWindowHandleSource(marlMainWindowHandleSource source) {
    handleSource() = source;
}

marlTimer::~marlTimer() {
    if (m_window != 0)
        platform::killTimer(m_window, reinterpret_cast<uintptr_t>(this));
}

void marlTimer::start(marlTimerHandler* handler, int64_t intervalMs, int) {
    if (!handler || !marlApplication::getInstance().getMainWindow() || !handleSource())
        return;
    const int32_t window = handleSource()();
    if (window == 0)
        return;
    try {
        if (m_window != 0 && m_window != window)
            platform::killTimer(m_window, reinterpret_cast<uintptr_t>(this));
        if (!platform::setTimer(window, reinterpret_cast<uintptr_t>(this), static_cast<uint32_t>(intervalMs),
                                &marlTimer::timerProc))
            return;
    } catch (...) {
        return; // a timer that cannot be set simply does not run
    }
    m_window = window;
    m_handler = handler;
    m_stopped = 0;
}

void marlTimer::stop() {
    if (m_stopped)
        return;
    m_stopped = 1;
    if (m_window == 0)
        return;
    try {
        platform::killTimer(m_window, reinterpret_cast<uintptr_t>(this));
    } catch (...) {
    }
    m_window = 0;
}

void marlTimer::timerProc(int32_t, uint64_t identifier, uint32_t) {
    auto* timer = reinterpret_cast<marlTimer*>(static_cast<uintptr_t>(identifier));
    if (!timer || !timer->m_handler)
        return;
    // A failing handler must not take the message loop down with it.
    try {
        timer->m_handler->timerFired(timer->m_timerId);
    } catch (...) {
    }
}
