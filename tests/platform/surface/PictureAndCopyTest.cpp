/*
 * Draws small pictures, copied areas and glyphs on surfaces in memory and checks the pixels read
 * back. Apart from the GIF bytes, a test picture is painted with gdk-pixbuf, saved to a temporary
 * folder, read back by readFile and decoded by Picture from memory. Canvases start white, so a
 * pixel that nothing touched reads as kWhite. The drawn-picture listener is the one state here
 * that outlives a canvas, so the test that sets it clears it again.
 */
#include "Picture.h"
#include "SurfaceTestSupport.h"
#include "SystemGlyphs.h"

#include <fstream>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

using platform::Picture;
using platform::Rgb;

namespace {
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kRed{255, 0, 0};

// Takes the whole file as raw bytes. A file that cannot be opened gives an empty vector, which
// then fails at the caller's decoding check.
std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 6 x 4 picture: red left half, blue right half.
bool saveWithPixbuf(const std::string& path, const char* type) {
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 6, 4);
    // A row may be padded at its end: six pixels of three bytes need 18, but the stride can be
    // longer. Each row therefore starts at y * stride, not at y * 18.
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            guchar* p = pixels + y * stride + x * 3;
            p[0] = x < 3 ? 255 : 0;
            p[1] = 0;
            p[2] = x < 3 ? 0 : 255;
        }
    // The last nullptr ends the list of save options and the one before it drops the error
    // details, so a caller learns only whether the save worked.
    const bool saved = gdk_pixbuf_save(pixbuf, path.c_str(), type, nullptr, nullptr);
    // The pixbuf is owned here and is released whether or not the save worked.
    g_object_unref(pixbuf);
    return saved;
}

// GIF89a, 1 x 1, two-colour palette, the pixel takes colour 0 (red).
const std::vector<unsigned char> kRedGif = {'G',  'I',  'F',  '8',  '9',  'a',  0x01, 0x00, 0x01,
                                            0x00, 0x80, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00,
                                            0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01,
                                            0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
} // namespace

TEST(SurfacePicture, DecodesTheFormatsTheProgramShips) {
    TempFolder folder;
    struct Case {
        const char* type;
        const char* file;
    };
    for (const Case& c :
         {Case{"png", "a.png"}, Case{"jpeg", "a.jpg"}, Case{"bmp", "a.bmp"}, Case{"ico", "a.ico"}}) {
        const std::string path = folder.path() + "/" + c.file;
        ASSERT_TRUE(saveWithPixbuf(path, c.type)) << c.type;
        const std::vector<unsigned char> bytes = readFile(path);
        Picture picture;
        ASSERT_TRUE(picture.loadFromBytes(bytes.data(), bytes.size()))
            << c.type << ": " << picture.errorText();
        EXPECT_EQ(picture.width(), 6) << c.type;
        EXPECT_EQ(picture.height(), 4) << c.type;

        Canvas canvas(12, 8);
        // The target has the picture's own size, so nothing is scaled and picture columns match
        // canvas columns.
        canvas.context.drawPicture(picture, {0, 0, 6, 4});
        // The colours meet between columns 2 and 3, so the samples at 1 and 4 keep away from that
        // edge. JPEG is lossy and blurs there, which is also why the limits are loose instead of
        // exact colours.
        const Rgb leftPixel = canvas.surface->pixelAt(1, 1);
        const Rgb rightPixel = canvas.surface->pixelAt(4, 2);
        EXPECT_GT(leftPixel.red, 200) << c.type;
        EXPECT_LT(leftPixel.blue, 60) << c.type;
        EXPECT_GT(rightPixel.blue, 200) << c.type;
        EXPECT_EQ(canvas.surface->pixelAt(8, 6), kWhite) << c.type << ": nothing outside the target";
    }
    Picture gif;
    ASSERT_TRUE(gif.loadFromBytes(kRedGif.data(), kRedGif.size())) << gif.errorText();
    Canvas canvas(10, 10);
    // Right and bottom are exclusive: {2, 2, 6, 6} covers columns and rows 2..5, so (5, 5) is the
    // last red pixel and (6, 6) is still white.
    canvas.context.drawPicture(gif, {2, 2, 6, 6});
    EXPECT_EQ(canvas.surface->pixelAt(2, 2), kRed) << "a 1 x 1 picture stretched over 4 x 4";
    EXPECT_EQ(canvas.surface->pixelAt(5, 5), kRed);
    EXPECT_EQ(canvas.surface->pixelAt(6, 6), kWhite);
}

