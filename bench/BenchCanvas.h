// An image surface of a window's size with a drawable attached, for the benchmarks that paint.
#pragma once

#include "DrawingContext.h"
#include "Surface.h"
#include "marlDrawable.h"

#include <memory>

class BenchCanvas {
public:
    BenchCanvas(int width, int height)
        : m_surface(platform::Surface::createImage(width, height)), m_context(*m_surface),
          m_bounds(0, 0, width, height) {
        m_drawable.getGraphic().attachDC(&m_context);
    }
    BenchCanvas(const BenchCanvas&) = delete;
    BenchCanvas& operator=(const BenchCanvas&) = delete;

    marlDrawable& drawable() { return m_drawable; }
    const marlRect& bounds() const { return m_bounds; }
    // One paint of a component over the whole canvas.
    template <class Component> void paint(Component& component) { component.paint(&m_drawable, m_bounds); }

private:
    std::unique_ptr<platform::Surface> m_surface;
    platform::DrawingContext m_context;
    marlDrawable m_drawable;
    marlRect m_bounds;
};
