// A private X server for one test: Xvfb on a free display number, 1280 x 1024 (or a size set before
// the start) at 24 bits,
// waited for until it takes connections, stopped when the object goes. While it runs, DISPLAY
// names it, so that programs the test starts (xdotool) reach it.
#pragma once

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

class XvfbServer {
public:
    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // False, with the reason, when Xvfb is missing or no display could be started; one that
    // starts but does not take connections within a minute fails the test too. The server's
    // output goes to a log in the folder.
    bool start(const std::string& logFolder, std::string& error);
    // The screen's size for the next start ("1024x768").
    void setScreenSize(const std::string& size) { m_size = size; }
    void stop();
    // ":N"
    const std::string& displayName() const { return m_displayName; }

private:
    pid_t m_pid = -1;
    std::string m_displayName;
    std::string m_size = "1280x1024";
    bool m_hadDisplay = false;
    std::string m_savedDisplay;
};

// Runs xdotool with the arguments against the display; true when it ended well.
bool runXdotool(const std::vector<std::string>& arguments);

// Dispatches this program's window messages until done() holds or ms have passed, so that a window
// under test answers what xdotool sends it.
void pumpWindowMessages(int ms, const std::function<bool()>& done);
