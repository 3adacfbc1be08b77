// An off-screen surface with a drawable, for painting a grid without a window, and the column
// helper every grid test uses.
#pragma once

#include "DrawingContext.h"
#include "Surface.h"
#include "marlDrawable.h"
#include "marlGrid.h"

#include <memory>
#include <string>

// Gives a grid something to paint on when there is no window: what is drawn through the drawable
// goes by way of one context into an image in memory that starts out white. A test paints first,
// then reads pixels back and compares them exactly, or saves the image to look at. The free
// function at the end adds a column from the few arguments that tests vary and fixes the others.
class GridScreen {
public:
    GridScreen(int width, int height)
        : m_surface(platform::Surface::createImage(width, height)), m_context(*m_surface) {
        m_drawable.getGraphic().attachDC(&m_context);
        m_context.fillRect({0, 0, width, height}, {255, 255, 255});
    }
    marlDrawable& drawable() { return m_drawable; }
    marlColor pixel(int x, int y) const {
        const platform::Rgb rgb = m_surface->pixelAt(x, y);
        return marlColor(rgb.red, rgb.green, rgb.blue);
    }
    bool is(int x, int y, const marlColor& c) const {
        const marlColor p = pixel(x, y);
        return p.getRed() == c.getRed() && p.getGreen() == c.getGreen() && p.getBlue() == c.getBlue();
    }
    // Both ranges leave out the far edge: a 2 by 3 area filled with the colour gives 6, an empty
    // area 0.
    int count(const marlRect& area, const marlColor& c) const {
        int n = 0;
        for (int y = area.getY(); y < area.getY() + area.getHeight(); ++y)
            for (int x = area.getX(); x < area.getX() + area.getWidth(); ++x)
                n += is(x, y, c);
        return n;
    }
    bool writePng(const std::string& path) const { return m_surface->writePng(path); }

private:
    // Declared before the context, which is built on it, so that it is also destroyed after it.
    std::unique_ptr<platform::Surface> m_surface;
    platform::DrawingContext m_context;
    marlDrawable m_drawable;
};

inline int addGridColumn(marlGrid& grid, const wchar_t* name, int width, int type, int editable = 1,
                         int alignment = 0, int visible = 1, const wchar_t* caption = nullptr) {
    // A null caption falls back to the name; an empty one is passed on as it is.
    return grid.addColumn(name, caption ? caption : name, width, alignment, editable, type, L"", 9, 2,
                          marlColor(255, 255, 255), marlColor(0, 0, 0), visible, 0, 0, 1, 0, L"", L"", 255);
}
