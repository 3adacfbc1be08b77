// A whole radio group in one component: options (text and value) in a column or a row, at most
// one selected. A user choice raises an ActionEvent whose code is the option's value.
#pragma once

#include "marlComponent.h"

#include <vector>

class marlRadioButton : public marlComponent {
public:
    static constexpr int kColumn = 5;
    static constexpr int kRow = 6;

    struct Option {
        marlString text;
        int value = 0;
        marlRect hitRect;
    };

    marlRadioButton();
    ~marlRadioButton() override;

    void addOption(const marlString& text, int value);
    void setHorizontal(int horizontal);
    void selectOptionByText(const marlString& text);
    marlString getSelectedOptionText() const;
    int getSelectedIndex() const { return m_selected; }
    int getFirstVisible() const { return m_firstVisible; }
    int getLastVisible() const { return m_lastVisible; }
    const std::vector<Option>& getOptions() const { return m_options; }

    int validate() override;
    void paint(marlDrawable* drawable, const marlRect& rect) override;
    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void rightMousePressed(MouseEvent& event) override;
    void keyArrowUp(KeyEvent& event) override;
    void keyArrowDown(KeyEvent& event) override;
    void keyArrowLeft(KeyEvent& event) override;
    void keyArrowRight(KeyEvent& event) override;
    void focusGained(FocusEvent& event) override;
    void focusLost(FocusEvent& event) override;

private:
    bool isRow() const { return getAlignment() == kRow; }
    void clampVisibleWindow();
    // The visible option whose hit rectangle holds the point, or -1.
    int optionAt(int x, int y);
    void scrollBack();
    void scrollOn();
    void paintColumn(marlDrawable* drawable, const marlRect& rect, int h, bool mirrored);
    void paintRow(marlDrawable* drawable, const marlRect& rect, int h, bool mirrored);
    void drawOption(marlDrawable* drawable, int index);

    std::vector<Option> m_options;
    int m_selected = -1;
    int m_firstVisible = 0;
    int m_lastVisible = -1;
};
