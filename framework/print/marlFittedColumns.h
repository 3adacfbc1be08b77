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
    // Takes a caption line that `holds` into the measure by the widest word of each caption: on
    // paper a caption wraps between its words within its column (see captionRows).
    void measureCaptions(marlDrawable* drawable, const marlPrintLine& line);
    // On paper (before the first measure), a column of text whose every cell is one word with a
    // digit in it (a quantity, a code, a number) stays whole as the figures do.
    void keepCodesWhole() { m_codesWhole = true; }
    // The narrowest width at which every figure, kept code and caption word stays whole, the
    // texts on rows of their own across that width, their words whole.
    int leastWidth() const;
    // The cells' widths over the whole width, adding up to it.
    std::vector<int> widths(int width) const;
    // On paper: whether the texts keep their columns beside the figures at this width, each at
    // least as wide as its longest word and all of them a fair share of the line; otherwise each
    // row's texts take a row of their own across the width, its figures the row under it.
    bool textsBeside(int width) const;
    // On paper, the cells' widths over the whole width, adding up to it: the figures' columns as
    // wide as their figures and caption words, the texts' beside them at least as wide as their
    // longest word, or none when the texts take a row of their own.
    std::vector<int> paperWidths(int width, bool textsBeside) const;
    // The room on each side of a cell's text on paper at those widths: wider than on the screen
    // where the texts take rows of their own and the figures have room to spare.
    int paperPadding(int width, bool textsBeside) const;
    // Whether the column's texts give way (cut short on the screen, wrapped on paper) before
    // the figures do.
    bool givesWay(size_t column) const;

    // Draws the line with its cells at those widths (by the weights when there are none), each text
    // inside its cell's `padding` and cut short with "…" when it is wider, noted in `cut` when given;
    // the height drawn in `height`.
    static void drawLine(marlDrawable* drawable, int y, int x, int width, const marlPrintLine& line,
                         const std::vector<int>* widths, int& height, marlCutTexts* cut = nullptr,
                         int padding = kCellPadding);
    // A caption line (or a printed row) as the lines of its rows, each cell's text wrapped between
    // words within its cell at those widths.
    static std::vector<marlPrintLine> captionRows(marlDrawable* drawable, const marlPrintLine& line,
                                                  const std::vector<int>& widths, int padding = kCellPadding);

private:
    std::vector<int> m_weights;
    std::vector<int> m_kinds;
    std::vector<int> m_needed;
    std::vector<int> m_content; // the cells' texts, captions measured by words left out
    std::vector<int> m_least;
    std::vector<int> m_word; // the longest word of the column's texts and caption
    std::vector<bool> m_codeLike;
    bool m_codesWhole = false;
};
