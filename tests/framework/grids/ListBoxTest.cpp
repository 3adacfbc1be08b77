// The list box: entries, sorted insertion, rows by position, selection events, double clicks and
// the required check, painted on a headless surface.
#include "GridScreen.h"
#include "PrivateFontHome.h"
#include "WindowTestDriver.h"
#include "marlButton.h"
#include "marlFrame.h"
#include "marlListBox.h"
#include "marlTablePanel.h"
#include "marlTheme.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

[[maybe_unused]] testing::Environment* const fontHome =
    testing::AddGlobalTestEnvironment(new PrivateFontHome);

class Recorder : public marlSelectionHandler, public marlMouseHandler {
public:
    void selectionChanged(SelectionEvent& event) override { selections.push_back(event); }
    void mouseClicked(MouseEvent& event) override { clicks.push_back(event); }
    std::vector<SelectionEvent> selections;
    std::vector<MouseEvent> clicks;
};

std::vector<marlString> texts(marlListBox& box) {
    std::vector<marlString> out;
    for (int i = 0; i < box.getItemCount(); ++i) {
        marlString text;
        box.getCellValue(i, 0, text);
        out.push_back(text);
    }
    return out;
}

TEST(ListBoxTest, EntriesValuesAndSortedInsertion) {
    marlListBox box;
    EXPECT_EQ(box.getClassName(), marlString(L"marlListBox"));
    EXPECT_TRUE(box.hasBorder());
    marlString text;
    marlString value;
    EXPECT_EQ(box.getSelectedItem(text, value), 0);
    EXPECT_EQ(box.addItem(L"beta", L"", 1), 0);
    EXPECT_EQ(box.addItem(L"Alpha", L"A1", 1), 0);
    EXPECT_EQ(box.addItem(L"alpha", L"A2", 1), 1) << "equal texts keep their order";
    EXPECT_EQ(box.addItem(L"zulu", L"", 0), 3);
    const std::vector<marlString> expected = {L"Alpha", L"alpha", L"beta", L"zulu"};
    ASSERT_EQ(texts(box).size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(texts(box)[i].str(), expected[i].str()) << i;
    ASSERT_EQ(box.getSelectedItem(text, value), 1) << "entry 0 starts selected";
    EXPECT_EQ(text.str(), L"Alpha");
    EXPECT_EQ(value.str(), L"A1");

    marlListBox::marlListBoxItem a;
    marlListBox::marlListBoxItem b;
    a.text = L"apple";
    b.text = L"Banana";
    EXPECT_GT(box.compareItems(&a, &b), 0);
    EXPECT_EQ(box.compareItems(&a, nullptr), 0);
    int editable = 1;
    int kind = 0;
    marlString info = L"x";
    EXPECT_EQ(box.getEditorInfo(0, 0, editable, kind, info), 1);
    EXPECT_EQ(editable, 0);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(box.setCellValue(0, 0, L"changed"), 0);
    EXPECT_EQ(texts(box)[0].str(), L"Alpha");
}

class ListBoxFrame : public marlFrame {
public:
    explicit ListBoxFrame(marlComponent* box) : m_box(box) { setTitle(L"Reports"); }
    void windowCreated(WindowEvent&) override {
        marlTablePanel* panel = getContentPanel();
        panel->addColumn(200, -1);
        panel->addRow(200, -1);
        panel->addComponent(m_box, 0, 0, 1, 1, -1);
    }

private:
    marlComponent* m_box;
};

// A list box with the focus in a headless window; its pixels are read from a surface painted
// at the box's own place.
class ListBoxScreenTest : public testing::Test {
protected:
    void SetUp() override {
        m_box.setSelectionHandler(&m_recorder);
        m_box.setMouseHandler(&m_recorder);
        m_box.setHeading(L"Reports");
        for (const wchar_t* name : {L"Daily", L"Weekly", L"Weekly", L"Monthly", L"Yearly", L"Tax", L"Stock",
                                    L"Payroll", L"Refunds", L"Voids", L"Drawer", L"Hours", L"Sales"})
            m_box.addItem(name, marlString(name) + L"-id", 0);
        ASSERT_EQ(m_frame.showFrame(), 1);
        m_driver.pump();
        m_frame.setFocusTo(&m_box);
        m_driver.pump();
        paint();
    }
    void paint() { m_box.paint(&m_screen.drawable(), m_box.getBounds()); }
    int top() const { return m_box.getY(); }
    WindowTestDriver m_driver;
    marlListBox m_box;
    ListBoxFrame m_frame{&m_box};
    GridScreen m_screen{600, 600};
    Recorder m_recorder;
};

TEST_F(ListBoxScreenTest, RowsFitTheListAreaUnderTheHeading) {
    ASSERT_TRUE(m_box.hasFocus());
    const int heading = m_box.getHeadingRect().getHeight();
    const int x = m_box.getX();
    EXPECT_GE(heading, 25);
    ASSERT_FALSE(m_box.getRowRects().empty());
    const int rowHeight = m_box.getRowRects()[0].getHeight();
    EXPECT_EQ(m_box.getVisibleRowCount(), (200 - heading) / rowHeight);
    ASSERT_LT(m_box.getVisibleRowCount(), m_box.getItemCount());
    EXPECT_EQ(m_box.getRowRects()[0].getY(), top() + heading);
    EXPECT_EQ(m_box.getRowRects()[0].getX(), x + 1);
    EXPECT_EQ(m_box.itemAtPoint(x + 10, top() + heading + rowHeight + 2), 1);
    EXPECT_EQ(m_box.itemAtPoint(x + 10, top() + 5), -1) << "the heading is no row";
    EXPECT_EQ(m_box.hitTestEditor(x + 10, top() + 5), -1);
    EXPECT_EQ(m_box.hitTestEditor(x + 10, top() + heading + 2), 0);
    marlRect rect;
    EXPECT_EQ(m_box.getCellRect(1, 0, rect), 1);
    EXPECT_EQ(rect.getY(), top() + heading + rowHeight);
    EXPECT_EQ(m_box.getCellRect(m_box.getItemCount() - 1, 0, rect), 0) << "below the visible rows";
    marlColor accent;
    getThemeAccentColor(accent);
    EXPECT_TRUE(m_screen.is(x + 100, top() + heading + rowHeight / 2, accent));
    // Without the focus the selected row is grey.
    m_frame.setFocusTo(nullptr);
    paint();
    if (!m_box.hasFocus()) {
        EXPECT_TRUE(m_screen.is(x + 100, top() + heading + rowHeight / 2, marlColor(158, 158, 158)));
    }
    // The last entry is reached by scrolling.
    m_frame.setFocusTo(&m_box);
    m_driver.pressKey(platform::vk::End);
    EXPECT_EQ(m_box.getSelectedIndex(), m_box.getItemCount() - 1);
}

TEST_F(ListBoxScreenTest, MovingTheSelectionTellsOnlyAChangeOfText) {
    m_driver.pressKey(platform::vk::Down);
    m_driver.pressKey(platform::vk::Down);
    m_driver.pressKey(platform::vk::Up);
    ASSERT_EQ(m_recorder.selections.size(), 1u) << "Weekly to Weekly raises nothing";
    const SelectionEvent& event = m_recorder.selections[0];
    EXPECT_EQ(event.getText1().str(), L"Weekly");
    EXPECT_EQ(event.getText2().str(), L"Weekly-id");
    EXPECT_EQ(event.getSelectionText1().str(), L"Daily");
    EXPECT_EQ(event.getSelectionText2().str(), L"Weekly");
    EXPECT_EQ(event.getCode(), m_box.getId());
    m_driver.pressKey(platform::vk::Up);
    EXPECT_EQ(m_recorder.selections.size(), 2u);
    EXPECT_EQ(m_frame.isModified(), 1);
}

TEST_F(ListBoxScreenTest, DoubleClicksReportOutsideTheHeadingOnly) {
    MouseEvent onHeading;
    onHeading.setPosition(m_box.getX() + 50, top() + 5);
    onHeading.setClickCount(2);
    m_box.mouseDoubleClicked(onHeading);
    EXPECT_TRUE(m_recorder.clicks.empty());
    const marlRect row = m_box.getRowRects()[2];
    MouseEvent onRow;
    onRow.setPosition(row.getX() + 50, row.getY() + 2);
    onRow.setClickCount(2);
    m_box.mouseDoubleClicked(onRow);
    ASSERT_EQ(m_recorder.clicks.size(), 1u);
    EXPECT_EQ(m_recorder.clicks[0].getClickCount(), 2);
    EXPECT_EQ(m_box.getSelectedIndex(), 2);
}

TEST_F(ListBoxScreenTest, ARequiredListTakesEntryZeroAsNoChoice) {
    m_box.setRequired(1);
    EXPECT_EQ(m_box.validate(), 0);
    paint();
    marlColor yellow;
    getRequiredFieldColor(yellow);
    const marlRect last = m_box.getRowRects().back();
    EXPECT_TRUE(m_screen.is(last.getX() + 100, last.getY() + last.getHeight() / 2, yellow));
    m_driver.pressKey(platform::vk::Down);
    EXPECT_EQ(m_box.validate(), 1);
    paint();
    EXPECT_FALSE(m_screen.is(last.getX() + 100, last.getY() + last.getHeight() / 2, yellow));
}

} // namespace

