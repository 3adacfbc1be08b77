#include "X11Backend.h"

#include "Surface.h"
#include "WideText.h"
#include "WindowSystem.h"
#include "X11Keys.h"

#include <algorithm>
#include <cairo.h>
#include <clocale>
#include <cstring>
#include <poll.h>
#include <string>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/shape.h>

namespace platform {

namespace {

// A failed request (focus on a window not yet viewable, a window already gone) is no reason to
// end the program, which is what Xlib does by default.
// The 32-bit values of a property of the window (empty when it has none).
std::vector<long> cardinals(Display* display, ::Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(display, window, property, 0, 64, False, AnyPropertyType, &type, &format, &count,
                           &after, &data) == Success &&
        data && format == 32) {
        const long* longs = reinterpret_cast<const long*>(data);
        values.assign(longs, longs + count);
    }
    if (data)
        XFree(data);
    return values;
}

// A window manager that runs names a child window that names itself (a manager that went leaves
// the root's property behind, naming a window that no longer holds it).
bool windowManagerRuns(Display* display, ::Window root, Atom check) {
    const std::vector<long> child = cardinals(display, root, check);
    if (child.empty() || child[0] == 0)
        return false;
    const std::vector<long> self = cardinals(display, static_cast<::Window>(child[0]), check);
    return !self.empty() && self[0] == child[0];
}

int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

constexpr long kEventMask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                            ButtonReleaseMask | PointerMotionMask | LeaveWindowMask | StructureNotifyMask |
                            FocusChangeMask;
// A hint takes no input: it only needs to be painted again.
constexpr long kHintEventMask = ExposureMask | StructureNotifyMask;

InputModifiers modifiersOf(unsigned int state) {
    return {(state & ControlMask) != 0, (state & ShiftMask) != 0, (state & Mod1Mask) != 0,
            (state & Button1Mask) != 0, (state & Button3Mask) != 0};
}

unsigned int cursorShape(CursorKind kind) {
    switch (kind) {
    case CursorKind::Move:
        return XC_fleur;
    case CursorKind::Hand:
        return XC_hand2;
    case CursorKind::Wait:
        return XC_watch;
    case CursorKind::SizeNwse:
        return XC_bottom_right_corner;
    case CursorKind::SizeNs:
        return XC_sb_v_double_arrow;
    case CursorKind::SizeNesw:
        return XC_bottom_left_corner;
    case CursorKind::SizeWe:
        return XC_sb_h_double_arrow;
    case CursorKind::Arrow:
        break;
    }
    return XC_left_ptr;
}

} // namespace

namespace {

// The input method that turns dead keys and compose sequences into characters, opened on the
// first key.
struct InputMethod {
    XIM method = nullptr;
    XIC context = nullptr;
    ::Window focus = 0;
    bool tried = false;

    // Under a UTF-8 character type, so that a sequence may give any character whatever locale
    // the process runs in; the local method when XMODIFIERS names a server that is not there.
    void open(Display* display, ::Window client) {
        tried = true;
        const char* current = std::setlocale(LC_CTYPE, nullptr);
        const std::string previous = current ? current : "C";
        if (std::setlocale(LC_CTYPE, "C.UTF-8") && XSupportsLocale()) {
            XSetLocaleModifiers("");
            method = XOpenIM(display, nullptr, nullptr, nullptr);
            if (!method) {
                XSetLocaleModifiers("@im=none");
                method = XOpenIM(display, nullptr, nullptr, nullptr);
            }
        }
        std::setlocale(LC_CTYPE, previous.c_str());
        if (!method)
            return;
        context = XCreateIC(method, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow,
                            client, XNFocusWindow, client, nullptr);
        focus = client;
    }
    void close() {
        if (context)
            XDestroyIC(context);
        if (method)
            XCloseIM(method);
        context = nullptr;
        method = nullptr;
    }
    // True when the method took the key as part of a sequence (a dead key, say).
    bool takes(Display* display, ::Window client, XEvent& event) {
        if (!tried)
            open(display, client);
        if (!context)
            return false;
        if (event.xkey.window != focus) {
            XSetICValues(context, XNFocusWindow, event.xkey.window, nullptr);
            XSetICFocus(context);
            focus = event.xkey.window;
        }
        return XFilterEvent(&event, None) == True;
    }
    // The first character the method gives for the key; 0 for none.
    wchar_t character(XKeyEvent& key) {
        if (!context)
            return 0;
        char buffer[64];
        KeySym keysym = NoSymbol;
        Status status = 0;
        const int length = Xutf8LookupString(context, &key, buffer, sizeof buffer - 1, &keysym, &status);
        if ((status != XLookupChars && status != XLookupBoth) || length <= 0)
            return 0;
        const std::wstring text = utf8ToWide(std::string(buffer, static_cast<size_t>(length)));
        return text.empty() || text[0] < 0x20 || text[0] == 0x7f ? 0 : text[0];
    }
};

} // namespace

