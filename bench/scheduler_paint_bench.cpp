// The day planner painted at 1280 x 900 (5 providers, a 24-hour axis, 300 appointments), and the
// same fills, lines and texts straight through Cairo and Pango. A drag repaints the scheduler on
// every pointer move, so one paint must stay well inside a frame.
#include "BenchCanvas.h"
#include "DrawingContext.h"
#include "Surface.h"
#include "marlCalendarScheduler.h"
#include "marlDrawable.h"

#include "BenchSupport.h"

#include <algorithm>
#include <cairo.h>
#include <chrono>
#include <cstdio>
#include <pango/pangocairo.h>
#include <string>
#include <vector>

namespace {

// Fills a scheduler with fixed providers and appointments and times its paint against RawPainter,
// which draws a like picture with direct Cairo and Pango calls. RawPainter does no layout of its
// own: it reads the rectangles, labels and texts from the scheduler, which therefore has to be
// filled and painted first. Both sides are timed in alternating rounds, and the ratio comes from
// the medians of the rounds.
constexpr int kWidth = 1280;
constexpr int kHeight = 900;
const int kPaints = benchSize(100, 3);
const int kRounds = benchSize(7, 1);

void fillScheduler(marlCalendarScheduler& scheduler) {
    scheduler.setBounds(0, 0, kWidth, kHeight);
    scheduler.setDayHours(0, 0, 23, 45);
    const wchar_t* names[5] = {L"Ann Lee", L"Bob Ray", L"Cleo Park", L"Dan Moss", L"Eve Stone"};
    for (int p = 0; p < 5; ++p) {
        const marlString id = marlString::fromInt(p + 1);
        scheduler.addServiceProvider(id, names[p], L"20250310", marlColor(220, 240 - p * 10, 255),
                                     marlColor());
        scheduler.setTimeRange(id, L"0800", L"2000");
    }
    const wchar_t* statuses[6] = {L"ACTIVE",    L"WAITING", L"INPROGRESS",
                                  L"COMPLETED", L"NOSHOW",  L"CHECKEDOUT"};
    // Each of the five providers gets 60 of the 300 appointments.
    for (int i = 0; i < 300; ++i) {
        const int provider = i % 5;
        // A provider's starts lie 24 minutes apart and wrap at 1380: the 58th is at 1368, or
        // 22:48, and the 59th at 1392 - 1380 = 12, or 00:12. With at most 60 minutes of length, no
        // appointment runs past midnight.
        const int start = (i / 5) * 24 % (24 * 60 - 60);
        // Lengths run from 15 to 60 minutes, so neighbours overlap: for the first provider i = 5
        // lasts from 00:24 to 00:54, while i = 10 starts at 00:48.
        const int length = 15 * (1 + i % 4);
        scheduler.addAppointment(
            L"20250310", marlString::fromInt(1000 + i), marlString::fromInt(provider + 1), L"c1",
            marlString(L"Customer ") + marlString::fromInt(i), L"Cut and colour", start / 60, start % 60,
            (start + length) / 60, (start + length) % 60, statuses[i % 6], marlColor(), marlColor());
    }
}

// The raw picture: every fill, line and text of the scheduler's last layout, drawn directly.
struct RawPainter {
    // All four pointers are borrowed; main creates them and frees them after the last paint.
    cairo_t* cr;
    PangoLayout* layout;
    PangoFontDescription* normal;
    PangoFontDescription* small;

