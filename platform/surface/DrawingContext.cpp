/*
 * Draws shapes, text and pictures on a Surface through one cairo context and one Pango layout,
 * both kept in Native. Shapes are filled without antialiasing, so they cover whole pixels. Text is
 * first reduced to a single line; plain printable ASCII is then shaped directly and cached, and
 * other text goes through the layout, as does text that is underlined, turned or watched by a line
 * listener. The listeners are shared by all contexts of the process. Drawing that sets a clip or a
 * transform does so between cairo_save and cairo_restore, so later calls start from the plain
 * state.
 */
#include "DrawingContext.h"

#include "Picture.h"
#include "PlatformHandles.h"
#include "Surface.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <pango/pangocairo.h>
#include <utility>

namespace platform {

namespace {

// Values outside 0 to 255 are clamped before scaling: -5 gives 0.0, 300 gives 1.0.
double channel(int value) {
    return (value < 0 ? 0 : value > 255 ? 255 : value) / 255.0;
}

void setSource(cairo_t* cr, Rgb color) {
    cairo_set_source_rgb(cr, channel(color.red), channel(color.green), channel(color.blue));
}

// Fixed options, so that text looks and measures the same whatever the desktop's settings.
CairoFontOptionsHandle textOptions() {
    CairoFontOptionsHandle options(cairo_font_options_create());
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_ON);
    return options;
}

PangoFontDescriptionHandle describe(const FontChoice& font) {
    PangoFontDescriptionHandle description(pango_font_description_new());
    pango_font_description_set_family(description.get(), font.family.empty() ? "Sans" : font.family.c_str());
    const int pixels = font.pixelHeight > 0 ? font.pixelHeight : 13;
    // An absolute size is in device units, so the context's resolution does not scale it: 13
    // pixels are passed as 13 * 1024 = 13312 Pango units.
    pango_font_description_set_absolute_size(description.get(), pixels * PANGO_SCALE);
    pango_font_description_set_weight(description.get(), font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description.get(),
                                     font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return description;
}

struct PreparedText {
    std::string text;
    std::vector<std::pair<int, int>> marked; // byte ranges underlined by a prefix
};

// Where a line of that size starts in the box, as the placement puts it.
std::pair<int, int> placedAt(const PixelRect& box, TextPlacement placement, int width, int height) {
    int x = box.left;
    if (placement.horizontal == HorizontalPlace::Centre)
        x = box.left + (box.width() - width) / 2;
    else if (placement.horizontal == HorizontalPlace::Right)
        x = box.right - width;
    int y = box.top;
    if (placement.vertical == VerticalPlace::Centre)
        y = box.top + (box.height() - height) / 2;
    else if (placement.vertical == VerticalPlace::Bottom)
        y = box.bottom - height;
    return {x, y};
}

// A text of several lines shown on one line has its lines joined with a space (the breaks at its
// ends dropped); prefixes become underlines.
PreparedText prepare(const std::string& utf8, bool prefixes) {
    PreparedText out;
    out.text.reserve(utf8.size());
    // A break is just remembered here and becomes a space when a further character follows. So
    // "a\r\n\nb" gives "a b", while breaks at the start or the end leave nothing.
    bool broken = false;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c == '\r' || c == '\n') {
            broken = true;
            continue;
        }
        if (broken && !out.text.empty())
            out.text += ' ';
        broken = false;
        if (prefixes && c == '&') {
            // A lone '&' at the very end marks nothing and is dropped; a doubled one stands for
            // the character itself.
            if (i + 1 >= utf8.size())
                break;
            ++i;
            if (utf8[i] == '&') {
                out.text += '&';
                continue;
            }
            // Taken after a joining space may have been added, so the range starts at the marked
            // character: "&File" gives "File" with the range 0 to 1.
            const int start = static_cast<int>(out.text.size());
            size_t end = i + 1;
            // Continuation bytes of UTF-8 have the top bits 10. Taking them along keeps the
            // character whole, so a two-byte letter gets a range of two bytes.
            while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
                ++end;
            out.text.append(utf8, i, end - i);
            out.marked.emplace_back(start, static_cast<int>(out.text.size()));
            // The loop's own increment then moves on to the byte after the character.
            i = end - 1;
            continue;
        }
        out.text += c;
    }
    return out;
}

} // namespace

