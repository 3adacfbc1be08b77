/*
 * Turns a ReportLayout into the calls that fill a report viewer: title, note, date caption, record
 * lines, column captions, detail columns, empty-value texts and finally the query. The order of
 * these calls is the order of the printed parts. describeReport only adds to the viewer and does
 * not clear it, so the caller has to do that first, as dispatchReport does.
 */
#include "ReportLayout.h"

#include "marlDates.h"
#include "marlFont.h"
#include "marlReportViewer.h"

namespace {

const marlColor kWhite(255, 255, 255);
const marlColor kBlack(0, 0, 0);
const marlColor kDarkRed(158, 0, 0);

void addTextItem(marlReportViewer& viewer, const marlString& text, int weight, int alignment, int size,
                 int bold, marlColor colour = kBlack) {
    viewer.addHeaderItem(text, weight, alignment, ReportText, kWhite, colour, getDefaultFontName(), size,
                         bold, 0, 0, 0);
}

} // namespace

// Only the length is tested, and it must be exactly 8: a 14-character timestamp counts as no date.
// With 20240301 and an empty end the caption starts with "Since ".
marlString dateRangeCaptionText(const marlString& start, const marlString& end) {
    const bool hasStart = start.length() == 8;
    const bool hasEnd = end.length() == 8;
    marlString caption;
    if (hasStart && hasEnd)
        caption = formatDateForDisplay(start) + L" - " + formatDateForDisplay(end);
    else if (hasStart)
        caption = L"Since " + formatDateForDisplay(start);
    else if (hasEnd)
        caption = L"Up to " + formatDateForDisplay(end);
    return caption;
}

void addDateRangeCaption(marlReportViewer& viewer, const marlString& start, const marlString& end) {
    const marlString caption = dateRangeCaptionText(start, end);
    // Without a caption no header line is added either, so no empty line is left behind.
    if (caption.isEmpty())
        return;
    addTextItem(viewer, caption, 100, AlignCentre, 12, 1);
    viewer.addHeaderLine(0, 0, 0);
}

void describeReport(marlReportViewer& viewer, const ReportLayout& layout, const marlString& start,
                    const marlString& end, const marlString& sql) {
    viewer.addHeaderLine(0, 0, 0);
    const int titleAlignment = layout.leftTitle ? AlignLeft : AlignCentre;
    const int titleSize = layout.leftTitle ? 14 : 12;
    addTextItem(viewer, layout.title, 100, titleAlignment, titleSize, 1);
    if (!layout.note.isEmpty()) {
        viewer.addHeaderLine(0, 0, 0);
        addTextItem(viewer, layout.note, 100, titleAlignment, titleSize, 1, kDarkRed);
    }
    viewer.addHeaderLine(0, 0, 0);
    viewer.addHeaderLine(0, 0, 0);
    if (layout.dated)
        addDateRangeCaption(viewer, start, end);
    for (const marlString& line : layout.recordLines) {
        addTextItem(viewer, line, 100, layout.recordAlignment, 10, 0);
        viewer.addHeaderLine(0, 0, 0);
    }
    // Without record lines the rule is left out, as it would separate nothing.
    if (layout.ruleAfterRecords && !layout.recordLines.empty()) {
        viewer.addHeaderLine(0, 0, 1);
        viewer.addHeaderLine(0, 0, 0);
    }
    for (const ReportColumn& c : layout.columns)
        addTextItem(viewer, marlString(c.caption), c.weight, c.alignment, 10, layout.captionsBold ? 1 : 0);
    viewer.addHeaderLine(0, 0, 1);
    viewer.setDetailLineFlags(0, 0, 0);
    // Runs through the columns in the same order and with the same weights as the captions, so
    // that values stand under their captions. A columnAlignment of 0 or more replaces the
    // caption's alignment; -1 takes it over.
    for (const ReportColumn& c : layout.columns) {
        const int alignment = c.columnAlignment >= 0 ? c.columnAlignment : c.alignment;
        // A totalled column takes the default font and its own bold setting. Other columns take
        // the layout's detail face and size and are never bold, so setting bold without sum has no
        // effect.
        if (c.sum)
            viewer.addColumn(marlString(c.column), c.weight, alignment, c.kind, kWhite, kBlack,
                             getDefaultFontName(), getDefaultFontSize(), c.bold, 0, 0, 0, 1);
        else
            viewer.addColumn(marlString(c.column), c.weight, alignment, c.kind, kWhite, kBlack,
                             layout.detailFace, layout.detailSize, 0, 0, 0, 0, 0);
    }
    for (const auto& [name, text] : layout.properties)
        viewer.addProperty(name, text);
    viewer.setQuery(sql);
}
