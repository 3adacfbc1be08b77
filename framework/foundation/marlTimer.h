// Periodic callbacks on the user-interface thread, carried by window timers of the main
// window, so that ticks arrive through the message loop like any other message.
#pragma once

#include <cstdint>

class marlTimerHandler {
public:
    virtual ~marlTimerHandler() = default;
    virtual void timerFired(int64_t timerId) = 0;
};

class marlTimer {
public:
    marlTimer() = default;
    // A timer that still runs is killed, so no tick can reach an object that is gone.
    virtual ~marlTimer();
    marlTimer(const marlTimer&) = delete;
    marlTimer& operator=(const marlTimer&) = delete;

    void setTimerId(int64_t timerId) { m_timerId = timerId; }
    int64_t getTimerId() const { return m_timerId; }
    // Nothing happens without a handler or without a main window. Starting a running timer
    // restarts it with the new interval.
    void start(marlTimerHandler* handler, int64_t intervalMs, int option = 0);
    // A second stop does nothing.
    void stop();
    bool isRunning() const { return m_window != 0; }

    // The window system's callback; the identifier is the timer object.
    static void timerProc(int32_t window, uint64_t identifier, uint32_t time);

private:
    marlTimerHandler* m_handler = nullptr;
    int64_t m_timerId = 0;
    int m_stopped = 0;
    int32_t m_window = 0; // the native window the system timer runs on, 0 when none runs
};

// The window layer tells the timers the native handle of the main window; 0 when there is none.
using marlMainWindowHandleSource = int32_t (*)();
void setMainWindowHandleSource(marlMainWindowHandleSource source);