// The surface is held by reference and has to outlive the context. The layout and the ASCII line
// are two separate caches, each with its own test of whether it still fits the text and the font.
struct DrawingContext::Native {
    explicit Native(Surface& surface) : target(surface) {}
    Surface& target;
    CairoHandle cr;
    PangoLayoutHandle layout;
    // The text the layout holds without attributes, in the current font; a measurement followed by
    // drawing the same text (centring) then lays it out once.
    std::string plainText;
    bool holdsPlainText = false;
    // The current font's first face, for lines of printable ASCII that it covers whole: shaped
    // straight into `glyphs` without a layout, whose itemizing and line breaking cost more than
    // the shaping for the short texts of a grid's cells. Loaded at the first such line.
    // Kept across font changes back to the same face (a grid sets its font for every repaint).
    PangoFontHandle asciiFont;
    bool asciiFontLoaded = false;
    bool asciiCovered = false;
    FontChoice asciiFontChoice;
    std::unique_ptr<PangoGlyphString, ReleaseWith<PangoGlyphString, pango_glyph_string_free>> glyphs{
        pango_glyph_string_new()};
    // The item and the text that `glyphs` were last shaped as, with the line's box: a line
    // measured and then drawn (a cut cell, a centred caption) is shaped once.
    std::unique_ptr<PangoItem, ReleaseWith<PangoItem, pango_item_free>> asciiItem;
    std::string asciiText;
    TextExtent asciiExtent;
    int asciiBaseline = 0;
};

DrawingContext::DrawingContext(Surface& target) : m_native(std::make_unique<Native>(target)) {
    m_native->cr.reset(cairo_create(target.cairoSurface()));
    cairo_t* cr = m_native->cr.get();
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    // With the winding rule, rectangles that overlap in one path are still filled once;
    // invertPixels() depends on it for a pixel that is listed twice.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    m_native->layout.reset(pango_cairo_create_layout(cr));
    PangoContext* context = pango_layout_get_context(m_native->layout.get());
    pango_cairo_context_set_resolution(context, target.dpiY());
    CairoFontOptionsHandle options = textOptions();
    pango_cairo_context_set_font_options(context, options.get());
    // Separators that prepare() does not treat as breaks, such as U+2029, then do not start a
    // second line either.
    pango_layout_set_single_paragraph_mode(m_native->layout.get(), TRUE);
    pango_layout_context_changed(m_native->layout.get());
    // Comes last because it writes to the layout; it gives the layout the starting font, so text
    // can be measured before a font is chosen.
    selectFont(m_font);
}

DrawingContext::~DrawingContext() = default;

Surface& DrawingContext::target() const {
    return m_native->target;
}
int DrawingContext::dpiX() const {
    return m_native->target.dpiX();
}
int DrawingContext::dpiY() const {
    return m_native->target.dpiY();
}

void DrawingContext::fillRect(const PixelRect& rect, Rgb color) {
    if (rect.isEmpty())
        return;
    cairo_t* cr = m_native->cr.get();
    setSource(cr, color);
    cairo_rectangle(cr, rect.left, rect.top, rect.width(), rect.height());
    cairo_fill(cr);
}

// Right and bottom edges are exclusive, so one pixel is a rectangle that reaches to x + 1 and y +
// 1.
void DrawingContext::setPixel(int x, int y, Rgb color) {
    fillRect({x, y, x + 1, y + 1}, color);
}

