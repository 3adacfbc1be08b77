// Several labelled lines of text asked at once. Lines marked as required must not be left
// empty: OK then lists the missing labels and the dialog stays open.
#pragma once

#include "marlLabel.h"
#include "marlNumberText.h"
#include "marlStandardDialog.h"
#include "marlTextField.h"

#include <optional>
#include <vector>

class marlMultipleInputDialog : public marlStandardDialog {
public:
    struct InputLine {
        marlLabel label;
        marlTextField field;
        int columnSpan = 6;
        int required = 0;
        // A line that takes a number is read before the dialog closes.
        std::optional<NumberField> number;
    };

    explicit marlMultipleInputDialog(int width);
    ~marlMultipleInputDialog() override;
    void windowCreated(WindowEvent& event) override;

    // Lines are added before the dialog is shown.
    void addInputLine(const marlString& label, const marlString& value, int required, int columnSpan);
    // The field's text as typed; empty for an index out of range.
    marlString& getValue(int index, marlString& out) const;
    int getLineCount() const { return static_cast<int>(m_lines.size()); }
    const InputLine& getLine(int index) const { return m_lines[static_cast<size_t>(index)]; }
    InputLine& getLine(int index) { return m_lines[static_cast<size_t>(index)]; }
    void acceptInput();

    // A line whose text is not the number its field takes shows the refusal over the dialog, which
    // stays with that text selected.
    void setNumberLine(int index, const NumberField& number);
    // A line a scanner types into: its Return, which ends every scanned code, moves on to the
    // next line instead of pressing OK.
    void setScanLine(int index) { m_scanLine = index; }
    // The most characters each line takes, in line order (a stored column's width); 0 for none.
    void setMaxLengths(const std::vector<int>& lengths);
    // Shows the dialog over the parent's window; on OK the values take the lines' texts.
    int ask(marlComponent* parent, const marlString& title, std::vector<marlString*> values);

    static int askTwoValues(marlComponent* parent, const marlString& label1, marlString& value1,
                            const marlString& label2, marlString& value2, const marlString& title, int span1,
                            int span2, int width, std::optional<NumberField> number1 = std::nullopt,
                            std::optional<NumberField> number2 = std::nullopt,
                            const std::vector<int>& maxLengths = {});
    static int askThreeValues(marlComponent* parent, const marlString& label1, marlString& value1,
                              const marlString& label2, marlString& value2, const marlString& label3,
                              marlString& value3, const marlString& title, int span1, int span2, int span3,
                              int width, const std::vector<int>& maxLengths = {});
    static int askFourValues(marlComponent* parent, const marlString& label1, marlString& value1,
                             const marlString& label2, marlString& value2, const marlString& label3,
                             marlString& value3, const marlString& label4, marlString& value4,
                             const marlString& title, int span1, int span2, int span3, int span4, int width);

protected:
    void accept() override { acceptInput(); }

private:
    void flattenLabels();

    std::vector<InputLine> m_lines;
    int m_width = 400;
    int m_scanLine = -1;
};
