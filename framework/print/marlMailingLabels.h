// A sheet of labels laid out on the grid of a label sheet (by default 8.5 x 11 inches with 3
// labels across and 10 down), printed page after page on the printer chosen in the print dialog,
// one label per cell; it paints a preview of the first page as a component. A label is a
// barcode with a caption above it, an image, or three or four lines of text.
#pragma once

#include "marlComponent.h"
#include "marlPrinter.h"

#include <vector>

class marlMailingLabels : public marlComponent {
public:
    class MailingLabel {
    public:
        virtual ~MailingLabel() = default;
        int isImage = 0;
        int isBarcode = 0;
        int symbology = 2;
        marlString line1;
        marlString line2;
        marlString line3;
        marlString line4;
        marlString caption;
        int copies = 0;
    };

    // The layout scaled to one page, in device pixels.
    struct SheetGeometry {
        double left = 0;
        double right = 0;
        double top = 0;
        double bottom = 0;
        double columnGap = 0;
        double rowGap = 0;
        double labelWidth = 0;
        double labelHeight = 0;
    };

    marlMailingLabels();
    ~marlMailingLabels() override;

    void paint(marlDrawable* drawable, const marlRect& content) override;
    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    int isScrollable() override;

    void setDefaultLayout();
    void addLabel(const marlString& data, int symbology, int copies, const marlString& caption);
    int beginPrinting();
    // Prints the whole list, each label leaving it once its copies are printed.
    void printLabels();
    void endPrinting();

    const std::vector<MailingLabel>& getLabels() const { return m_labels; }
    int isPrintingNow() const { return m_isPrinting; }
    marlPrinter& getPrinter() { return m_printer; }
    SheetGeometry computeGeometry(double pageWidth, double pageHeight) const;
    // Where a barcode label's caption and symbol go in a cell.
    static void barcodeLayout(const marlRect& cell, bool withCaption, marlRect& captionRect,
                              marlRect& barcodeRect);
    // Draws one label in the cell; the preview adds frames and uses the component's colours.
    void drawLabel(marlDrawable* drawable, const MailingLabel& label, const marlRect& cell, bool preview);

    double leftMargin = 0;
    double rightMargin = 0;
    double topMargin = 0;
    double bottomMargin = 0;
    double columnCount = 0;
    double rowCount = 0;
    double columnGap = 0;
    double rowGap = 0;
    double sheetHeight = 0;
    double sheetWidth = 0;
    marlString labelFontName;
    int labelFontSize = 8;
    int labelFontFlags[3] = {0, 0, 0};

private:
    void selectLabelFont(marlDrawable* drawable);

    std::vector<MailingLabel> m_labels;
    marlPrinter m_printer;
    int m_isPrinting = 0;
};