// Steps pixel by pixel along the longer axis and leaves out the end point. From (0,0) to (5,2) it
// covers columns 0 and 1 on row 0, 2 and 3 on row 1, and 4 on row 2; (5,2) stays untouched, and a
// line of no length draws nothing.
void DrawingContext::drawLine(int x1, int y1, int x2, int y2, Rgb color) {
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    if (dx == 0 && dy == 0)
        return;
    const int sx = x2 > x1 ? 1 : -1;
    const int sy = y2 > y1 ? 1 : -1;
    cairo_t* cr = m_native->cr.get();
    // Runs of pixels on one row (or column) become one rectangle each, filled in one go.
    auto addRun = [cr](int ax, int ay, int bx, int by) {
        const int left = std::min(ax, bx), top = std::min(ay, by);
        cairo_rectangle(cr, left, top, std::abs(bx - ax) + 1, std::abs(by - ay) + 1);
    };
    const bool alongX = dx >= dy;
    const int major = alongX ? dx : dy;
    const int minor = alongX ? dy : dx;
    int x = x1, y = y1;
    int runX = x, runY = y;
    // The sign tells whether the ideal line has passed the middle between two pixels. Doubled
    // values keep it in integers: for (5,2) it starts at 2 * 2 - 5 = -1, so the first step stays
    // on its row.
    int error = 2 * minor - major;
    for (int i = 0; i < major; ++i) {
        const int lastX = x, lastY = y;
        bool stepMinor = false;
        if (error > 0) {
            stepMinor = true;
            error -= 2 * major;
        }
        error += 2 * minor;
        if (alongX) {
            x += sx;
            if (stepMinor)
                y += sy;
        } else {
            y += sy;
            if (stepMinor)
                x += sx;
        }
        // A run ends when the line changes row or column, or at the last step. It reaches to the
        // pixel before this step, which keeps the end point out and the runs free of overlap.
        if (stepMinor || i + 1 == major) {
            addRun(runX, runY, lastX, lastY);
            runX = x;
            runY = y;
        }
    }
    setSource(cr, color);
    cairo_fill(cr);
}

void DrawingContext::fillPolygon(const std::vector<PixelPoint>& points, Rgb fill, Rgb edge) {
    if (points.size() < 2)
        return;
    cairo_t* cr = m_native->cr.get();
    // Vertices at pixel centres, so that the unantialiased fill takes the pixels inside the outline.
    cairo_move_to(cr, points[0].x + 0.5, points[0].y + 0.5);
    for (size_t i = 1; i < points.size(); ++i)
        cairo_line_to(cr, points[i].x + 0.5, points[i].y + 0.5);
    cairo_close_path(cr);
    setSource(cr, fill);
    cairo_fill(cr);
    // The edges are drawn over the fill. Since drawLine() omits the end point, each corner is
    // drawn by the edge that starts there, and the modulo closes the outline from the last point
    // to the first.
    for (size_t i = 0; i < points.size(); ++i) {
        const PixelPoint& a = points[i];
        const PixelPoint& b = points[(i + 1) % points.size()];
        drawLine(a.x, a.y, b.x, b.y, edge);
    }
}

void DrawingContext::invertPixels(const std::vector<PixelPoint>& points) {
    if (points.empty())
        return;
    cairo_t* cr = m_native->cr.get();
    for (const PixelPoint& p : points)
        cairo_rectangle(cr, p.x, p.y, 1, 1);
    // The difference with white inverts a channel: 48 becomes 255 - 48 = 207. Inverting the same
    // pixels again restores them.
    cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    // The operator is part of the context's state and no save surrounds this code, so it has to be
    // put back for later drawing.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void DrawingContext::selectFont(const FontChoice& font) {
    m_font = font;
    // The layout's text has to be set again for the new font. The ASCII cache is left alone
    // because shapeAsciiLine() compares the font itself, and returning to the same face then costs
    // no loading.
    m_native->holdsPlainText = false;
    PangoFontDescriptionHandle description = describe(font);
    pango_layout_set_font_description(m_native->layout.get(), description.get());
}

// Asks the font map for the font and then describes what it loaded, so the name can differ from
// the chosen family when that one is not installed. Empty when no font loads.
std::string DrawingContext::resolvedFamily() const {
    PangoContext* context = pango_layout_get_context(m_native->layout.get());
    PangoFontDescriptionHandle wanted = describe(m_font);
    PangoFontHandle loaded(
        pango_font_map_load_font(pango_context_get_font_map(context), context, wanted.get()));
    if (!loaded)
        return {};
    PangoFontDescriptionHandle used(pango_font_describe(loaded.get()));
    const char* family = pango_font_description_get_family(used.get());
    return family ? family : "";
}

void DrawingContext::setPlainText(const std::string& text) {
    if (m_native->holdsPlainText && m_native->plainText == text)
        return;
    PangoLayout* layout = m_native->layout.get();
    // Underlines of a line drawn earlier would otherwise remain on this text.
    pango_layout_set_attributes(layout, nullptr);
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    m_native->plainText = text;
    m_native->holdsPlainText = true;
}

