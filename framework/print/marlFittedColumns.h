// The columns of report lines laid out on the screen from what they hold: the captions and the
// rows under them share their cells' widths, each column as wide as its widest text with room on
// each side, and what is left shared by the columns' weights. Where the texts are wider than the
// line, the columns of dates, amounts and figures keep their room and the columns of text give
// theirs up, down to their weight's share, their texts cut short with "…".
#pragma once

#include "marlPrintLine.h"

#include <vector>

class marlCutTexts;
class marlDrawable;

class marlFittedColumns {
public:
    // Room on each side of a cell's text, so that the texts of two cells never touch.
    static constexpr int kCellPadding = 3;

    // The columns of the detail line: their weights, faces and kinds.
    explicit marlFittedColumns(const marlPrintLine& columns);

    // Whether the line's cells stand in these columns: as many cells, of the same weights.
    bool holds(const marlPrintLine& line) const;
    // Takes the texts of a line that `holds` into the measure.
    void measure(marlDrawable* drawable, const marlPrintLine& line);
    // The cells' widths over the whole width, adding up to it.
    std::vector<int> widths(int width) const;

    // Draws the line with its cells at those widths (by the weights when there are none), each text
    // inside its cell's padding and cut short with "…" when it is wider, noted in `cut` when given;
    // the height drawn in `height`.
    static void drawLine(marlDrawable* drawable, int y, int x, int width, const marlPrintLine& line,
                         const std::vector<int>* widths, int& height, marlCutTexts* cut = nullptr);

private:
    std::vector<int> m_weights;
    std::vector<int> m_kinds;
    std::vector<int> m_needed;
};
