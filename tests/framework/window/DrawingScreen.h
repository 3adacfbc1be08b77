// A white off-screen surface with a drawable attached, as a window gives its paint routines.
#pragma once

#include "DrawingContext.h"
#include "Surface.h"
#include "marlDrawable.h"

#include <memory>
#include <string>

class DrawingScreen {
public:
    explicit DrawingScreen(int width = 200, int height = 100);
    marlDrawable& drawable() { return m_drawable; }
    platform::DrawingContext& context() { return m_context; }
    platform::Surface& surface() { return *m_surface; }

    marlColor pixel(int x, int y) const;
    bool isColor(int x, int y, const marlColor& color) const;
    int count(const marlColor& color) const;
    // Pixels that are not white.
    int inked() const;
    // First and last row and column that hold a pixel other than white; -1 when there is none.
    void inkBounds(int& left, int& top, int& right, int& bottom) const;
    void clear();

private:
    std::unique_ptr<platform::Surface> m_surface;
    platform::DrawingContext m_context;
    marlDrawable m_drawable;
};

bool sameColor(const marlColor& a, const marlColor& b);
std::string describe(const marlColor& color);

// A fresh folder under the system temp path, removed with the object.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// A PNG of the given size: red left half, blue right half.
bool writeTestPng(const std::string& path, int width, int height);