TextExtent DrawingContext::measureText(const std::string& utf8) {
    PangoLayout* layout = m_native->layout.get();
    // Prefixes are not interpreted here, so an '&' is measured as a character of its own.
    const PreparedText prepared = prepare(utf8, false);
    TextExtent extent;
    int baseline = 0;
    if (!m_font.underline && prepared.marked.empty() && shapeAsciiLine(prepared.text, extent, baseline))
        return extent;
    // An empty text comes this way as well and has no width but the height of a line.
    setPlainText(prepared.text);
    PangoRectangle logical{};
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    return {logical.width, logical.height};
}

namespace {

DrawingContext::ClippedLineListener& clippedLineListener() {
    static DrawingContext::ClippedLineListener listener;
    return listener;
}

DrawingContext::DrawnLineListener& drawnLineListener() {
    static DrawingContext::DrawnLineListener listener;
    return listener;
}

DrawingContext::DrawnPictureListener& drawnPictureListener() {
    static DrawingContext::DrawnPictureListener listener;
    return listener;
}

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
    const PixelRect both{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                         std::min(a.bottom, b.bottom)};
    // Rectangles that do not meet would give an inverted result, such as left 20 and right 10; the
    // default rectangle is returned instead.
    return both.isEmpty() ? PixelRect{} : both;
}

// The part of the picture's own pixels that is more than faintly opaque: an icon's transparent
// margin covers nothing.
PixelRect opaqueBounds(const Picture& picture) {
    constexpr unsigned kFaint = 64;
    cairo_surface_t* surface = picture.cairoSurface();
    // Pending drawing has to reach the pixels before they are read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    if (!data || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        return {0, 0, picture.width(), picture.height()};
    // Starts inside out, so the first pixel that counts sets all four edges. If none does, it
    // stays that way and is seen as empty below.
    PixelRect bounds{picture.width(), picture.height(), 0, 0};
    for (int y = 0; y < picture.height(); ++y) {
        const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < picture.width(); ++x) {
            uint32_t word = 0;
            // ARGB32 keeps a pixel as a word in the host's byte order; copied as a word, its top
            // eight bits are the alpha on either kind of machine.
            std::memcpy(&word, row + 4 * x, sizeof word);
            if ((word >> 24) < kFaint)
                continue;
            bounds.left = std::min(bounds.left, x);
            bounds.right = std::max(bounds.right, x + 1);
            bounds.top = std::min(bounds.top, y);
            bounds.bottom = std::max(bounds.bottom, y + 1);
        }
    }
    return bounds.isEmpty() ? PixelRect{} : bounds;
}

} // namespace

// The listener replaces the earlier one for all contexts. While one is set, text lines take the
// slower way through the layout, which supplies the ink box.
void DrawingContext::setClippedLineListener(ClippedLineListener listener) {
    clippedLineListener() = std::move(listener);
}

void DrawingContext::setDrawnLineListener(DrawnLineListener listener) {
    drawnLineListener() = std::move(listener);
}

void DrawingContext::setDrawnPictureListener(DrawnPictureListener listener) {
    drawnPictureListener() = std::move(listener);
}

