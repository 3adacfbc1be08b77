#include "marlMultipleInputDialog.h"

#include "marlNumberEntry.h"
#include "marlTablePanel.h"
#include "marlTextDialogs.h"

namespace {
constexpr int kFill = marlTablePanel::FILL;
} // namespace

marlMultipleInputDialog::marlMultipleInputDialog(int width) : m_width(width) {
    setHandlesEnterKey(1);
    setHandlesEscapeKey(1);
}

marlMultipleInputDialog::~marlMultipleInputDialog() = default;

void marlMultipleInputDialog::addInputLine(const marlString& label, const marlString& value, int required,
                                           int columnSpan) {
    InputLine line;
    line.label.setText(label);
    line.label.setAlignment(AlignLeft);
    line.field.setText(value);
    line.columnSpan = columnSpan;
    line.required = required;
    m_lines.push_back(line);
}

marlString& marlMultipleInputDialog::getValue(int index, marlString& out) const {
    if (index < 0 || index >= getLineCount())
        out = marlString();
    else
        out = m_lines[static_cast<size_t>(index)].field.getText();
    return out;
}

void marlMultipleInputDialog::flattenLabels() {
    for (InputLine& line : m_lines)
        line.label.setText(flattenPrompt(line.label.getText()));
}

void marlMultipleInputDialog::windowCreated(WindowEvent&) {
    const int n = getLineCount();
    beginContents(m_width <= 400 ? 400 : m_width, n * 50 + 120);
    flattenLabels();
    layoutPanel({20, 10, 20, 10}, {kFill, kFill, kFill, kFill, 90, 90}, {});
    marlTablePanel* panel = getContentPanel();
    if (!panel)
        return;
    for (int i = 0; i < 2 * n; ++i)
        panel->addRow(25, -1);
    panel->addRow(15, -1);
    panel->addRow(30, -1);
    for (int i = 0; i < n; ++i) {
        InputLine& line = m_lines[static_cast<size_t>(i)];
        place(&line.label, 0, 2 * i, 6);
        place(&line.field, 0, 2 * i + 1, line.columnSpan >= 1 && line.columnSpan <= 6 ? line.columnSpan : 6);
    }
    if (m_scanLine >= 0 && m_scanLine + 1 < n) {
        marlTextField* next = &m_lines[static_cast<size_t>(m_scanLine + 1)].field;
        m_lines[static_cast<size_t>(m_scanLine)].field.setReturnAction(
            [this, next] { focusComponent(next); });
    }
    place(&m_okButton, 4, 2 * n + 1);
    place(&m_cancelButton, 5, 2 * n + 1);
    if (n > 0)
        focusComponent(&m_lines[0].field);
}

void marlMultipleInputDialog::acceptInput() {
    marlString message = L"The following fields are required:";
    int missing = 0;
    for (const InputLine& line : m_lines) {
        if (!line.required)
            continue;
        marlString text = line.field.getText();
        if (text.trim().isEmpty()) {
            message = message + L"\n" + line.label.getText();
            ++missing;
        }
    }
    if (missing == 0) {
        for (InputLine& line : m_lines) {
            double value = 0.0;
            if (line.number && !readNumberEntry(this, *line.number, line.field.getText(), value)) {
                setFocusTo(&line.field);
                line.field.selectAllText();
                return;
            }
        }
        closeWith(1);
        return;
    }
    showErrorMessage(message, L"Required Data is Missing");
}

int marlMultipleInputDialog::ask(marlComponent* parent, const marlString& title,
                                 std::vector<marlString*> values) {
    setTitle(title);
    showModal(dialogOwnerOrMainWindow(parent));
    if (result != 1)
        return 0;
    for (size_t i = 0; i < values.size(); ++i)
        getValue(static_cast<int>(i), *values[i]);
    return 1;
}

void marlMultipleInputDialog::setMaxLengths(const std::vector<int>& lengths) {
    for (size_t i = 0; i < lengths.size() && i < m_lines.size(); ++i)
        if (lengths[i] > 0)
            m_lines[i].field.setMaxLength(lengths[i]);
}

void marlMultipleInputDialog::setNumberLine(int index, const NumberField& number) {
    if (index < 0 || index >= getLineCount())
        return;
    m_lines[static_cast<size_t>(index)].number = number;
    m_lines[static_cast<size_t>(index)].field.setHoldsNumber(1);
}

int marlMultipleInputDialog::askTwoValues(marlComponent* parent, const marlString& label1, marlString& value1,
                                          const marlString& label2, marlString& value2,
                                          const marlString& title, int span1, int span2, int width,
                                          std::optional<NumberField> number1,
                                          std::optional<NumberField> number2,
                                          const std::vector<int>& maxLengths) {
    marlMultipleInputDialog dialog(width);
    dialog.addInputLine(label1, value1, 0, span1);
    dialog.addInputLine(label2, value2, 0, span2);
    dialog.setMaxLengths(maxLengths);
    if (number1)
        dialog.setNumberLine(0, *number1);
    if (number2)
        dialog.setNumberLine(1, *number2);
    return dialog.ask(parent, title, {&value1, &value2});
}

int marlMultipleInputDialog::askThreeValues(marlComponent* parent, const marlString& label1,
                                            marlString& value1, const marlString& label2, marlString& value2,
                                            const marlString& label3, marlString& value3,
                                            const marlString& title, int span1, int span2, int span3,
                                            int width, const std::vector<int>& maxLengths) {
    marlMultipleInputDialog dialog(width);
    dialog.addInputLine(label1, value1, 0, span1);
    dialog.addInputLine(label2, value2, 0, span2);
    dialog.addInputLine(label3, value3, 0, span3);
    dialog.setMaxLengths(maxLengths);
    return dialog.ask(parent, title, {&value1, &value2, &value3});
}

int marlMultipleInputDialog::askFourValues(marlComponent* parent, const marlString& label1,
                                           marlString& value1, const marlString& label2, marlString& value2,
                                           const marlString& label3, marlString& value3,
                                           const marlString& label4, marlString& value4,
                                           const marlString& title, int span1, int span2, int span3,
                                           int span4, int width) {
    marlMultipleInputDialog dialog(width);
    dialog.addInputLine(label1, value1, 0, span1);
    dialog.addInputLine(label2, value2, 0, span2);
    dialog.addInputLine(label3, value3, 0, span3);
    dialog.addInputLine(label4, value4, 0, span4);
    return dialog.ask(parent, title, {&value1, &value2, &value3, &value4});
}