namespace {

// A list box below a button that holds the focus first.
class ButtonAndListFrame : public marlFrame {
public:
    explicit ButtonAndListFrame(marlComponent* box) : m_box(box) { m_button.setText(L"Find"); }
    void windowCreated(WindowEvent&) override {
        marlTablePanel* panel = getContentPanel();
        panel->addColumn(200, -1);
        panel->addRow(30, -1);
        panel->addRow(200, -1);
        panel->addComponent(&m_button, 0, 0, 1, 1, -1);
        panel->addComponent(m_box, 0, 1, 1, 1, -1);
    }
    marlButton m_button;

private:
    marlComponent* m_box;
};

TEST(ListBoxFocusTest, TheClickThatBringsTheFocusSelectsTheRowUnderIt) {
    WindowTestDriver driver;
    marlListBox box;
    for (const wchar_t* name : {L"Daily", L"Weekly", L"Monthly"})
        box.addItem(name, L"", 0);
    ButtonAndListFrame frame(&box);
    ASSERT_EQ(frame.showFrame(), 1);
    driver.pump();
    frame.setFocusTo(&frame.m_button);
    driver.pump();
    ASSERT_FALSE(box.hasFocus());
    GridScreen screen(600, 600);
    box.paint(&screen.drawable(), box.getBounds());
    ASSERT_FALSE(box.getRowRects().empty());
    const marlRect second = box.getRowRects()[1];
    driver.clickAt(&frame, second.getX() + 10, second.getY() + second.getHeight() / 2);
    EXPECT_TRUE(box.hasFocus());
    EXPECT_EQ(box.getSelectedIndex(), 1);
}

} // namespace