void DrawingContext::drawTextLine(const std::string& utf8, const PixelRect& box, TextPlacement placement) {
    if (box.isEmpty())
        return;
    PangoLayout* layout = m_native->layout.get();
    cairo_t* cr = m_native->cr.get();
    const PreparedText prepared = prepare(utf8, placement.prefixes);
    if (prepared.text.empty())
        return;
    if (!m_font.underline && prepared.marked.empty() && drawAsciiLine(prepared.text, box, placement))
        return;
    if (m_font.underline || !prepared.marked.empty()) {
        // The layout is about to hold attributes, so setPlainText() must not take it for a plain
        // one, even for the same text.
        m_native->holdsPlainText = false;
        pango_layout_set_text(layout, prepared.text.data(), static_cast<int>(prepared.text.size()));
        PangoAttrListHandle attributes(pango_attr_list_new());
        auto underline = [&](int start, int end) {
            PangoAttribute* attribute = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
            attribute->start_index = static_cast<guint>(start);
            attribute->end_index = static_cast<guint>(end);
            // The list takes over the attribute, so it is not freed here.
            pango_attr_list_insert(attributes.get(), attribute);
        };
        // An underlined font covers the whole line, which makes the separate prefix ranges
        // unnecessary.
        if (m_font.underline)
            underline(0, static_cast<int>(prepared.text.size()));
        else
            for (const auto& [start, end] : prepared.marked)
                underline(start, end);
        pango_layout_set_attributes(layout, attributes.get());
    } else {
        setPlainText(prepared.text);
    }
    PangoRectangle ink{};
    PangoRectangle logical{};
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    auto [x, y] = placedAt(box, placement, logical.width, logical.height);
    // Only ink that the clip cuts off counts: the advance after the last letter may pass the box.
    const int inkLeft = x + ink.x - logical.x;
    if (m_font.escapement == 0 && clippedLineListener() &&
        (inkLeft < box.left || inkLeft + ink.width > box.right))
        clippedLineListener()(prepared.text, ink.width, box.width());
    if (drawnLineListener()) {
        DrawnLine drawn{&m_native->target, prepared.text, box, {}};
        // For a turned line the ink box stays empty, since these measurements describe the
        // unturned one.
        if (m_font.escapement == 0 && ink.width > 0 && ink.height > 0) {
            const int inkTop = y + ink.y - logical.y;
            drawn.ink = intersection({inkLeft, inkTop, inkLeft + ink.width, inkTop + ink.height}, box);
        }
        drawnLineListener()(drawn);
    }

    cairo_save(cr);
    cairo_rectangle(cr, box.left, box.top, box.width(), box.height());
    cairo_clip(cr);
    if (m_font.escapement != 0) {
        cairo_translate(cr, x, y);
        // Escapement counts tenths of a degree counterclockwise, while positive cairo angles turn
        // clockwise on a surface whose y grows downward. 900 gives a quarter turn, so the text
        // reads upward.
        cairo_rotate(cr, -m_font.escapement * M_PI / 1800.0);
        // The translation already moved the origin to the line's start, so the drawing below must
        // not add the position again.
        x = 0;
        y = 0;
        // The layout has to follow the turned matrix before it is shown. The same call after the
        // restore brings it back, so that the next measurement is not made for a turned line.
        pango_cairo_update_layout(cr, layout);
    }
    if (!m_transparentBackground) {
        setSource(cr, m_backgroundColor);
        cairo_rectangle(cr, x, y, logical.width, logical.height);
        cairo_fill(cr);
    }
    setSource(cr, m_textColor);
    cairo_move_to(cr, x - logical.x, y - logical.y);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
    if (m_font.escapement != 0)
        pango_cairo_update_layout(cr, layout);
}

