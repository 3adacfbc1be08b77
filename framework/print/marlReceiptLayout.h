// A receipt laid out as rows at the width of the paper it prints on, then printed as the sale
// receipt is: one strip on a receipt printer without a driver, a page as long as the rows on a
// roll with one, pages of the sheet elsewhere. Every word and every figure stays whole: a label
// and its value share a row where both fit and take a row each where they do not, a text wraps
// between words.
#pragma once

#include "marlPrinter.h"
#include "marlString.h"
#include "marlValueTypes.h"

#include <functional>
#include <utility>
#include <vector>

struct marlPrinterRecord;

class marlReceiptLayout {
public:
    struct Row {
        int height = 0;
        std::function<void(marlDrawable*, int y)> draw; // may be empty: a blank row
    };

    // Opens the role's printer (the print dialog when it has none, or when it has gone and
    // `askWhenMissing`) for a job named `title`, at the role's paper width and with its font;
    // false with the reason kept (none when the dialog was cancelled).
    bool open(const marlPrinterRecord& settings, const marlString& title, bool askWhenMissing);
    marlPrinter& printer() { return m_printer; }
    // Where the rows go: the receipt's width of the printable rectangle.
    const marlRect& area() const { return m_area; }
    int lineHeight() const { return m_lineHeight; }
    const marlString& getLastError() const { return m_lastError; }
    const marlString& getLastNotice() const { return m_printer.getLastNotice(); }

    void addRow(Row row) { m_rows.push_back(std::move(row)); }
    // Lines in bold at the largest size at which the longest fits, as the sale receipt's header,
    // without the blank row of that size under them that the sale receipt has.
    void addHeaderLines(const std::vector<std::pair<marlString, int>>& lines);
    // A text across the width in the body font, wrapped between words.
    void addText(const marlString& text, int align, bool bold = true);
    // A text in white on a dark band across the width.
    void addBand(const marlString& text);
    void addBlank();
    void addRule();
    // The label at the left and its value at the right of one row when both fit; otherwise the
    // label's rows and then the value's, at the right, each wrapped between words.
    void addField(const marlString& label, const marlString& value);
    // The note beside its label, every line of it wrapped within the room, when its words fit
    // there; otherwise under the label across the width.
    void addNote(const marlString& label, const marlString& note);
    // Rows of a text and figures: the figures at the right in columns as wide as their widest,
    // the text in what is left, wrapped; where a word of the texts does not fit beside them,
    // every text takes the width and its figures the row under it. An empty row is a rule.
    void addTable(const std::vector<std::vector<marlString>>& table);
    // Prints the rows: 1, or 0 with the reason kept.
    int print();

    // What every receipt of this layout shares with the sale receipt and the kitchen ticket.
    static bool printRows(marlPrinter& printer, const marlRect& r, int firstOffset,
                          const std::vector<Row>& rows);
    static int firstRowOffset(const marlPrinter& printer, int lineHeight);
    static void fitPageToRows(marlPrinter& printer, const marlRect& printable, marlRect& r, int firstOffset,
                              const std::vector<Row>& rows);
    static Row ruleRow(const marlRect& r, int h);
    static void headerRows(marlPrinter& printer, const marlRect& r, const marlString& fontName, int fontSize,
                           const std::vector<std::pair<marlString, int>>& lines, std::vector<Row>& rows);
    // The width of the text's widest word in the drawable's font.
    static int widestWord(marlDrawable& d, const marlString& text);

private:
    void bodyFont(bool bold);
    // The rows of a text wrapped in `room` from x, drawn with `align`.
    void textRows(const marlString& text, int x, int room, int align, bool bold);

    marlPrinter m_printer;
    marlRect m_printable;
    marlRect m_area;
    marlString m_fontName;
    int m_fontSize = 10;
    int m_lineHeight = 0;
    int m_gap = 0;
    marlString m_lastError;
    std::vector<Row> m_rows;
};
