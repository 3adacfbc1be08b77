#include "marlColorFontDialogs.h"

#include "marlInstalledFonts.h"
#include "marlTablePanel.h"

#include <cmath>

namespace {
constexpr int kFill = marlTablePanel::FILL;
} // namespace

// ---- colour

marlGetColorDialog::marlGetColorDialog() {
    setTitle(L"Color Selector");
}

marlGetColorDialog::~marlGetColorDialog() = default;

void marlGetColorDialog::windowCreated(WindowEvent&) {
    beginContents(500, 500);
    red.setHintText(L"Red");
    green.setHintText(L"Green");
    blue.setHintText(L"Blue");
    red.setDataChangeHandler(this);
    green.setDataChangeHandler(this);
    blue.setDataChangeHandler(this);
    chart.setSelectionHandler(this);
    layoutPanel({20, 10, 20, 10}, {kFill, 10, kFill, 10, kFill}, {kFill, 5, 30, 5, 30, 15, 30});
    place(&chart, 0, 0, 5);
    place(&red, 0, 2);
    place(&green, 2, 2);
    place(&blue, 4, 2);
    place(&preview, 0, 4, 5);
    place(&m_okButton, 2, 6);
    place(&m_cancelButton, 4, 6);
}

void marlGetColorDialog::selectionChanged(SelectionEvent& event) {
    marlColor chosen;
    if (!chart.getColorAt(static_cast<int>(event.getText1().toLong()), chosen))
        return;
    red.setText(marlString::fromInt(chosen.getRed()));
    green.setText(marlString::fromInt(chosen.getGreen()));
    blue.setText(marlString::fromInt(chosen.getBlue()));
    // The swatch is the label's fill (setBackgroundColor here names the text colour).
    preview.setFillColor(chosen);
    preview.repaint();
}

void marlGetColorDialog::dataChanged(ChangeEvent&) {
    preview.setFillColor(marlColor(static_cast<int>(red.getText().toLong()),
                                   static_cast<int>(green.getText().toLong()),
                                   static_cast<int>(blue.getText().toLong())));
    preview.repaint();
}

void marlGetColorDialog::acceptColor() {
    const long r = red.getText().toLong();
    const long g = green.getText().toLong();
    const long b = blue.getText().toLong();
    const auto inRange = [](long value) { return value >= 0 && value <= 255; };
    const bool allZero = r == 0 && g == 0 && b == 0;
    const bool typedZeros =
        red.getText().str() == L"0" && green.getText().str() == L"0" && blue.getText().str() == L"0";
    if (inRange(r) && inRange(g) && inRange(b) && (!allZero || typedZeros)) {
        color = marlColor(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b));
        closeWith(1);
        return;
    }
    showErrorMessage(L"No color selected", marlString());
}

int marlGetColorDialog::askColor(marlComponent* parent, marlColor& color) {
    marlGetColorDialog dialog;
    dialog.showModal(parent);
    if (dialog.result != 1)
        return 0;
    color = dialog.color;
    return 1;
}

// ---- font

marlGetFontDialog::marlGetFontDialog() {
    fillFontList();
}

marlGetFontDialog::~marlGetFontDialog() = default;

void marlGetFontDialog::fillFontList() {
    names.removeAllItems();
    for (const marlString& name : listInstalledFonts())
        names.addItem(name, name, 1);
}

void marlGetFontDialog::windowCreated(WindowEvent&) {
    beginContents(400, 260);
    nameLabel.setText(L"Font Name:");
    nameLabel.setAlignment(AlignLeft);
    sizeLabel.setText(L"Font Size:");
    sizeLabel.setAlignment(AlignLeft);
    boldBox.setText(L"Bold");
    italicBox.setText(L"Italic");
    underlineBox.setText(L"Underlined");
    names.selectItemByText(fontName);
    sizeField.setText(size >= 8 ? marlString::fromInt(size) : marlString(L"10"));
    boldBox.setChecked(bold);
    italicBox.setChecked(italic);
    underlineBox.setChecked(underline);
    layoutPanel({20, 10, 20, 10}, {kFill, 100, 100}, {25, 25, 25, 25, 25, 15, 30});
    place(&nameLabel, 0, 0);
    place(&names, 1, 0, 2);
    place(&sizeLabel, 0, 1);
    place(&sizeField, 1, 1);
    place(&boldBox, 1, 2, 2);
    place(&italicBox, 1, 3, 2);
    place(&underlineBox, 1, 4, 2);
    place(&m_okButton, 1, 6);
    place(&m_cancelButton, 2, 6);
}

void marlGetFontDialog::acceptFont() {
    const marlString name = names.getSelectedText();
    if (name.isEmpty()) {
        showErrorMessage(L"Please select a font name", marlString());
        return;
    }
    const long typedSize = sizeField.getText().toLong();
    if (typedSize < 8) {
        showErrorMessage(L"Please select a font size that is greater than 7", marlString());
        return;
    }
    fontName = name;
    size = static_cast<int>(typedSize);
    bold = boldBox.isChecked();
    italic = italicBox.isChecked();
    underline = underlineBox.isChecked();
    closeWith(1);
}

int marlGetFontDialog::askFont(marlComponent* parent, marlString& fontName, double& size, int& bold,
                               int& italic, int& underline) {
    marlGetFontDialog dialog;
    dialog.fontName = fontName;
    // Truncated to whole points; a size no int can hold counts as none.
    dialog.size = std::isfinite(size) && std::fabs(size) < 1e6 ? static_cast<int>(size) : -1;
    dialog.bold = bold;
    dialog.italic = italic;
    dialog.underline = underline;
    dialog.showModal(parent);
    if (dialog.result != 1)
        return 0;
    fontName = dialog.fontName;
    size = dialog.size;
    bold = dialog.bold;
    italic = dialog.italic;
    underline = dialog.underline;
    return 1;
}