struct X11Backend::Connection {
    struct Native {
        ::Window id = 0;
        WindowKind kind = WindowKind::Frame;
        bool mapped = false;
        bool wantsFocus = false;
        // A popup's grab asked for before the server made it viewable; taken again once mapped.
        bool wantsGrab = false;
    };

    Display* display = nullptr;
    int screen = 0;
    ::Window root = 0;
    Visual* visual = nullptr;
    int depth = 24;
    GC gc = nullptr;
    ::Window helper = 0; // owns the clipboard and receives pasted text
    Atom wmProtocols = 0;
    Atom wmDelete = 0;
    Atom clipboard = 0;
    Atom utf8String = 0;
    Atom targets = 0;
    Atom text = 0;
    Atom incr = 0;
    Atom pasteProperty = 0;
    Atom netWmName = 0;
    Atom netWmWindowType = 0;
    Atom typeNormal = 0;
    Atom typeDialog = 0;
    Atom typeMenu = 0;
    Atom typeTooltip = 0;
    Atom netWmState = 0;
    Atom maximizedVert = 0;
    Atom maximizedHorz = 0;
    Atom netWorkArea = 0;
    Atom netWmCheck = 0;
    // Xlib keeps the size the screen had when the connection opened; the root's ConfigureNotify
    // tells the new one.
    int screenWidth = 0;
    int screenHeight = 0;
    std::map<WindowHandle, Native> windows;
    std::map<::Window, WindowHandle> handles;
    std::map<CursorKind, Cursor> cursors;
    std::wstring clipboardText;
    bool ownsClipboard = false;
    bool repeatPending = false;
    InputMethod input;

    ~Connection() {
        if (!display)
            return;
        input.close();
        for (auto& [kind, cursor] : cursors)
            XFreeCursor(display, cursor);
        for (auto& [handle, native] : windows)
            XDestroyWindow(display, native.id);
        if (helper)
            XDestroyWindow(display, helper);
        if (gc)
            XFreeGC(display, gc);
        XCloseDisplay(display);
    }

    Native* find(WindowHandle window) {
        auto it = windows.find(window);
        return it == windows.end() ? nullptr : &it->second;
    }

    WindowHandle handleOf(::Window id) const {
        auto it = handles.find(id);
        return it == handles.end() ? 0 : it->second;
    }
};

X11Backend::X11Backend() = default;
X11Backend::~X11Backend() = default;