// Shapes the line, or reuses the last one, and gives its pixel box and the baseline in Pango
// units. False means that the caller has to use the layout; `extent` and `baseline` are then left
// as they were.
bool DrawingContext::shapeAsciiLine(const std::string& text, TextExtent& extent, int& baseline) {
    // The ink that the listeners hear of, and a turned line, come from a layout.
    if (m_font.escapement != 0 || clippedLineListener() || drawnLineListener() || text.empty())
        return false;
    bool letters = false;
    for (const char c : text) {
        // Bytes of multi-byte UTF-8 characters fail here too, whether char is signed (they are
        // negative) or unsigned (they are above 0x7e).
        if (c < 0x20 || c > 0x7e)
            return false;
        letters = letters || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    }
    PangoContext* context = pango_layout_get_context(m_native->layout.get());
    const FontChoice& loaded = m_native->asciiFontChoice;
    // Underline and escapement are left out of the comparison because they do not change the
    // glyphs; such lines are kept away from this cache by the callers and by the test above.
    if (!m_native->asciiFontLoaded || loaded.family != m_font.family ||
        loaded.pixelHeight != m_font.pixelHeight || loaded.bold != m_font.bold ||
        loaded.italic != m_font.italic) {
        // Set before the outcome is known, so a font that fails to load or lacks a character is
        // not tried again at each line.
        m_native->asciiFontLoaded = true;
        m_native->asciiFontChoice = m_font;
        m_native->asciiCovered = false;
        PangoFontDescriptionHandle description = describe(m_font);
        m_native->asciiFont.reset(
            pango_font_map_load_font(pango_context_get_font_map(context), context, description.get()));
        bool covered = m_native->asciiFont != nullptr;
        // Tests the 95 characters from space to tilde once per font, so that single lines need no
        // coverage test.
        for (gunichar c = 0x20; covered && c <= 0x7e; ++c)
            covered = pango_font_has_char(m_native->asciiFont.get(), c);
        m_native->asciiCovered = covered;
        // The shaped line belongs to the former font; kept, it would be returned for the same text
        // with the wrong width.
        m_native->asciiItem.reset();
    }
    if (!m_native->asciiCovered)
        return false;
    if (m_native->asciiItem && m_native->asciiText == text) {
        extent = m_native->asciiExtent;
        baseline = m_native->asciiBaseline;
        return true;
    }
    // One item, as a layout itemizes such a line: left to right, Latin where there are letters
    // (digits and signs alone are common to every script), in the context's language.
    m_native->asciiItem.reset(pango_item_new());
    PangoItem* item = m_native->asciiItem.get();
    item->offset = 0;
    // Length is in bytes and num_chars in characters; for ASCII both are the same number.
    item->length = static_cast<int>(text.size());
    item->num_chars = static_cast<int>(text.size());
    // The item gets a reference of its own, which is given back when the item is freed;
    // `asciiFont` keeps the other.
    item->analysis.font = PANGO_FONT(g_object_ref(m_native->asciiFont.get()));
    item->analysis.level = 0;
    item->analysis.gravity = PANGO_GRAVITY_SOUTH;
    item->analysis.script = letters ? PANGO_SCRIPT_LATIN : PANGO_SCRIPT_COMMON;
    item->analysis.language = pango_context_get_language(context);
    PangoGlyphString* glyphs = m_native->glyphs.get();
    // Follows the context's setting for rounding glyph positions, so that the advances agree with
    // those of a layout in the same context.
    const PangoShapeFlags flags =
        pango_context_get_round_glyph_positions(context) ? PANGO_SHAPE_ROUND_POSITIONS : PANGO_SHAPE_NONE;
    pango_shape_with_flags(text.data(), item->length, text.data(), item->length, &item->analysis, glyphs,
                           flags);
    PangoRectangle run{};
    pango_glyph_string_extents(glyphs, item->analysis.font, nullptr, &run);
    // The layout's box of the line: its top at 0, the baseline at the font's ascent.
    PangoRectangle logical{0, 0, run.width, run.height};
    // Passed as the first argument, the box is rounded outward to whole pixels: a width of 30500
    // units is about 29.8 pixels and becomes 30.
    pango_extents_to_pixels(&logical, nullptr);
    extent = {logical.width, logical.height};
    // The run's top is measured from the baseline and negative above it: -12288 gives a baseline
    // 12288 units, or 12 pixels, below the top.
    baseline = -run.y;
    // Text and results are stored after shaping, so the item, the glyphs and these values describe
    // the same line at the next call.
    m_native->asciiText = text;
    m_native->asciiExtent = extent;
    m_native->asciiBaseline = baseline;
    return true;
}

bool DrawingContext::drawAsciiLine(const std::string& text, const PixelRect& box, TextPlacement placement) {
    TextExtent extent;
    int baseline = 0;
    if (!shapeAsciiLine(text, extent, baseline))
        return false;
    const auto [x, y] = placedAt(box, placement, extent.width, extent.height);
    cairo_t* cr = m_native->cr.get();
    cairo_save(cr);
    cairo_rectangle(cr, box.left, box.top, box.width(), box.height());
    cairo_clip(cr);
    if (!m_transparentBackground) {
        setSource(cr, m_backgroundColor);
        cairo_rectangle(cr, x, y, extent.width, extent.height);
        cairo_fill(cr);
    }
    setSource(cr, m_textColor);
    // A glyph item is drawn from its baseline, unlike a layout, which is drawn from its top. The
    // fraction of a pixel in the baseline is kept.
    cairo_move_to(cr, x, y + static_cast<double>(baseline) / PANGO_SCALE);
    // With the text, so that a PDF keeps it as text.
    PangoGlyphItem glyphItem{m_native->asciiItem.get(), m_native->glyphs.get(), 0, 0, 0};
    pango_cairo_show_glyph_item(cr, text.c_str(), &glyphItem);
    cairo_restore(cr);
    return true;
}