    // Colours come as 0 to 255 and are scaled to Cairo's 0 to 1. The last column and row of the
    // rectangle stay unpainted: 100 by 20 fills 99 by 19 pixels.
    void fill(const marlRect& r, double red, double green, double blue) {
        cairo_set_source_rgb(cr, red / 255, green / 255, blue / 255);
        cairo_rectangle(cr, r.getX(), r.getY(), r.getWidth() - 1, r.getHeight() - 1);
        cairo_fill(cr);
    }
    // Draws a horizontal or vertical line as a filled rectangle with both end points included, so
    // (10, 5) to (10, 25) is 1 by 21 pixels. The end points may come in either order. A filled
    // rectangle on whole pixels avoids the half-pixel offset that a one-pixel Cairo stroke needs.
    void line(int x1, int y1, int x2, int y2) {
        cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
        cairo_rectangle(cr, std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1);
        cairo_fill(cr);
    }
    void outline(const marlRect& r) {
        line(r.getX(), r.getY(), r.getRight(), r.getY());
        line(r.getX(), r.getBottom(), r.getRight(), r.getBottom());
        line(r.getX(), r.getY(), r.getX(), r.getBottom());
        line(r.getRight(), r.getY(), r.getRight(), r.getBottom());
    }
    // Centres the text across the rectangle. A negative top centres it vertically too; any other
    // value is the y position on the canvas, not an offset into the rectangle.
    void text(const marlString& text, const marlRect& r, int top) {
        const std::string utf8 = text.toUtf8();
        pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
        int w = 0;
        int h = 0;
        pango_layout_get_pixel_size(layout, &w, &h);
        // The clip can only be widened again by restoring the saved state; without the pair, later
        // drawing would stay confined to this rectangle.
        cairo_save(cr);
        cairo_rectangle(cr, r.getX(), r.getY(), r.getWidth(), r.getHeight());
        cairo_clip(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        // Text wider than the rectangle starts left of it and is cut on both sides: 140 pixels in
        // a width of 100 begin at -20.
        cairo_move_to(cr, r.getX() + (r.getWidth() - w) / 2,
                      top < 0 ? r.getY() + (r.getHeight() - h) / 2 : top);
        pango_cairo_show_layout(cr, layout);
        cairo_restore(cr);
    }

    void paint(const marlCalendarScheduler& s) {
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        pango_layout_set_font_description(layout, normal);
        const marlRect all(0, 0, kWidth, kHeight);
        fill(all, 255, 255, 255);
        text(L"A P P O I N T M E N T S", s.getHeadingBar(), -1);
        fill(s.getGridArea(), 240, 240, 240);
        // Has to match the number of providers that fillScheduler adds, because the cells are
        // taken as rows of five: cell 12 is the third column of the third row.
        const size_t columns = 5;
        const auto& cells = s.getCells();
        for (size_t i = 0; i < cells.size(); ++i) {
            const auto& cell = cells[i];
            // The time label belongs to the row, so it is drawn with the row's first cell alone.
            // The test for a negative row comes before the cast, which would turn it into a huge
            // index.
            if (i % columns == 0 && cell.row >= 0 && cell.row < static_cast<int>(s.getTimeRows().size())) {
                const auto& row = s.getTimeRows()[static_cast<size_t>(cell.row)];
                fill(row.labelRect, 229, 229, 229);
                text(row.label, row.labelRect, -1);
                outline(row.labelRect);
            }
            fill(cell.rect, 220, 235, 255);
            line(cell.rect.getX(), cell.rect.getY(), cell.rect.getX(), cell.rect.getBottom() - 1);
            line(cell.rect.getX(), cell.rect.getY(), cell.rect.getRight() - 1, cell.rect.getY());
            // The first row of cells also brings the provider headers, so each is drawn once.
            if (i < columns) {
                const auto& provider = s.getProviders()[i];
                fill(provider.header, 229, 229, 229);
                text(provider.name, provider.header, -1);
                outline(provider.header);
            }
        }
        for (const auto& a : s.getAppointments()) {
            if (!a.laidOut)
                continue;
            fill(a.rect, 170, 37, 255);
            pango_layout_set_font_description(layout, small);
            const marlString lines[3] = {
                a.title, a.detail + L" ( " + marlString::fromInt(a.length) + L" Minutes )", a.status};
            int y = a.rect.getY();
            for (const marlString& l : lines) {
                // Stops at the first line that no longer fits. A block from y = 100 to bottom 123
                // takes lines at 100 and 112, since 112 + 12 is not above 124, and drops the
                // third.
                if (y + 12 > a.rect.getBottom() + 1)
                    break;
                text(l, a.rect, y);
                y += 12;
            }
            // The layout is shared, so the larger font has to be back before the legend is drawn.
            pango_layout_set_font_description(layout, normal);
        }
        fill(s.getLegendBar(), 230, 230, 230);
        for (int item = 0; item < marlCalendarScheduler::LegendCount; ++item) {
            const marlRect& r = s.getLegendItem(item);
            if (r.getWidth() == 0)
                continue;
            // A square as wide as the item is high, with the text 5 pixels after it: an item 20
            // high has its text area start at x + 25.
            fill(marlRect(r.getX(), r.getY(), r.getHeight(), r.getHeight()), 170, 37, 255);
            text(L"Scheduled", marlRect(r.getX() + r.getHeight() + 5, r.getY(), r.getWidth(), r.getHeight()),
                 -1);
            outline(r);
        }
        outline(s.getLegendBar());
        fill(s.getCancellationsToggle(), 200, 200, 200);
        text(L"Show Cancellations", s.getCancellationsToggle(), -1);
        outline(s.getCancellationsToggle());
        // The outer border comes last, so that no fill covers it.
        outline(all);
    }
};

// The duration must cover exactly kPaints paints: 250 ms over 100 paints is 2.5 ms.
double msPerPaint(const std::chrono::steady_clock::duration& total) {
    return std::chrono::duration<double, std::milli>(total).count() / kPaints;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // Seven rounds give index 3, so a single slow round does not move the result as it would a
    // mean.
    return values[values.size() / 2];
}

} // namespace

int main() {
    BenchCanvas canvas(kWidth, kHeight);
    marlDrawable& drawable = canvas.drawable();
    marlCalendarScheduler scheduler;
    fillScheduler(scheduler);
    const marlRect bounds(0, 0, kWidth, kHeight);
    scheduler.paint(&drawable, bounds); // warm the font caches

    cairo_surface_t* raw = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(raw);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* normal = pango_font_description_from_string("Arial");
    // An absolute size is in device units times PANGO_SCALE, so the text is 13 pixels high in font
    // size whatever the resolution setting.
    pango_font_description_set_absolute_size(normal, 13 * PANGO_SCALE);
    PangoFontDescription* small = pango_font_description_from_string("Arial");
    pango_font_description_set_absolute_size(small, 11 * PANGO_SCALE);
    // The order has to follow the fields; the two fonts have the same type, so swapping them would
    // still compile.
    RawPainter painter{cr, layout, normal, small};
    painter.paint(scheduler);

    // Rounds of 100 paints each way, taken in turn, so that a busy machine slows both alike; the
    // medians stand for the run.
    std::vector<double> frameworkTimes;
    std::vector<double> rawTimes;
    for (int round = 0; round < kRounds; ++round) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kPaints; ++i)
            scheduler.paint(&drawable, bounds);
        frameworkTimes.push_back(msPerPaint(std::chrono::steady_clock::now() - start));
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < kPaints; ++i) {
            painter.paint(scheduler);
            // Makes Cairo finish any pending drawing within the timed span.
            cairo_surface_flush(raw);
        }
        rawTimes.push_back(msPerPaint(std::chrono::steady_clock::now() - start));
    }
    const double framework = median(frameworkTimes);
    const double direct = median(rawTimes);
    int laidOut = 0;
    for (const auto& a : scheduler.getAppointments())
        laidOut += a.laidOut;
    std::printf("blocks drawn per paint: %d\n", laidOut);
    std::printf("scheduler paint ms (goal < 16): %.2f\n", framework);
    std::printf("raw Cairo/Pango paint ms: %.2f\n", direct);
    std::printf("scheduler / raw Cairo (goal <= 1.5): %.2f\n", direct > 0 ? framework / direct : 0.0);
    // The painter's pointers are no longer valid from here on, so no raw paint may follow.
    pango_font_description_free(small);
    pango_font_description_free(normal);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(raw);
    return 0;
}