TEST(SurfacePicture, TransparentPartsLeaveWhatLiesBeneath) {
    TempFolder folder;
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 4, 2);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            guchar* p = pixels + y * stride + x * 4;
            p[0] = 0;
            p[1] = 0;
            p[2] = 255;
            p[3] = x == 0 ? 255 : x == 1 ? 128 : 0; // opaque, half, clear, clear
        }
    const std::string path = folder.path() + "/clear.png";
    ASSERT_TRUE(gdk_pixbuf_save(pixbuf, path.c_str(), "png", nullptr, nullptr));
    g_object_unref(pixbuf);
    const std::vector<unsigned char> bytes = readFile(path);
    Picture picture;
    ASSERT_TRUE(picture.loadFromBytes(bytes.data(), bytes.size()));
    Canvas canvas(4, 2);
    // Green lies beneath because the picture holds none: whatever green is read back came from the
    // surface.
    canvas.context.fillRect({0, 0, 4, 2}, {0, 255, 0});
    canvas.context.drawPicture(picture, {0, 0, 4, 2});
    EXPECT_EQ(canvas.surface->pixelAt(0, 0), (Rgb{0, 0, 255}));
    // Alpha 128 of 255 is about 0.502, so blue comes to 255 * 0.502 = 128 and green keeps 255 *
    // 0.498 = 127. The margin of 2 allows for rounding.
    const Rgb half = canvas.surface->pixelAt(1, 0);
    EXPECT_NEAR(half.blue, 128, 2);
    EXPECT_NEAR(half.green, 127, 2);
    // The clear pixels were stored as blue with alpha 0; none of that blue may come through.
    EXPECT_EQ(canvas.surface->pixelAt(3, 1), (Rgb{0, 255, 0}));
}