void DrawingContext::drawPicture(const Picture& picture, const PixelRect& target) {
    if (!picture.isLoaded() || target.isEmpty())
        return;
    if (drawnPictureListener()) {
        const PixelRect own = opaqueBounds(picture);
        if (!own.isEmpty()) {
            // The opaque part, scaled as the picture is, outward to whole pixels.
            const double sx = static_cast<double>(target.width()) / picture.width();
            const double sy = static_cast<double>(target.height()) / picture.height();
            // Rounding down at the near edges and up at the far ones keeps partly covered pixels:
            // opaque columns 3 to 13 of a 16-pixel icon drawn 24 wide become 4.5 to 19.5, and so 4
            // to 20.
            const PixelRect covered{target.left + static_cast<int>(std::floor(own.left * sx)),
                                    target.top + static_cast<int>(std::floor(own.top * sy)),
                                    target.left + static_cast<int>(std::ceil(own.right * sx)),
                                    target.top + static_cast<int>(std::ceil(own.bottom * sy))};
            drawnPictureListener()(&m_native->target, intersection(covered, target));
        }
    }
    cairo_t* cr = m_native->cr.get();
    cairo_save(cr);
    // The clip is set before the scaling, in surface pixels. It also confines the padded source,
    // which otherwise would fill the surface beyond the target.
    cairo_rectangle(cr, target.left, target.top, target.width(), target.height());
    cairo_clip(cr);
    cairo_translate(cr, target.left, target.top);
    cairo_scale(cr, static_cast<double>(target.width()) / picture.width(),
                static_cast<double>(target.height()) / picture.height());
    cairo_set_source_surface(cr, picture.cairoSurface(), 0, 0);
    // Filter and extend mode belong to the pattern made by the call above, so they have to be set
    // after it.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Without padding the scaled edges would fade into what lies beneath.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_restore(cr);
}

bool DrawingContext::copyFrom(const DrawingContext& source, const PixelRect& target,
                              const PixelRect& sourceRect) {
    if (target.isEmpty() || sourceRect.isEmpty())
        return false;
    cairo_surface_t* from = source.target().cairoSurface();
    int sourceX = sourceRect.left, sourceY = sourceRect.top;
    CairoSurfaceHandle copy;
    if (from == m_native->target.cairoSurface()) {
        // Reading and writing one surface at once is not defined; go through a copy of the region read.
        copy.reset(cairo_surface_create_similar_image(from, CAIRO_FORMAT_RGB24, sourceRect.width(),
                                                      sourceRect.height()));
        CairoHandle copier(cairo_create(copy.get()));
        cairo_set_source_surface(copier.get(), from, -sourceX, -sourceY);
        cairo_set_operator(copier.get(), CAIRO_OPERATOR_SOURCE);
        cairo_paint(copier.get());
        from = copy.get();
        // The copy begins at the region's own corner, so the offset into the source is used up.
        sourceX = 0;
        sourceY = 0;
    }
    cairo_t* cr = m_native->cr.get();
    cairo_save(cr);
    cairo_rectangle(cr, target.left, target.top, target.width(), target.height());
    cairo_clip(cr);
    cairo_translate(cr, target.left, target.top);
    cairo_scale(cr, static_cast<double>(target.width()) / sourceRect.width(),
                static_cast<double>(target.height()) / sourceRect.height());
    // The offset is in source pixels, because the scaling is already in effect here.
    cairo_set_source_surface(cr, from, -sourceX, -sourceY);
    // Takes whole source pixels without blending: at equal sizes the copy is exact, at double
    // width each column appears twice.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    // Replaces the target's pixels instead of laying the source over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_restore(cr);
    // An error stays with a cairo context, so a failure in earlier drawing makes this false too.
    return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}

} // namespace platform

// fontconfig keeps its caches for the life of the process and frees them never; the leak checker
// of the sanitizer builds is told so. Weak, so that a program can give its own list instead.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
    // The leak checker's runtime calls this function by its name; the line matches leaks whose
    // allocation passed through that library.
    return "leak:libfontconfig.so\n";
}
