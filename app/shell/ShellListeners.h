// How the screens of the main card and the admin card report back to the main frame.
#pragma once

// The admin panel asks to go back to the main card; the id is the asking component's.
class ExitEventListener {
public:
    virtual ~ExitEventListener() = default;
    virtual void exitRequested(int componentId) = 0;
};

// The customer screen asks for the admin card; the panel checks each function's right.
class AdminPanelListener {
public:
    virtual ~AdminPanelListener() = default;
    virtual void openAdminPanel() = 0;
};

// The customer screen asks to log out or to end the program.
class IAppController {
public:
    virtual ~IAppController() = default;
    virtual void logOut() = 0;
    virtual void exitApplication() = 0;
};
