// Prints lines of cells page by page on a printer chosen in the print dialog (or on the one
// named), with header lines at the top and footer lines at the bottom of every page.
#pragma once

#include "marlFittedColumns.h"
#include "marlPrintLine.h"
#include "marlPrinter.h"

#include <memory>
#include <vector>

class marlDrawable;

class marlLinePrinter {
public:
    marlLinePrinter();
    virtual ~marlLinePrinter();

    void addHeaderLine(int boxed, int ruledBelow, int ruledThrough);
    void addFooterLine(int boxed, int ruledBelow, int ruledThrough);
    void addHeaderItem(const marlString& text, int widthPercent, int alignment, int valueKind,
                       marlColor backgroundColor, marlColor textColor, const marlString& fontName,
                       int fontSize, int bold, int italic, int boxed, int underlined);
    void addFooterItem(const marlString& text, int widthPercent, int alignment, int valueKind,
                       marlColor backgroundColor, marlColor textColor, const marlString& fontName,
                       int fontSize, int bold, int italic, int boxed, int underlined);
    void addItem(const marlString& text, int widthPercent, int alignment, int valueKind,
                 marlColor backgroundColor, marlColor textColor, const marlString& fontName, int fontSize,
                 int bold, int italic, int boxed, int underlined);

    // The printer to open; empty (the default), a missing or a gone one brings up the print dialog.
    void setPrinterName(const marlString& name) { m_printerName = name; }
    // The job's name and the file name "Print to File" offers; without one, the first text of the
    // header (a report's title).
    void setDocumentTitle(const marlString& title) { m_title = title; }
    int beginPrinting();
    // From here on, a line whose cells stand in the columns (marlFittedColumns::holds) has them
    // laid out at the body's width (marlFittedColumns::paperWidths), its cells wrapped between
    // words within them; where the texts do not fit beside the figures, the cells of the columns
    // that give way go on rows of their own across the width, and the figures on the rows under.
    void setColumns(const marlFittedColumns& columns);
    // On a roll with a driver, before the first line: the page becomes as long as the header,
    // `bodyHeight` pixels of lines and the footer need, its margins shares of the paper's width,
    // so that a report takes no more of the roll than it holds.
    void fitRollPage(int bodyHeight);
    void beginLine(int boxed, int ruledBelow, int ruledThrough);
    // Prints the current line; one in the columns on the rows it takes, kept on one page where
    // they fit on one.
    int printLine();
    // The height printLine gives the line.
    int measurePrintedHeight(const marlPrintLine& line);
    // The current line with every cell's text whole: its own line breaks kept and each line
    // wrapped between words within the cell, on as many printed lines as the longest cell needs,
    // a page ending between them where it must.
    int printWrappedLine();
    int printBlankLine();
    int printLineAt(const marlPrintLine& line);
    // 1 when the document reached the printer (or nothing was printing); 0 when it did not.
    int endPrinting();

    static int measureLineHeight(marlDrawable* drawable, const std::vector<marlPrintItem>& items);
    static void drawLineItems(marlDrawable* drawable, int y, int x, int width, const marlPrintLine& line,
                              int& height);
    // The grey rules of one cell (its box or its underline) and of a whole line (box, rule below or
    // through), as every printed line draws them.
    static void drawItemRules(marlDrawable* drawable, const marlRect& cell, const marlPrintItem& item);
    static void drawLineRules(marlDrawable* drawable, int x, int y, int width, int lineHeight,
                              const marlPrintLine& line);

    int isPrinting() const { return m_printing; }
    const marlRect& getBodyArea() const { return m_bodyArea; }
    int getCurrentY() const { return m_currentY; }
    marlPrinter* getPrinter() { return m_printer.get(); }
    const marlString& getLastError() const { return m_lastError; }
    // beginPrinting failed because the print dialog was cancelled.
    bool wasCancelled() const { return m_cancelled; }

private:
    static marlPrintItem makeItem(const marlString& text, int widthPercent, int alignment, int valueKind,
                                  marlColor backgroundColor, marlColor textColor, const marlString& fontName,
                                  int fontSize, int bold, int italic, int boxed, int underlined);
    bool startPage();
    // Draws the line at y, in the columns when it stands in them; its height.
    int drawLine(const marlPrintLine& line, int y);
    bool inColumns(const marlPrintLine& line) const;
    // The line as the rows of its cells' texts wrapped between words within their cells.
    std::vector<marlPrintLine> wrappedRows(const marlPrintLine& line);
    // A line in the columns as the rows it prints on.
    std::vector<marlPrintLine> columnRows(const marlPrintLine& line);

    std::vector<marlPrintLine> m_headerLines;
    std::vector<marlPrintLine> m_footerLines;
    marlPrintLine m_current;
    int m_printing = 0;
    int m_pageOpen = 0;
    std::unique_ptr<marlPrinter> m_printer;
    marlRect m_bodyArea;
    int m_bottomLimit = 0;
    int m_currentY = 0;
    marlString m_lastError;
    marlString m_printerName;
    marlString m_title;
    bool m_cancelled = false;
    std::unique_ptr<marlFittedColumns> m_columns;
    std::vector<int> m_widths;
    bool m_textsBeside = true;
    int m_padding = marlFittedColumns::kCellPadding;
};
