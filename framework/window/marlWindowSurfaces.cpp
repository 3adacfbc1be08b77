#include "marlWindowSurfaces.h"

#include "marlTablePanel.h"
#include "marlWindow.h"

#include "DrawingContext.h"
#include "Surface.h"
#include "Windowing.h"

marlWindowSurfaces::marlWindowSurfaces() = default;

marlWindowSurfaces::~marlWindowSurfaces() {
    m_buffer.releaseSurface();
    m_windowSurface.getGraphic().releaseMemoryDC();
}

void marlWindowSurfaces::attachWindowSurface() {
    // The window's pixels belong to the platform; this stands for the screen device at 96 dpi.
    if (!m_device) {
        m_device = platform::Surface::createImage(1, 1);
        if (!m_device)
            return;
        m_deviceContext = std::make_unique<platform::DrawingContext>(*m_device);
    }
    m_windowSurface.getGraphic().attachDC(m_deviceContext.get());
}

void marlWindowSurfaces::releaseWindowSurface() {
    m_windowSurface.getGraphic().releaseMemoryDC();
}

void marlWindowSurfaces::setBufferSize(int width, int height) {
    m_bufferWidth = width;
    m_bufferHeight = height;
}

bool marlWindowSurfaces::createBuffer(int width, int height) {
    m_bufferWidth = width;
    m_bufferHeight = height;
    return m_buffer.createCompatible(&m_windowSurface, width, height) != 0;
}

marlGraphics* marlWindowSurfaces::getBuffer(int clientWidth, int clientHeight) {
    if (clientWidth == m_bufferWidth && clientHeight == m_bufferHeight && m_buffer.getGraphic().getSurface())
        return &m_buffer;
    m_buffer.releaseSurface();
    if (clientWidth <= 0 || clientHeight <= 0)
        return nullptr;
    createBuffer(clientWidth, clientHeight);
    return m_buffer.getGraphic().getSurface() ? &m_buffer : nullptr;
}

void marlWindowSurfaces::copyToScreen(int32_t handle, int x, int y, int width, int height) {
    platform::Surface* pixels = m_buffer.getGraphic().getSurface();
    if (!pixels || handle == 0 || width <= 0 || height <= 0)
        return;
    platform::copyToWindow(handle, *pixels, {x, y, x + width, y + height});
}

marlGraphics* marlWindowSurfaces::getBufferOf(marlWindow& window) {
    if (!window.hasNativeWindow())
        return nullptr;
    return getBuffer(window.getClientWidth(), window.getClientHeight());
}

void marlWindowSurfaces::copyToScreenOf(marlWindow& window, int x, int y, int width, int height) {
    if (window.hasNativeWindow())
        copyToScreen(window.getHandle(), x, y, width, height);
}

void marlWindowSurfaces::paintContentPanelOf(marlWindow& window) {
    marlRect client;
    window.getClientRect(client);
    marlGraphics* target = getBufferOf(window);
    if (!target)
        return;
    marlTablePanel* panel = window.getContentPanel();
    panel->setSize(client.getWidth(), client.getHeight());
    panel->setLocation(client.getX(), client.getY());
    panel->paintComponent(target);
}
