// The native drawing part of a dialog or frame: the window surface, which stands for the
// window's device, and the off-screen buffer in which the whole window is painted and from
// which painted rectangles go to the screen.
#pragma once

#include "marlGraphics.h"

#include <cstdint>
#include <memory>

namespace platform {
class DrawingContext;
class Surface;
} // namespace platform

class marlWindow;

class marlWindowSurfaces {
public:
    marlWindowSurfaces();
    virtual ~marlWindowSurfaces();
    marlWindowSurfaces(const marlWindowSurfaces&) = delete;
    marlWindowSurfaces& operator=(const marlWindowSurfaces&) = delete;

    // The device of the native window (GetDC); the buffer is made compatible with it.
    void attachWindowSurface();
    void releaseWindowSurface();
    // (Re)creates the buffer at the size when it has another size or none.
    bool createBuffer(int width, int height);
    // The buffer at the client size, made anew when the size differs.
    marlGraphics* getBuffer(int clientWidth, int clientHeight);
    marlGraphics& buffer() { return m_buffer; }
    marlGraphics& windowSurface() { return m_windowSurface; }
    int getBufferWidth() const { return m_bufferWidth; }
    int getBufferHeight() const { return m_bufferHeight; }
    void setBufferSize(int width, int height);
    // Copies the rectangle of the buffer to the same place of the native window.
    void copyToScreen(int32_t handle, int x, int y, int width, int height);

    // What a dialog and a frame do alike with their surfaces: the buffer at the window's client
    // size (none without a native window), the copy of a painted rectangle to the window, and
    // painting the content panel over the whole client area.
    marlGraphics* getBufferOf(marlWindow& window);
    void copyToScreenOf(marlWindow& window, int x, int y, int width, int height);
    void paintContentPanelOf(marlWindow& window);

private:
    std::unique_ptr<platform::Surface> m_device;
    std::unique_ptr<platform::DrawingContext> m_deviceContext;
    marlGraphics m_windowSurface;
    marlGraphics m_buffer;
    int m_bufferWidth = 1200;
    int m_bufferHeight = 1000;
};
