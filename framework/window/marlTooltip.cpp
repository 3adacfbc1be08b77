/*
 * Shows, measures and paints the popup of a hint. The first hint registers the window class;
 * showPopup then creates the window and stores the marlTooltip in its window data, through which
 * tooltipProcedure hands paint, size, close and destroy messages back to the object. The text has
 * to be set before showPopup, since painting reads it. Painting draws on an off-screen surface and
 * copies the result to the window. m_popup is 0 while there is no window.
 */
#include "marlTooltip.h"

#include "DrawingContext.h"
#include "Surface.h"
#include "Windowing.h"
#include "marlFont.h"
#include "marlGraphics.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

const wchar_t* const kTooltipClass = L"MARLTooltip";
constexpr int kHintFontSize = 9;

std::intptr_t tooltipProcedure(platform::WindowHandle handle, const platform::Message& message) {
    // The window data is null until showPopup has stored the object and again after closePopup has
    // cleared it, so messages in between are answered without an object.
    auto* tooltip = static_cast<marlTooltip*>(platform::getWindowData(handle));
    using platform::MessageKind;
    switch (message.kind) {
    case MessageKind::Paint:
    case MessageKind::Size:
        if (tooltip)
            tooltip->paintPopup();
        return 1;
    case MessageKind::Close:
        if (tooltip)
            tooltip->closePopup();
        return 1;
    case MessageKind::Destroy:
        if (tooltip)
            tooltip->popupDestroyed();
        return 1;
    case MessageKind::Create:
    case MessageKind::Command:
        return 1;
    default:
        // Clicks, moves and keys on the hint do nothing.
        return 0;
    }
}

bool registerTooltipClass() {
    if (platform::isWindowClassRegistered(kTooltipClass))
        return true;
    platform::WindowClass windowClass;
    windowClass.procedure = &tooltipProcedure;
    windowClass.doubleClicks = false;
    return platform::registerWindowClass(kTooltipClass, windowClass);
}

} // namespace

marlTooltip::marlTooltip() = default;

marlTooltip::~marlTooltip() {
    closePopup();
}

void marlTooltip::timerFired(int64_t) {}

bool marlTooltip::isShowing() const {
    return m_popup != 0 && platform::isWindow(m_popup) && platform::isWindowVisible(m_popup);
}

void marlTooltip::showPopup(int32_t owner, int x, int y, int width, int height) {
    if (m_popup != 0 && platform::isWindow(m_popup)) {
        // A visible popup keeps its place and size and is not repainted here, so a caller that
        // wants a new hint closes the old one first.
        if (platform::isWindowVisible(m_popup))
            return;
        platform::moveWindow(m_popup, x, y, width, height);
        platform::showWindow(m_popup, platform::ShowCommand::Show);
        paintPopup();
        return;
    }
    m_popup = 0;
    if (!registerTooltipClass())
        return;
    const platform::WindowHandle popup =
        platform::createWindow(kTooltipClass, L"", platform::WindowKind::Hint, x, y, width, height, owner);
    if (popup == 0)
        return;
    m_popup = popup;
    // Stored before the window is shown, so that a paint message raised by showing it already
    // finds the object.
    platform::setWindowData(popup, this);
    platform::showWindow(popup, platform::ShowCommand::Show);
    paintPopup();
}

void marlTooltip::closePopup() {
    const int32_t popup = m_popup;
    // Cleared first, so that a call arriving during destruction finds no popup. Clearing the
    // window data below keeps the destroy message away from this object, which may be in its
    // destructor.
    m_popup = 0;
    if (popup == 0 || !platform::isWindow(popup))
        return;
    platform::setWindowData(popup, nullptr);
    platform::destroyWindow(popup);
}

void marlTooltip::measureText(const marlString& text, int& width, int& height) {
    constexpr int kMargin = 4;
    // One pixel is enough: the surface only backs a context in which the font can be measured.
    std::unique_ptr<platform::Surface> scratch = platform::Surface::createImage(1, 1);
    platform::DrawingContext context(*scratch);
    marlGraphics drawable;
    drawable.getGraphic().attachDC(&context);
    drawable.setFont(getDefaultFontName(), kHintFontSize, 0, 0, 0);
    std::vector<marlString> lines;
    text.split(lines, L"\n");
    width = 0;
    for (const marlString& line : lines)
        width = std::max(width, drawable.getTextWidth(line));
    // A text without lines still gets the height of one. With a line height of 14, three lines
    // give 42, and the margins make it 50.
    height = std::max<int>(1, static_cast<int>(lines.size())) * drawable.getTextHeight(L"Ay");
    width += 2 * kMargin;
    height += 2 * kMargin;
    drawable.getGraphic().releaseMemoryDC();
}

void marlTooltip::paintPopup() {
    platform::PixelRect client;
    if (m_popup == 0 || !platform::getClientRect(m_popup, client))
        return;
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (width <= 0 || height <= 0)
        return;
    // The surface is kept between paints and rebuilt only for a new client size. The graphics lets
    // go of the old context first, and the context goes before the surface it draws on.
    if (!m_surface || m_surface->width() != width || m_surface->height() != height) {
        if (m_graphics)
            m_graphics->getGraphic().releaseMemoryDC();
        m_context.reset();
        m_surface = platform::Surface::createImage(width, height);
        if (!m_surface)
            return;
        m_context = std::make_unique<platform::DrawingContext>(*m_surface);
        if (!m_graphics)
            m_graphics = std::make_unique<marlGraphics>();
        m_graphics->getGraphic().attachDC(m_context.get());
    }
    marlGraphics& drawable = *m_graphics;
    drawable.setFont(getDefaultFontName(), kHintFontSize, 0, 0, 0);
    // The rectangle one past the client size: fills leave out the last column and row.
    const marlRect area(0, 0, width + 1, height + 1);
    drawable.fillRectWithColor(area, marlColor(255, 255, 255));
    if (!m_text.isEmpty()) {
        drawable.setForegroundColor(marlColor(0, 0, 0));
        drawable.drawMultilineText(m_text, area, AlignCentre);
    }
    platform::copyToWindow(m_popup, *m_surface, {0, 0, width, height});
}