TEST(SurfacePicture, RefusesWhatIsNotAnImage) {
    Picture picture;
    const std::string text = "this is not an image at all";
    EXPECT_FALSE(picture.loadFromBytes(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
    EXPECT_FALSE(picture.errorText().empty());
    EXPECT_FALSE(picture.isLoaded());
    // Begins like the valid GIF but stops after 14 bytes. A picture that breaks off must be
    // refused, not accepted half decoded.
    std::vector<unsigned char> cut(kRedGif.begin(), kRedGif.begin() + 14);
    EXPECT_FALSE(picture.loadFromBytes(cut.data(), cut.size()));
    EXPECT_FALSE(picture.loadFromBytes(nullptr, 0));
    Canvas canvas(10, 10);
    // After three refused loads the picture holds nothing, and drawing it must leave all 10 x 10
    // pixels white.
    canvas.context.drawPicture(picture, {0, 0, 10, 10});
    EXPECT_EQ(countPixels(*canvas.surface, kWhite), 100);
}

TEST(SurfaceCopy, CopiesPixelsExactlyAndStretchesByNearestNeighbour) {
    Canvas source(4, 4);
    source.context.fillRect({0, 0, 2, 2}, kRed);
    source.context.setPixel(3, 3, {0, 0, 255});

    Canvas target(20, 20);
    // Both rectangles are 4 x 4, so source (x, y) lands on (x + 5, y + 5): the blue pixel at (3,
    // 3) arrives at (8, 8), and (9, 9) is the first pixel outside.
    ASSERT_TRUE(target.context.copyFrom(source.context, {5, 5, 9, 9}, {0, 0, 4, 4}));
    EXPECT_EQ(target.surface->pixelAt(5, 5), kRed);
    EXPECT_EQ(target.surface->pixelAt(6, 6), kRed);
    EXPECT_EQ(target.surface->pixelAt(7, 7), kWhite);
    EXPECT_EQ(target.surface->pixelAt(8, 8), (Rgb{0, 0, 255}));
    EXPECT_EQ(target.surface->pixelAt(9, 9), kWhite);

    Canvas stretched(20, 20);
    // Doubling each way turns the 4 red pixels into 16 and the single blue one into 4. The counts
    // take only exact colours, so a stretch that blended neighbours would fail them.
    ASSERT_TRUE(stretched.context.copyFrom(source.context, {0, 0, 8, 8}, {0, 0, 4, 4}));
    EXPECT_EQ(countPixels(*stretched.surface, kRed), 16) << "each pixel became a 2 x 2 block";
    EXPECT_EQ(countPixels(*stretched.surface, (Rgb{0, 0, 255})), 4);
    // A target without width is refused with false.
    EXPECT_FALSE(stretched.context.copyFrom(source.context, {0, 0, 0, 8}, {0, 0, 4, 4}));
}

TEST(SurfaceCopy, OverlappingCopyWithinOneSurface) {
    Canvas canvas(10, 3);
    // Red rises by 20 a column, from 0 to 180, so each column can be told from the others.
    for (int x = 0; x < 10; ++x)
        canvas.context.setPixel(x, 0, {x * 20, 0, 0});
    // Source columns 0..7 overlap target columns 2..9. A plain copy from left to right would read
    // what it had just overwritten: column 4 takes its value from column 2, which would by then
    // hold 0 instead of 40.
    ASSERT_TRUE(canvas.context.copyFrom(canvas.context, {2, 0, 10, 1}, {0, 0, 8, 1}));
    for (int x = 2; x < 10; ++x)
        EXPECT_EQ(canvas.surface->pixelAt(x, 0).red, (x - 2) * 20) << x;
}

TEST(SurfaceGlyphs, CheckAndRadioShowTheirState) {
    // Draws one glyph on green and returns the number of pure black pixels with the colour at (6,
    // 3), a spot inside the frame that an unchecked glyph leaves free of any mark.
    auto draw = [](auto glyph, bool checked, bool enabled) {
        Canvas canvas(13, 13);
        canvas.context.fillRect({0, 0, 13, 13}, {0, 255, 0});
        glyph(canvas.context, platform::PixelRect{0, 0, 13, 13}, checked, enabled);
        return std::make_pair(countPixels(*canvas.surface, {0, 0, 0}), canvas.surface->pixelAt(6, 3));
    };
    const auto check = [](platform::DrawingContext& c, const platform::PixelRect& r, bool on, bool enabled) {
        platform::drawCheckGlyph(c, r, on, enabled);
    };
    const auto radio = [](platform::DrawingContext& c, const platform::PixelRect& r, bool on, bool enabled) {
        platform::drawRadioGlyph(c, r, on, enabled);
    };
    // An unchecked box has no pure black pixel, its frame included, so the 21 counted next belong
    // to the mark alone.
    EXPECT_EQ(draw(check, false, true).first, 0);
    EXPECT_EQ(draw(check, true, true).first, 21) << "seven columns of three";
    EXPECT_EQ(draw(check, false, true).second, kWhite);
    EXPECT_EQ(draw(check, false, false).second, (Rgb{212, 208, 200})) << "inactive inside";
    EXPECT_EQ(draw(check, true, false).first, 0) << "inactive mark is grey";
    EXPECT_EQ(draw(radio, false, true).first, 0);
    EXPECT_GT(draw(radio, true, true).first, 8);
    EXPECT_EQ(draw(radio, false, true).second, kWhite);

    Canvas corner(13, 13);
    corner.context.fillRect({0, 0, 13, 13}, {0, 255, 0});
    platform::drawRadioGlyph(corner.context, {0, 0, 13, 13}, false, true);
    EXPECT_EQ(corner.surface->pixelAt(0, 0), (Rgb{0, 255, 0})) << "round, the corners stay";
}

TEST(SurfaceGlyphs, FocusRectangleIsDottedAndUndoesItself) {
    Canvas canvas(12, 8);
    platform::drawFocusRect(canvas.context, {1, 1, 11, 7});
    EXPECT_EQ(canvas.surface->pixelAt(1, 1), (Rgb{0, 0, 0}));
    EXPECT_EQ(canvas.surface->pixelAt(2, 1), kWhite);
    EXPECT_EQ(canvas.surface->pixelAt(3, 1), (Rgb{0, 0, 0}));
    EXPECT_EQ(canvas.surface->pixelAt(5, 4), kWhite) << "inside untouched";
    // The ring covers columns 1..10 and rows 1..6: two rows of 10 and two columns of the 4 rows
    // between them make 28 pixels, and every second one is black, 14 in all.
    EXPECT_EQ(countPixels(*canvas.surface, {0, 0, 0}), (2 * 10 + 2 * 4) / 2);
    // Drawing at the same place again turns the same dots back, leaving all 12 x 8 = 96 pixels
    // white. Other coordinates would leave dots behind.
    platform::drawFocusRect(canvas.context, {1, 1, 11, 7});
    EXPECT_EQ(countPixels(*canvas.surface, kWhite), 96);
}

// The drawn-picture listener tells the part of the target that the picture's opaque pixels cover,
// scaled as drawn: an icon's clear margin covers nothing.
TEST(SurfacePicture, TheDrawnPictureListenerTellsTheOpaquePart) {
    TempFolder folder;
    // 8 x 8, opaque only in columns 2..5 and rows 4..7.
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 8, 8);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            guchar* p = pixels + y * stride + x * 4;
            p[0] = 255;
            p[1] = p[2] = 0;
            p[3] = x >= 2 && x <= 5 && y >= 4 ? 255 : 0;
        }
    const std::string path = folder.path() + "/icon.png";
    ASSERT_TRUE(gdk_pixbuf_save(pixbuf, path.c_str(), "png", nullptr, nullptr));
    g_object_unref(pixbuf);
    const std::vector<unsigned char> bytes = readFile(path);
    Picture picture;
    ASSERT_TRUE(picture.loadFromBytes(bytes.data(), bytes.size()));
    std::vector<platform::PixelRect> heard;
    // The listener is set for the class, not for one context, and refers to the local heard. It
    // has to be cleared before heard goes out of scope.
    platform::DrawingContext::setDrawnPictureListener(
        [&heard](const platform::Surface*, const platform::PixelRect& covered) { heard.push_back(covered); });
    Canvas canvas(60, 60);
    canvas.context.drawPicture(picture, {10, 20, 26, 36}); // twice its size
    platform::DrawingContext::setDrawnPictureListener(nullptr);
    ASSERT_EQ(heard.size(), 1u);
    // At twice the size, columns 2..5 reach from 10 + 2 * 2 = 14 to 10 + 6 * 2 = 22, and rows 4..7
    // from 20 + 4 * 2 = 28 to 20 + 8 * 2 = 36, right and bottom exclusive.
    EXPECT_EQ(heard[0].left, 14);
    EXPECT_EQ(heard[0].right, 22);
    EXPECT_EQ(heard[0].top, 28);
    EXPECT_EQ(heard[0].bottom, 36);
    const InkBounds ink = inkBounds(*canvas.surface, kWhite);
    // Exact ink would span columns 14..21 and start at row 28. One pixel more is allowed because
    // scaling may tint the neighbouring pixels.
    EXPECT_GE(ink.left, 13);
    EXPECT_LE(ink.right, 22);
    EXPECT_GE(ink.top, 27);
}
