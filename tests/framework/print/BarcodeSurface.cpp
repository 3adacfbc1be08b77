/*
 * Draws on an in-memory image and checks it either by reading pixels or by saving a PNG and
 * running zbarimg or dmtxread on it. Scanner output goes to a file in the given folder and is read
 * back from there. The result of running the program is not looked at, so a symbol that cannot be
 * read shows up as an empty string.
 */
#include "BarcodeSurface.h"

#include "PrivateFontHome.h"
#include "TestProcess.h"

// Registered during static initialization, before the tests run; GoogleTest owns the object and
// deletes it.
static testing::Environment* const fontHome = testing::AddGlobalTestEnvironment(new PrivateFontHome);

BarcodeSurface::BarcodeSurface(int width, int height)
    : m_surface(platform::Surface::createImage(width, height)), m_context(*m_surface) {
    m_drawable.getGraphic().attachDC(&m_context);
    fill(marlColor(255, 255, 255));
}

void BarcodeSurface::fill(const marlColor& color) {
    m_context.fillRect({0, 0, m_surface->width(), m_surface->height()},
                       {color.getRed(), color.getGreen(), color.getBlue()});
}

bool BarcodeSurface::isWhite(int x, int y) const {
    const platform::Rgb p = m_surface->pixelAt(x, y);
    return p.red == 255 && p.green == 255 && p.blue == 255;
}

bool BarcodeSurface::isBlack(int x, int y) const {
    const platform::Rgb p = m_surface->pixelAt(x, y);
    return p.red == 0 && p.green == 0 && p.blue == 0;
}

// The right and bottom edges are excluded. Grey counts as ink, although isBlack() refuses it.
int BarcodeSurface::inkedIn(const marlRect& rect) const {
    int n = 0;
    for (int y = rect.getY(); y < rect.getY() + rect.getHeight(); ++y)
        for (int x = rect.getX(); x < rect.getX() + rect.getWidth(); ++x)
            if (!isWhite(x, y))
                ++n;
    return n;
}

static std::string trimmedOutput(const std::string& path) {
    std::string text = testsupport::readWholeFile(path);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

std::string readWithZbar(const std::string& png, const std::vector<std::string>& symbologies,
                         const std::string& outputPath) {
    // Order matters: -Sdisable switches all symbologies off, then the named ones are switched on
    // again.
    std::vector<std::string> argv{"zbarimg", "--quiet", "--raw", "-Sdisable"};
    for (const std::string& name : symbologies)
        argv.push_back("-S" + name + ".enable");
    if (!symbologies.empty() && symbologies[0] == "qrcode")
        argv.push_back("-Sbinary");
    argv.push_back(png);
    testsupport::runProgram(argv, std::string(), outputPath, "/dev/null");
    return trimmedOutput(outputPath);
}

std::string BarcodeSurface::zbar(const std::string& folder, const std::vector<std::string>& symbologies) {
    const std::string png = folder + "/symbol.png";
    if (!m_surface->writePng(png))
        return "(no png)";
    return readWithZbar(png, symbologies, folder + "/zbar.txt");
}

std::string BarcodeSurface::dmtx(const std::string& folder, const std::string& size) {
    const std::string png = folder + "/symbol.png";
    if (!m_surface->writePng(png))
        return "(no png)";
    // -N1 stops after one symbol; -n ends it with a line feed, which trimmedOutput() removes.
    std::vector<std::string> argv{"dmtxread", "-n", "-N1"};
    if (!size.empty()) {
        argv.push_back("-s");
        argv.push_back(size);
    }
    argv.push_back(png);
    testsupport::runProgram(argv, std::string(), folder + "/dmtx.txt", "/dev/null");
    return trimmedOutput(folder + "/dmtx.txt");
}
