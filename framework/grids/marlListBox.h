// A framed list of one-line texts under a bold heading; each entry has a shown text and a hidden
// value, and one is picked with the mouse or the arrow keys.
#pragma once

#include "marlScrollableEditableComponent.h"
#include "marlSortable.h"

#include <memory>
#include <vector>

// The overrides answer the scrolling base's questions about rows, cells, editors and painting,
// while compareItems supplies the order for the sorting base.
class marlListBox : public marlScrollableEditableComponent, public marlSortable {
public:
    // Deriving from marlObject lets an entry be handed to compareItems, which takes its operands
    // as marlObject pointers.
    class marlListBoxItem : public marlObject {
    public:
        marlString text;
        marlString value;
    };

    marlListBox();
    ~marlListBox() override;

    int validate() override;
    int getItemCount() override;
    int getVisibleRowCount() override;
    int getColumnCount() override;
    int itemAtPoint(int x, int y) override;
    int hitTestEditor(int x, int y) override;
    int getEditorInfo(int row, int column, int& editable, int& kind, marlString& info) override;
    int getChoices(int row, int column, std::vector<marlProperty>& choices) override;
    int getCheckValues(int row, int column, marlString& onValue, marlString& offValue) override;
    int getCellRect(int row, int column, marlRect& rect) override;
    int setCellValue(int row, int column, const marlString& value) override;
    int getCellValue(int row, int column, marlString& value) override;
    void paintRows(marlDrawable* drawable, const marlRect& area) override;
    void selectionMoved(int oldRow, int newRow) override;
    void itemDoubleClicked(MouseEvent& event, int row) override;
    int compareItems(const marlObject* a, const marlObject* b) override;

    void setHeading(const marlString& label);
    int addItem(const marlString& text, const marlString& value, int sorted);
    int getSelectedItem(marlString& text, marlString& value);

    const marlString& getHeading() const { return m_heading; }
    const marlRect& getHeadingRect() const { return m_headingRect; }
    // The reference is to the list's own vector, so it is valid only while the list lives and
    // shows later changes to the rectangles.
    const std::vector<marlRect>& getRowRects() const { return m_rowRects; }

private:
    bool requiredAndEmpty() const;

    // The list owns its entries: erasing a pointer frees the entry. Growth of the vector moves the
    // pointers, not the entries, so a raw pointer to an entry outlasts it.
    std::vector<std::unique_ptr<marlListBoxItem>> m_items;
    marlString m_heading;
    marlRect m_headingRect;
    // The picked text and value are strings of their own, not a pointer or index into m_items.
    marlString m_selectedText;
    marlString m_selectedValue;
    std::vector<marlRect> m_rowRects;
    int m_visibleRows = 0;
};
