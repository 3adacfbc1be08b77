// A scrolling list of options, each a bold heading over its choices with a label, a price and a
// checked state; either the user ticks choices, or (edit mode) edits prices, typed within the
// largest amount of money, and presses the buttons that the listener acts on. It grants nothing:
// its owner decides what a tick means.
#pragma once

#include "marlComponent.h"
#include "marlString.h"
#include "marlValueTypes.h"

#include <vector>

// One checked choice as the table hands it back.
struct marlCheckedChoice {
    marlString optionName;
    marlString key;
    marlString id;
    int quantity = 1;
    int multiSelection = 0;
    double amount = 0.0;
    marlString extra;
};

class marlMultiOptionsTableListener {
public:
    virtual ~marlMultiOptionsTableListener() = default;
    // May change both; non-zero when it did.
    virtual int editOptionRequested(marlString& optionName, int& multiSelection) = 0;
    virtual int addChoiceRequested(const marlString& optionName, int multiSelection) = 0;
    // Non-zero lets the table remove the row.
    virtual int canDeleteRow(const marlString& optionName, const marlString& id, const marlString& key) = 0;
    // Non-zero repaints.
    virtual int editChoiceRequested(marlString optionName, const marlString& id, const marlString& key) = 0;
};

class marlMultiOptionsTable : public marlComponent {
public:
    struct Option {
        marlString name;
        int multiSelection = 0;
    };

    struct Row {
        marlString optionName;
        int kind = 0; // 1 heading, 0 choice
        int multiSelection = 0;
        marlString key;
        marlString label;
        marlString id;
        marlString amount;
        marlString extra;
        int checked = 0;
        marlRect bounds;
        marlRect amountRect;
        marlRect addButton;
        marlRect deleteButton;
        marlRect editButton;
    };

    marlMultiOptionsTable();
    ~marlMultiOptionsTable() override;

    void paint(marlDrawable* drawable, const marlRect& area) override;
    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void mouseWheel(MouseEvent& event) override;
    void keyTyped(KeyEvent& event) override;
    void keyArrowUp(KeyEvent& event) override;
    void keyArrowDown(KeyEvent& event) override;
    void keyPageUp(KeyEvent& event) override;
    void keyPageDown(KeyEvent& event) override;
    void keyDelete(KeyEvent& event) override;
    void keyBackspace(KeyEvent& event) override;
    int isScrollable() override { return 1; }
    int64_t getLineCount() override { return static_cast<int64_t>(m_rows.size()); }
    int64_t getFirstVisibleLine() override { return m_firstVisible; }
    int getVisibleLineCount() override { return m_visibleCount; }
    void scrollToLine(int64_t line) override;

    void setTitle(const marlString& text);
    void setEditable(int flag);
    void setListener(marlMultiOptionsTableListener* listener, int showDelete, int showEdit);
    void addOption(const marlString& name, int multiSelection);
    void addChoice(const marlString& optionName, const marlString& key, const marlString& label,
                   const marlString& id, double amount, int checked, const marlString& extra);
    void removeAllOptions();
    void removeGroup(const marlString& name);
    void setAllChecked(int flag);
    int getRowCount() const { return static_cast<int>(m_rows.size()); }
    int countRowsWithKey(const marlString& name) const;
    int getRowValues(int index, marlString& optionName, int& kind, marlString& key, marlString& label,
                     marlString& id, double& amount, int& checked, marlString& extra) const;
    int getCurrentGroup(marlString& name, int& multiSelection) const;
    void getCheckedRows(std::vector<marlCheckedChoice>& rows) const;

    const std::vector<Row>& getRows() const { return m_rows; }
    int getAmountRow() const { return m_amountRow; }
    int getFirstVisibleRow() const { return m_firstVisible; }
    int getLastVisibleRow() const { return m_lastVisible; }

private:
    Option* findOption(const marlString& name);
    bool canScroll() const { return isEnabled() && isVisible() && !m_rows.empty(); }
    void clampVisible();
    // Removes one row, keeping the amount row on the row it named.
    void eraseRow(int index);
    void pressHeading(Row& row, int x, int y);
    void pressChoice(int index, int x, int y);
    void paintRow(marlDrawable* d, int index, int lineHeight);

    std::vector<Option> m_options;
    std::vector<Row> m_rows;
    marlString m_title;
    int m_firstVisible = 0;
    int m_lastVisible = -1;
    int m_visibleCount = 0;
    int m_amountRow = -1;
    marlString m_currentOption;
    int m_showDelete = 0;
    int m_showEdit = 0;
    int m_editMode = 0;
    marlMultiOptionsTableListener* m_listener = nullptr;
};
