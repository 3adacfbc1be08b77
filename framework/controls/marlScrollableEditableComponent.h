// The abstract base of scrolling lists whose cells are edited in place: the selected row, the
// visible rows, keyboard and mouse navigation, and one editor on the selected cell (text, masked,
// decimal, check box or a drop-down list of choices). A subclass knows the data and the geometry.
#pragma once

#include "marlComponent.h"
#include "marlTextFieldHelper.h"

#include <vector>

class marlScrollableEditableComponent : public marlComponent {
public:
    class ChoiceBox {
    public:
        marlRect rect;
        marlString value;
        marlString text;
        int index = 0;
        int column = 0;
        int row = 0;
    };

    class EditorItem {
    public:
        virtual ~EditorItem() = default;
        int editing = 0;
        int kind = 1;
        int row = -1;
        int column = -1;
        marlString text;
        marlString openingValue;
        marlTextFieldHelper textState;
        int firstShownChoice = 0;
        int lastShownChoice = -1;
        int highlightedChoice = 0;
        int listOpen = 0;
        marlRect listRect;
        std::vector<ChoiceBox> choiceBoxes;
        // First text: the value written into the cell; second: the text shown in the list.
        std::vector<marlProperty> choices;
    };

    marlScrollableEditableComponent();
    ~marlScrollableEditableComponent() override;

    virtual int getItemCount() = 0;
    virtual int getVisibleRowCount() = 0;
    virtual int getColumnCount() = 0;
    virtual int itemAtPoint(int x, int y) = 0;
    virtual int hitTestEditor(int x, int y) = 0;
    virtual int getEditorInfo(int row, int column, int& editable, int& kind, marlString& info) = 0;
    virtual int getChoices(int row, int column, std::vector<marlProperty>& choices) = 0;
    virtual int getCheckValues(int row, int column, marlString& onValue, marlString& offValue) = 0;
    virtual int getCellRect(int row, int column, marlRect& rect) = 0;
    virtual int setCellValue(int row, int column, const marlString& value) = 0;
    virtual int getCellValue(int row, int column, marlString& value) = 0;
    virtual void paintRows(marlDrawable* drawable, const marlRect& area) = 0;
    virtual void selectionMoved(int oldRow, int newRow) = 0;
    virtual void itemDoubleClicked(MouseEvent& event, int row) = 0;

    void paint(marlDrawable* drawable, const marlRect& rect) override;
    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void rightMousePressed(MouseEvent& event) override;
    void keyTyped(KeyEvent& event) override;
    void keyArrowUp(KeyEvent& event) override;
    void keyArrowDown(KeyEvent& event) override;
    void keyPageUp(KeyEvent& event) override;
    void keyPageDown(KeyEvent& event) override;
    void keyArrowLeft(KeyEvent& event) override;
    void keyArrowRight(KeyEvent& event) override;
    void keyHome(KeyEvent& event) override;
    void keyEnd(KeyEvent& event) override;
    void keyInsert(KeyEvent& event) override;
    void keyDelete(KeyEvent& event) override;
    void keyBackspace(KeyEvent& event) override;
    void keyEnter(KeyEvent& event) override;
    int keyTab(KeyEvent& event) override;
    void keyF4(KeyEvent& event) override;
    void focusGained(FocusEvent& event) override;
    void focusLost(FocusEvent& event) override;
    int isScrollable() override { return 1; }
    int64_t getLineCount() override { return getItemCount(); }
    int64_t getFirstVisibleLine() override { return m_firstVisible; }
    int getVisibleLineCount() override { return getVisibleRowCount(); }
    void scrollToLine(int64_t line) override;

    int getSelectedIndex() const { return m_selectedRow; }
    int isSelectedIndex(int row) const { return row == m_selectedRow ? 1 : 0; }
    int getFirstVisibleIndex() const { return m_firstVisible; }
    int getLastVisibleIndex() const { return m_lastVisible; }
    int getSelectedColumn() const { return m_selectedColumn; }
    const EditorItem& getEditor() const { return m_editor; }
    static bool isTextEditorKind(int kind) { return kind == 1 || kind == 3 || kind == 6 || kind == 7; }

protected:
    int isCellEditable(int row, int column, int& kind, marlString& info);
    int startEditing();

private:
    enum class RowMove { Up, Down, PageUp, PageDown, First, Last };
    enum class ChoiceMove { Previous, Next, PageUp, PageDown, First, Last };
    bool canAct() const { return isEnabled() && isVisible(); }
    bool textEditorOpen() const { return m_editor.editing && isTextEditorKind(m_editor.kind); }
    bool listOpen() const { return m_editor.editing && m_editor.kind == 2 && m_editor.listOpen; }
    // Applies a row rule; then start editing, repaint and tell a changed row.
    void moveRows(RowMove move);
    void moveChoice(ChoiceMove move);
    void toggleCheck(int row, int column);
    void paintDropDown(marlDrawable* drawable, const marlRect& rect, const marlRect& cell);

    int m_firstVisible = 0;
    int m_lastVisible = -1;
    int m_selectedRow = 0;
    int m_selectedColumn = -1;
    EditorItem m_editor;
};
