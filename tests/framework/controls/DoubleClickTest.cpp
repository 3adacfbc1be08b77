// What one double click (press, release, double click, release) raises, control by control.
#include "ControlTestSupport.h"
#include "marlButton.h"

#include <functional>
#include <memory>

namespace {

struct DoubleClickCase {
    const char* name;
    // Builds the control, wires it to the recorder and answers it.
    std::function<marlComponent*(EventRecorder&)> make;
    size_t actions;
};

class DoubleClickTest : public ::testing::TestWithParam<DoubleClickCase> {};

std::vector<std::unique_ptr<marlComponent>>& keep() {
    static std::vector<std::unique_ptr<marlComponent>> components;
    return components;
}

marlComponent* button(EventRecorder& heard, int singlePress) {
    auto made = std::make_unique<marlButton>();
    made->setText(L"1");
    made->setSinglePress(singlePress);
    made->setActionHandler(&heard);
    keep().push_back(std::move(made));
    return keep().back().get();
}

TEST_P(DoubleClickTest, RaisesWhatTheControlCountsForTwoClicks) {
    WindowTestDriver driver;
    EventRecorder heard;
    marlComponent* control = GetParam().make(heard);
    {
        CellFrame cells;
        ASSERT_TRUE(cells.show({{control, 300, 40}}));
        driver.doubleClick(control);
        EXPECT_EQ(heard.actions.size(), GetParam().actions);
    }
    keep().clear();
}

INSTANTIATE_TEST_SUITE_P(
    Controls, DoubleClickTest,
    ::testing::Values(
        // A keypad counts a double tap on "1" as "11".
        DoubleClickCase{"PlainButton", [](EventRecorder& heard) { return button(heard, 0); }, 2},
        DoubleClickCase{"SinglePressButton", [](EventRecorder& heard) { return button(heard, 1); }, 1}),
    [](const ::testing::TestParamInfo<DoubleClickCase>& info) { return std::string(info.param.name); });

} // namespace
