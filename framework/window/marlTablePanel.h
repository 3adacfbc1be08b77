// The grid layout container: columns and rows, children placed by cell with spans, laid out
// anew at every paint; optionally framed with a title bar.
#pragma once

#include "marlContainer.h"

#include <vector>

class marlTablePanel : public marlContainer {
public:
    // A requested size of this value (or any negative one) shares the remaining room.
    static constexpr int FILL = 2258;

    class marlTablePanelColumn {
    public:
        virtual ~marlTablePanelColumn() = default;
        int position = 0;
        int size = 0;
        int requestedSize = 0;
        int maximum = -1;
    };
    class marlTablePanelRow : public marlTablePanelColumn {};

    marlTablePanel();
    ~marlTablePanel() override;

    int closeWindow() override;
    void paint(marlDrawable* drawable, const marlRect& content) override;
    void rightMousePressed(MouseEvent& event) override;

    virtual void onDisplayed();
    void setDisplayed(int flag) override;
    virtual int canLeavePanel();
    virtual int isTabbedPane();

    void setMargins(int left, int top, int right, int bottom);
    // The pixels between neighbouring columns and rows (1 each by default).
    void setGaps(int horizontal, int vertical) {
        m_horizontalGap = horizontal;
        m_verticalGap = vertical;
    }
    void addColumn(int width, int maximum);
    int addRow(int height, int maximum);
    // Ignored for a null component or one already placed here.
    void addComponent(marlComponent* component, int column, int row, int columnSpan, int rowSpan, int option);
    void setTitledBorder(const marlString& title);
    const marlString& getTitle() const { return m_title; }
    const marlRect& getHeaderRect() const { return m_headerRect; }
    void layoutChildren(int x, int y, int width, int height);
    void paintChildren(marlDrawable* drawable);

    const std::vector<marlTablePanelColumn>& getColumns() const { return m_columns; }
    const std::vector<marlTablePanelRow>& getRows() const { return m_rows; }

private:
    std::vector<marlTablePanelColumn> m_columns;
    std::vector<marlTablePanelRow> m_rows;
    int m_horizontalGap = 1;
    int m_verticalGap = 1;
    int m_leftMargin = 0;
    int m_topMargin = 0;
    int m_rightMargin = 0;
    int m_bottomMargin = 0;
    marlString m_title;
    marlRect m_headerRect;
};
