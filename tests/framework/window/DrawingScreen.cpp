/*
 * Gives tests a white image to draw on and ways to read it back. The constructor ties surface,
 * context and drawable together, so what goes through the drawable can be read with pixel; the
 * counts and bounds are built on that same read. Temporary folders and small two-colour images for
 * the image tests are made here as well.
 */
#include "DrawingScreen.h"

#include "PrivateFontHome.h"

#include <cstdlib>
#include <filesystem>

// Registered during static initialisation, before the tests run, in each program that links this
// code. The test framework takes ownership of the object, so nothing here deletes it.
static testing::Environment* const fontHome = testing::AddGlobalTestEnvironment(new PrivateFontHome);

// The context refers to the surface and the drawable to the context, so the members must stay
// declared in that order.
DrawingScreen::DrawingScreen(int width, int height)
    : m_surface(platform::Surface::createImage(width, height)), m_context(*m_surface) {
    m_drawable.getGraphic().attachDC(&m_context);
    clear();
}

void DrawingScreen::clear() {
    // The right and bottom edges are not painted themselves, so width and height cover the whole
    // image.
    m_context.fillRect({0, 0, m_surface->width(), m_surface->height()}, {255, 255, 255});
}

marlColor DrawingScreen::pixel(int x, int y) const {
    const platform::Rgb rgb = m_surface->pixelAt(x, y);
    return marlColor(rgb.red, rgb.green, rgb.blue);
}

bool DrawingScreen::isColor(int x, int y, const marlColor& color) const {
    return sameColor(pixel(x, y), color);
}

int DrawingScreen::count(const marlColor& color) const {
    int n = 0;
    for (int y = 0; y < m_surface->height(); ++y)
        for (int x = 0; x < m_surface->width(); ++x)
            n += isColor(x, y, color);
    return n;
}

int DrawingScreen::inked() const {
    return m_surface->width() * m_surface->height() - count(marlColor(255, 255, 255));
}

// Rows are scanned from the top, so the first inked pixel fixes top and the latest one sets
// bottom. Columns need comparisons, because a lower row can reach further out.
void DrawingScreen::inkBounds(int& left, int& top, int& right, int& bottom) const {
    left = top = right = bottom = -1;
    const marlColor white(255, 255, 255);
    for (int y = 0; y < m_surface->height(); ++y)
        for (int x = 0; x < m_surface->width(); ++x) {
            if (isColor(x, y, white))
                continue;
            if (left < 0 || x < left)
                left = x;
            if (x > right)
                right = x;
            if (top < 0)
                top = y;
            bottom = y;
        }
}

bool sameColor(const marlColor& a, const marlColor& b) {
    return a.getRed() == b.getRed() && a.getGreen() == b.getGreen() && a.getBlue() == b.getBlue();
}

std::string describe(const marlColor& color) {
    return std::to_string(color.getRed()) + "," + std::to_string(color.getGreen()) + "," +
           std::to_string(color.getBlue());
}

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tovi-window-XXXXXX").string();
    // mkdtemp replaces the X characters in the string itself. On failure the path stays empty,
    // which callers can test.
    if (mkdtemp(pattern.data()))
        m_path = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    if (!m_path.empty())
        std::filesystem::remove_all(m_path, ignored);
}

bool writeTestPng(const std::string& path, int width, int height) {
    auto surface = platform::Surface::createImage(width, height);
    if (!surface)
        return false;
    platform::DrawingContext context(*surface);
    // For an odd width the extra column goes to blue: a width of 5 gives 2 red and 3 blue.
    context.fillRect({0, 0, width / 2, height}, {255, 0, 0});
    context.fillRect({width / 2, 0, width, height}, {0, 0, 255});
    return surface->writePng(path);
}
