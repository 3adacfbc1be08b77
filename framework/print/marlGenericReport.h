// Prints a list as a paginated report on the printer chosen in the print dialog: every page has
// a frame of texts (a top line, four information lines, a title band, the column captions, a
// bottom line and the page number) and between them one line per row in proportional columns.
#pragma once

#include "marlComponent.h"
#include "marlPrinter.h"

#include <vector>

class marlGenericReport : public marlComponent {
public:
    class marlGenericReportItem {
    public:
        virtual ~marlGenericReportItem() = default;
        marlString caption;
        int widthPercent = 0;
        int alignment = 0;
        int firstX = 0;
        int lastX = 0;
    };

    marlGenericReport();
    ~marlGenericReport() override;

    void paint(marlDrawable* drawable, const marlRect& content) override;

    void setHeaderTexts(const marlString& top, const marlString& title, const marlString& bottom);
    void setNumberedText(int n, const marlString& text);
    void addItem(const marlString& caption, int widthPercent, int alignment);
    void setCellValue(const marlString& caption, const marlString& value);
    void printRow();
    // Ends an open print job and empties the columns and values.
    void reset();

    const std::vector<marlGenericReportItem>& getItems() const { return m_items; }
    int getPageNumber() const { return m_pageNumber; }
    int getLineHeight() const { return m_lineHeight; }
    int getCurrentY() const { return m_y; }
    const marlRect& getCaptionRow() const { return m_captionRow; }
    const marlRect& getRuledLine() const { return m_ruledLine; }
    const marlRect& getPrintableRect() const { return m_printable; }
    marlPrinter& getPrinter() { return m_printer; }

private:
    int startDocument();
    int beginPage();
    void drawPageFrame();
    void endReport();
    void layOutColumns();
    void drawCentred(const marlString& text, const marlRect& rect);

    std::vector<marlGenericReportItem> m_items;
    std::vector<marlString> m_cellValues;
    marlString m_topText;
    marlString m_infoTexts[4];
    marlString m_titleText;
    marlString m_bottomText;
    marlRect m_topLine;
    marlRect m_infoLines[4];
    marlRect m_titleBand;
    marlRect m_captionRow;
    marlRect m_ruledLine;
    marlRect m_bottomLine;
    marlRect m_pageNumberLine;
    marlPrinter m_printer;
    marlRect m_printable;
    int m_lineHeight = 0;
    int m_y = 0;
    int m_pageNumber = 1;
    int m_printing = 0;
    int m_pageOpen = 0;
    int m_columnsLaidOut = 0;
    // A cancelled print dialog is not asked again for the rest of the report.
    int m_cancelled = 0;
};