bool X11Backend::open(const std::string& displayName, std::string& error) {
    XSetErrorHandler(ignoreXError);
    auto x = std::make_unique<Connection>();
    x->display = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
    if (!x->display) {
        error =
            "Cannot open the X display " + (displayName.empty() ? std::string("of DISPLAY") : displayName);
        return false;
    }
    x->screen = DefaultScreen(x->display);
    x->root = RootWindow(x->display, x->screen);
    x->visual = DefaultVisual(x->display, x->screen);
    x->depth = DefaultDepth(x->display, x->screen);
    if ((x->depth != 24 && x->depth != 32) || x->visual->c_class != TrueColor ||
        x->visual->red_mask != 0xff0000 || x->visual->green_mask != 0x00ff00 ||
        x->visual->blue_mask != 0x0000ff) {
        error = "The X display shows no 24-bit true colour";
        return false;
    }
    x->gc = XCreateGC(x->display, x->root, 0, nullptr);
    x->helper = XCreateSimpleWindow(x->display, x->root, -10, -10, 1, 1, 0, 0, 0);
    XSelectInput(x->display, x->helper, PropertyChangeMask);
    x->wmProtocols = XInternAtom(x->display, "WM_PROTOCOLS", False);
    x->wmDelete = XInternAtom(x->display, "WM_DELETE_WINDOW", False);
    x->clipboard = XInternAtom(x->display, "CLIPBOARD", False);
    x->utf8String = XInternAtom(x->display, "UTF8_STRING", False);
    x->targets = XInternAtom(x->display, "TARGETS", False);
    x->text = XInternAtom(x->display, "TEXT", False);
    x->incr = XInternAtom(x->display, "INCR", False);
    x->pasteProperty = XInternAtom(x->display, "TOVI_PASTE", False);
    x->netWmName = XInternAtom(x->display, "_NET_WM_NAME", False);
    x->netWmWindowType = XInternAtom(x->display, "_NET_WM_WINDOW_TYPE", False);
    x->typeNormal = XInternAtom(x->display, "_NET_WM_WINDOW_TYPE_NORMAL", False);
    x->typeDialog = XInternAtom(x->display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    x->typeMenu = XInternAtom(x->display, "_NET_WM_WINDOW_TYPE_POPUP_MENU", False);
    x->typeTooltip = XInternAtom(x->display, "_NET_WM_WINDOW_TYPE_TOOLTIP", False);
    x->netWmState = XInternAtom(x->display, "_NET_WM_STATE", False);
    x->maximizedVert = XInternAtom(x->display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    x->maximizedHorz = XInternAtom(x->display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    x->netWorkArea = XInternAtom(x->display, "_NET_WORKAREA", False);
    x->netWmCheck = XInternAtom(x->display, "_NET_SUPPORTING_WM_CHECK", False);
    x->screenWidth = DisplayWidth(x->display, x->screen);
    x->screenHeight = DisplayHeight(x->display, x->screen);
    // A new screen size (RandR, a monitor swapped) and a new work area (a panel) are followed.
    XSelectInput(x->display, x->root, StructureNotifyMask | PropertyChangeMask);
    m_x = std::move(x);
    m_started = std::chrono::steady_clock::now();
    return true;
}

bool X11Backend::createNative(WindowHandle window, const NativeWindowRequest& wanted) {
    Connection& x = *m_x;
    const bool hint = wanted.kind == WindowKind::Hint;
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;
    attributes.bit_gravity = NorthWestGravity;
    attributes.event_mask = hint ? kHintEventMask : kEventMask;
    attributes.override_redirect = wanted.kind == WindowKind::Popup || hint ? True : False;
    attributes.border_pixel = 0;
    const unsigned long mask = CWBackPixmap | CWBitGravity | CWEventMask | CWOverrideRedirect | CWBorderPixel;
    const ::Window id =
        XCreateWindow(x.display, x.root, wanted.x, wanted.y, static_cast<unsigned>(wanted.width),
                      static_cast<unsigned>(wanted.height), 0, CopyFromParent, InputOutput, CopyFromParent,
                      mask, &attributes);
    if (!id)
        return false;
    Connection::Native* owner = x.find(wanted.owner);
    if (owner && wanted.kind != WindowKind::Frame)
        XSetTransientForHint(x.display, id, owner->id);
    XSetWMProtocols(x.display, id, &x.wmDelete, 1);

    XSizeHints* size = XAllocSizeHints();
    size->flags = USPosition | USSize | PPosition | PSize;
    size->x = wanted.x;
    size->y = wanted.y;
    size->width = wanted.width;
    size->height = wanted.height;
    if (wanted.kind == WindowKind::MessageBox) {
        size->flags |= PMinSize | PMaxSize;
        size->min_width = size->max_width = wanted.width;
        size->min_height = size->max_height = wanted.height;
    }
    XSetWMNormalHints(x.display, id, size);
    XFree(size);
    XWMHints* hints = XAllocWMHints();
    hints->flags = InputHint;
    hints->input = hint ? False : True;
    XSetWMHints(x.display, id, hints);
    XFree(hints);
    XClassHint* classHint = XAllocClassHint();
    std::string name = "ToviPointOfSale";
    classHint->res_name = name.data();
    classHint->res_class = name.data();
    XSetClassHint(x.display, id, classHint);
    XFree(classHint);
    Atom type = wanted.kind == WindowKind::Popup   ? x.typeMenu
                : hint                             ? x.typeTooltip
                : wanted.kind == WindowKind::Frame ? x.typeNormal
                                                   : x.typeDialog;
    XChangeProperty(x.display, id, x.netWmWindowType, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&type), 1);
    x.windows[window] = {id, wanted.kind, false, false};
    x.handles[id] = window;
    int shapeEvent = 0;
    int shapeError = 0;
    if (hint && XShapeQueryExtension(x.display, &shapeEvent, &shapeError)) {
        // No input region: the pointer goes through the hint to the window under it, which
        // keeps the pointer while it moves over the hint.
        XShapeCombineRectangles(x.display, id, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
    }
    // A hint has no name at all, for a window manager or a task bar to show.
    if (!hint)
        setTitleNative(window, wanted.title);
    return true;
}

void X11Backend::destroyNative(WindowHandle window) {
    Connection& x = *m_x;
    Connection::Native* native = x.find(window);
    if (!native)
        return;
    XDestroyWindow(x.display, native->id);
    x.handles.erase(native->id);
    x.windows.erase(window);
    XFlush(x.display);
}

void X11Backend::showNative(WindowHandle window, bool show) {
    Connection& x = *m_x;
    Connection::Native* native = x.find(window);
    if (!native)
        return;
    if (show)
        XMapRaised(x.display, native->id);
    else
        XUnmapWindow(x.display, native->id);
    XFlush(x.display);
}

void X11Backend::moveNative(WindowHandle window, int left, int top, int width, int height) {
    Connection& x = *m_x;
    if (Connection::Native* native = x.find(window))
        XMoveResizeWindow(x.display, native->id, left, top, static_cast<unsigned>(width),
                          static_cast<unsigned>(height));
}

void X11Backend::raiseNative(WindowHandle window) {
    Connection& x = *m_x;
    if (Connection::Native* native = x.find(window))
        XRaiseWindow(x.display, native->id);
}

void X11Backend::focusNative(WindowHandle window) {
    Connection& x = *m_x;
    Connection::Native* native = x.find(window);
    if (!native)
        return;
    // The server refuses the focus for a window that is not viewable yet; it follows the map.
    if (native->mapped)
        XSetInputFocus(x.display, native->id, RevertToParent, CurrentTime);
    else
        native->wantsFocus = true;
}

void X11Backend::setTitleNative(WindowHandle window, const std::wstring& title) {
    Connection& x = *m_x;
    Connection::Native* native = x.find(window);
    if (!native || native->kind == WindowKind::Hint)
        return;
    std::string ascii;
    for (wchar_t c : title)
        ascii += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    XStoreName(x.display, native->id, ascii.c_str());
    const std::string utf8 = wideToUtf8(title);
    XChangeProperty(x.display, native->id, x.netWmName, x.utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
}

void X11Backend::setIconNative(WindowHandle window, int size, const std::vector<std::uint32_t>& argb) {
    Connection& x = *m_x;
    Connection::Native* native = x.find(window);
    if (!native || size <= 0 || argb.size() != static_cast<size_t>(size) * static_cast<size_t>(size))
        return;
    // The property holds width, height and the pixels, each in a long.
    std::vector<unsigned long> data;
    data.reserve(argb.size() + 2);
    data.push_back(static_cast<unsigned long>(size));
    data.push_back(static_cast<unsigned long>(size));
    for (std::uint32_t pixel : argb)
        data.push_back(pixel);
    const Atom icon = XInternAtom(x.display, "_NET_WM_ICON", False);
    XChangeProperty(x.display, native->id, icon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    XFlush(x.display);
}

void X11Backend::presentNative(WindowHandle window, const Surface& pixels, const PixelRect& rect) {
    Connection& x = *m_x;
    Connection::Native* native = x.find(window);
    if (!native || rect.isEmpty())
        return;
    const PixelRect clipped{std::max(0, rect.left), std::max(0, rect.top),
                            std::min(rect.right, pixels.width()), std::min(rect.bottom, pixels.height())};
    if (clipped.isEmpty())
        return;
    // The image borrows the surface's rows; Xlib must not free them.
    XImage* image = XCreateImage(x.display, x.visual, static_cast<unsigned>(x.depth), ZPixmap, 0,
                                 const_cast<char*>(reinterpret_cast<const char*>(pixels.pixelData())),
                                 static_cast<unsigned>(pixels.width()),
                                 static_cast<unsigned>(pixels.height()), 32, pixels.stride());
    if (!image)
        return;
    XPutImage(x.display, native->id, x.gc, image, clipped.left, clipped.top, clipped.left, clipped.top,
              static_cast<unsigned>(clipped.width()), static_cast<unsigned>(clipped.height()));
    image->data = nullptr;
    XDestroyImage(image);
    XFlush(x.display);
}

void X11Backend::setCursorNative(WindowHandle window, CursorKind kind) {
    Connection& x = *m_x;
    Connection::Native* native = x.find(window);
    if (!native)
        return;
    auto it = x.cursors.find(kind);
    if (it == x.cursors.end())
        it = x.cursors.emplace(kind, XCreateFontCursor(x.display, cursorShape(kind))).first;
    XDefineCursor(x.display, native->id, it->second);
    // Shown at once: a wait pointer is set before work that keeps the loop from running.
    XFlush(x.display);
}

namespace {

// Both grabs, or false when the server refused one (a window not yet viewable is refused).
bool grabPopup(Display* display, ::Window window) {
    const int pointer =
        XGrabPointer(display, window, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                     GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    const int keyboard = XGrabKeyboard(display, window, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    return pointer == GrabSuccess && keyboard == GrabSuccess;
}

} // namespace

void X11Backend::captureNative(WindowHandle window, bool capture) {
    Connection& x = *m_x;
    Connection::Native* native = x.find(window);
    // Presses inside our windows hold the pointer by themselves; a menu or a drop-down list has to
    // take it, so that a press anywhere else closes it, and the keyboard, so that its keys reach it
    // wherever the window manager put the focus.
    if (!native || native->kind != WindowKind::Popup)
        return;
    if (capture) {
        native->wantsGrab = !grabPopup(x.display, native->id);
    } else {
        native->wantsGrab = false;
        XUngrabPointer(x.display, CurrentTime);
        XUngrabKeyboard(x.display, CurrentTime);
    }
    XFlush(x.display);
}

PixelPoint X11Backend::pointerPosition() {
    Connection& x = *m_x;
    ::Window rootReturn = 0;
    ::Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int winX = 0;
    int winY = 0;
    unsigned int mask = 0;
    XQueryPointer(x.display, x.root, &rootReturn, &child, &rootX, &rootY, &winX, &winY, &mask);
    return {rootX, rootY};
}

int X11Backend::screenWidth() const {
    return m_x->screenWidth;
}
int X11Backend::screenHeight() const {
    return m_x->screenHeight;
}

bool X11Backend::windowManaged() const {
    return windowManagerRuns(m_x->display, m_x->root, m_x->netWmCheck);
}

PixelRect X11Backend::workArea() const {
    Connection& x = *m_x;
    const PixelRect screen{0, 0, screenWidth(), screenHeight()};
    if (!windowManagerRuns(x.display, x.root, x.netWmCheck))
        return screen;
    std::vector<long> area = cardinals(x.display, x.root, x.netWorkArea);
    if (area.size() < 4 || area[2] <= 0 || area[3] <= 0)
        return screen;
    // The first desktop's area, kept on the screen.
    const PixelRect wanted{static_cast<int>(area[0]), static_cast<int>(area[1]),
                           static_cast<int>(area[0] + area[2]), static_cast<int>(area[1] + area[3])};
    const PixelRect kept{std::max(wanted.left, 0), std::max(wanted.top, 0),
                         std::min(wanted.right, screen.right), std::min(wanted.bottom, screen.bottom)};
    return kept.isEmpty() ? screen : kept;
}

void X11Backend::maximizeNative(WindowHandle window) {
    Connection& x = *m_x;
    Connection::Native* native = x.find(window);
    if (!native)
        return;
    Atom states[] = {x.maximizedVert, x.maximizedHorz};
    if (!native->mapped) {
        // A window manager reads the state as it maps the window.
        XChangeProperty(x.display, native->id, x.netWmState, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(states), 2);
    } else {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = native->id;
        event.xclient.message_type = x.netWmState;
        event.xclient.format = 32;
        event.xclient.data.l[0] = 1; // add
        event.xclient.data.l[1] = static_cast<long>(states[0]);
        event.xclient.data.l[2] = static_cast<long>(states[1]);
        event.xclient.data.l[3] = 1; // a normal program asks
        XSendEvent(x.display, x.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    }
    XFlush(x.display);
}

std::uint64_t X11Backend::now() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_started)
            .count());
}

void X11Backend::pollInput() {
    Display* display = m_x->display;
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        handleEvent(&event);
    }
}

void X11Backend::waitForInput(bool hasDeadline, std::uint64_t deadline) {
    Display* display = m_x->display;
    XFlush(display);
    if (XPending(display) > 0)
        return;
    int timeout = -1;
    if (hasDeadline) {
        const std::uint64_t current = now();
        timeout =
            deadline <= current ? 0 : static_cast<int>(std::min<std::uint64_t>(deadline - current, 60000));
    }
    pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
    poll(&descriptor, 1, timeout);
}

void X11Backend::handleEvent(void* raw) {
    Connection& x = *m_x;
    WindowSystem& system = windowSystem();
    XEvent& event = *static_cast<XEvent*>(raw);
    switch (event.type) {
    case SelectionRequest: {
        const XSelectionRequestEvent& request = event.xselectionrequest;
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.display = x.display;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        reply.property = None;
        const Atom property = request.property == None ? request.target : request.property;
        if (request.selection == x.clipboard && x.ownsClipboard) {
            if (request.target == x.targets) {
                Atom offered[] = {x.targets, x.utf8String, XA_STRING, x.text};
                XChangeProperty(x.display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<unsigned char*>(offered), 4);
                reply.property = property;
            } else if (request.target == x.utf8String || request.target == x.text) {
                const std::string utf8 = wideToUtf8(x.clipboardText);
                XChangeProperty(x.display, request.requestor, property, x.utf8String, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(utf8.data()),
                                static_cast<int>(utf8.size()));
                reply.property = property;
            } else if (request.target == XA_STRING) {
                std::string latin1;
                for (wchar_t c : x.clipboardText)
                    latin1 += c < 0x100 ? static_cast<char>(c) : '?';
                XChangeProperty(x.display, request.requestor, property, XA_STRING, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(latin1.data()),
                                static_cast<int>(latin1.size()));
                reply.property = property;
            }
        }
        XSendEvent(x.display, request.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
        XFlush(x.display);
        return;
    }
    case SelectionClear:
        if (event.xselectionclear.selection == x.clipboard)
            x.ownsClipboard = false;
        return;
    case MappingNotify:
        // A layout switched while the program runs: later keys are read with the new keymap.
        if (event.xmapping.request == MappingKeyboard || event.xmapping.request == MappingModifier)
            XRefreshKeyboardMapping(&event.xmapping);
        return;
    case ConfigureNotify:
        if (event.xconfigure.window != x.root)
            break;
        if (event.xconfigure.width != x.screenWidth || event.xconfigure.height != x.screenHeight) {
            x.screenWidth = event.xconfigure.width;
            x.screenHeight = event.xconfigure.height;
            system.displayChanged();
        }
        return;
    case PropertyNotify:
        if (event.xproperty.window != x.root)
            break;
        if (event.xproperty.atom == x.netWorkArea)
            system.displayChanged();
        return;
    default:
        break;
    }

    const WindowHandle window = x.handleOf(event.xany.window);
    if (window == 0)
        return;
    switch (event.type) {
    case KeyPress:
    case KeyRelease: {
        XKeyEvent& key = event.xkey;
        const bool pressed = event.type == KeyPress;
        if (x.input.takes(x.display, x.helper, event))
            return;
        bool repeat = false;
        if (pressed) {
            repeat = x.repeatPending;
            x.repeatPending = false;
        } else if (XEventsQueued(x.display, QueuedAfterReading) > 0) {
            // The server sends a held key as release and press at one moment; Windows sends the
            // presses alone, marked as repeats.
            XEvent next;
            XPeekEvent(x.display, &next);
            if (next.type == KeyPress && next.xkey.keycode == key.keycode && next.xkey.time == key.time) {
                x.repeatPending = true;
                return;
            }
        }
        const KeySym base = XLookupKeysym(&key, 0);
        XKeyEvent plain = key;
        plain.state &= ~static_cast<unsigned int>(ControlMask);
        char buffer[16];
        KeySym typed = NoSymbol;
        XLookupString(&plain, buffer, sizeof buffer, &typed, nullptr);
        int virtualKey = virtualKeyFromKeysym(IsKeypadKey(typed) ? typed : base);
        if (virtualKey == 0)
            virtualKey = virtualKeyFromKeysym(typed);
        wchar_t character = characterFromKeysym(typed);
        // A composed character comes as a key without a keysym of its own.
        if (character == 0 && pressed)
            character = x.input.character(plain);
        const InputModifiers modifiers = modifiersOf(key.state);
        if (virtualKey == 0) {
            if (pressed && character != 0)
                system.inputCharacter(character, static_cast<std::uint32_t>(key.time), modifiers);
            return;
        }
        system.inputKey(pressed, virtualKey, pressed ? character : 0, repeat,
                        static_cast<std::uint32_t>(key.time), modifiers);
        return;
    }
    case ButtonPress:
    case ButtonRelease: {
        const XButtonEvent& button = event.xbutton;
        const bool pressed = event.type == ButtonPress;
        const InputModifiers modifiers = modifiersOf(button.state);
        const auto time = static_cast<std::uint32_t>(button.time);
        switch (button.button) {
        case Button1:
            system.inputButton(window, MouseButton::Left, pressed, button.x, button.y, time, modifiers);
            break;
        case Button2:
            system.inputButton(window, MouseButton::Middle, pressed, button.x, button.y, time, modifiers);
            break;
        case Button3:
            system.inputButton(window, MouseButton::Right, pressed, button.x, button.y, time, modifiers);
            break;
        case Button4:
        case Button5:
            if (pressed)
                system.inputWheel(window, button.x, button.y, button.button == Button4 ? 1 : -1, time,
                                  modifiers);
            break;
        default:
            break;
        }
        return;
    }
    case MotionNotify:
        system.inputMotion(window, event.xmotion.x, event.xmotion.y,
                           static_cast<std::uint32_t>(event.xmotion.time), modifiersOf(event.xmotion.state));
        return;
    case LeaveNotify:
        // Into a child window is no leaving; a grab that starts or ends moves the pointer too.
        if (event.xcrossing.detail != NotifyInferior)
            system.inputLeave(window, static_cast<std::uint32_t>(event.xcrossing.time),
                              modifiersOf(event.xcrossing.state));
        return;
    case FocusOut:
        // A grab of the keyboard (a menu's, a window manager's) leaves the focus where it is.
        if ((event.xfocus.mode == NotifyNormal || event.xfocus.mode == NotifyWhileGrabbed) &&
            event.xfocus.detail != NotifyInferior && event.xfocus.detail != NotifyPointer)
            system.nativeFocusOut(window);
        return;
    case Expose: {
        const XExposeEvent& expose = event.xexpose;
        if (const Surface* pixels = system.pixels(window))
            presentNative(window, *pixels,
                          {expose.x, expose.y, expose.x + expose.width, expose.y + expose.height});
        return;
    }
    case ConfigureNotify: {
        ::Window child = 0;
        int rootX = 0;
        int rootY = 0;
        XTranslateCoordinates(x.display, event.xconfigure.window, x.root, 0, 0, &rootX, &rootY, &child);
        system.nativeConfigured(window, rootX, rootY, event.xconfigure.width, event.xconfigure.height);
        return;
    }
    case MapNotify:
        if (Connection::Native* native = x.find(window)) {
            native->mapped = true;
            if (native->wantsFocus && system.focus() == window)
                XSetInputFocus(x.display, native->id, RevertToParent, CurrentTime);
            native->wantsFocus = false;
            if (native->wantsGrab)
                native->wantsGrab = !grabPopup(x.display, native->id);
        }
        return;
    case UnmapNotify:
        if (Connection::Native* native = x.find(window))
            native->mapped = false;
        return;
    case ClientMessage:
        if (event.xclient.message_type == x.wmProtocols &&
            static_cast<Atom>(event.xclient.data.l[0]) == x.wmDelete)
            system.inputClose(window);
        return;
    default:
        return;
    }
}

bool X11Backend::setClipboard(const std::wstring& text) {
    Connection& x = *m_x;
    XSetSelectionOwner(x.display, x.clipboard, x.helper, CurrentTime);
    x.ownsClipboard = XGetSelectionOwner(x.display, x.clipboard) == x.helper;
    if (x.ownsClipboard)
        x.clipboardText = text;
    return x.ownsClipboard;
}

bool X11Backend::getClipboard(std::wstring& text) {
    Connection& x = *m_x;
    // Another program may have taken the selection; its notice may still be on the way.
    const ::Window owner = XGetSelectionOwner(x.display, x.clipboard);
    x.ownsClipboard = x.ownsClipboard && owner == x.helper;
    if (x.ownsClipboard) {
        text = x.clipboardText;
        return true;
    }
    if (owner == None)
        return false;
    for (Atom target : {x.utf8String, static_cast<Atom>(XA_STRING)}) {
        XDeleteProperty(x.display, x.helper, x.pasteProperty);
        XConvertSelection(x.display, x.clipboard, target, x.pasteProperty, x.helper, CurrentTime);
        XFlush(x.display);
        XEvent reply;
        bool answered = false;
        const std::uint64_t giveUp = now() + 1000;
        while (!answered && now() < giveUp) {
            if (XCheckTypedWindowEvent(x.display, x.helper, SelectionNotify, &reply)) {
                answered = true;
                break;
            }
            pollfd descriptor{ConnectionNumber(x.display), POLLIN, 0};
            poll(&descriptor, 1, 20);
        }
        if (!answered || reply.xselection.property == None)
            continue;
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        const int status = XGetWindowProperty(x.display, x.helper, x.pasteProperty, 0, 1 << 24, True,
                                              AnyPropertyType, &type, &format, &count, &remaining, &data);
        if (status != Success || !data) {
            if (data)
                XFree(data);
            continue;
        }
        const std::string bytes(reinterpret_cast<const char*>(data), count);
        XFree(data);
        if (type == x.incr || format != 8)
            continue; // text too large to come in one piece
        text = target == x.utf8String ? utf8ToWide(bytes) : latin1ToWide(bytes);
        return true;
    }
    return false;
}

bool X11Backend::saveScreenPng(const std::string& path) {
    Connection& x = *m_x;
    const int width = screenWidth();
    const int height = screenHeight();
    XImage* image = XGetImage(x.display, x.root, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return false;
    std::unique_ptr<Surface> screen = Surface::createImage(width, height);
    if (!screen) {
        XDestroyImage(image);
        return false;
    }
    cairo_surface_t* surface = screen->cairoSurface();
    cairo_surface_flush(surface);
    unsigned char* rows = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int row = 0; row < height; ++row) {
        auto* out = reinterpret_cast<std::uint32_t*>(rows + row * stride);
        for (int column = 0; column < width; ++column)
            out[column] = static_cast<std::uint32_t>(XGetPixel(image, column, row) & 0xffffff);
    }
    cairo_surface_mark_dirty(surface);
    XDestroyImage(image);
    return screen->writePng(path);
}

unsigned long X11Backend::nativeWindow(WindowHandle window) const {
    auto it = m_x->windows.find(window);
    return it == m_x->windows.end() ? 0 : it->second.id;
}

unsigned long x11WindowId(WindowHandle window) {
    WindowSystem& system = windowSystem();
    if (!system.isStarted() || system.backend()->kind() != BackendKind::X11)
        return 0;
    return static_cast<const X11Backend*>(system.backend())->nativeWindow(window);
}

} // namespace platform
