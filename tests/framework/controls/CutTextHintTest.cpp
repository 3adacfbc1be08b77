// Texts that a form shows and cannot be typed into: a label, a field that is not enabled, a button
// grid's title, a button's caption. One too long for its box is cut short with "…", never at the
// box's edge, and the pointer over it shows it whole; one that fits is drawn as it is, with no hint.
#include "ControlFixtures.h"
#include "DrawingContext.h"
#include "marlButton.h"
#include "marlButtonGrid.h"
#include "marlLabel.h"
#include "marlTextField.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace {

const wchar_t* const kLongName = L"Maximiliana Alexandrovna Konstantinopoulou-Vasilakopoulos";

struct Parts {
    marlLabel label;
    marlTextField field;
    marlButtonGrid buttons;
};

struct CutCase {
    const char* name;
    marlComponent* (*make)(Parts& parts, const marlString& text);
};

const CutCase kCases[] = {
    {"right-aligned label",
     [](Parts& p, const marlString& text) -> marlComponent* {
         p.label.setText(text);
         return &p.label;
     }},
    {"framed label",
     [](Parts& p, const marlString& text) -> marlComponent* {
         p.label.setText(text);
         p.label.setAlignment(AlignLeft);
         p.label.setFrameShown(1);
         return &p.label;
     }},
    {"field not enabled",
     [](Parts& p, const marlString& text) -> marlComponent* {
         p.field.setText(text);
         p.field.setEnabled(0);
         return &p.field;
     }},
    {"centred field not enabled",
     [](Parts& p, const marlString& text) -> marlComponent* {
         p.field.setText(text);
         p.field.setEnabled(0);
         p.field.setAlignment(AlignCentre);
         return &p.field;
     }},
    {"button grid title",
     [](Parts& p, const marlString& text) -> marlComponent* {
         p.buttons.setTitle(text);
         // A caption that fits its small button: only the title may need cutting.
         p.buttons.addButton(L"Mug", L"1", L"", marlColor(230, 230, 230), marlColor(0, 0, 0));
         return &p.buttons;
     }},
};

class CutTextHintTest : public ::testing::TestWithParam<std::tuple<size_t, bool>> {
protected:
    void TearDown() override { platform::DrawingContext::setClippedLineListener(nullptr); }
};

TEST_P(CutTextHintTest, ALongTextIsCutShortWithAnEllipsisAndShowsWholeUnderThePointer) {
    const CutCase& form = kCases[std::get<0>(GetParam())];
    const bool long_ = std::get<1>(GetParam());
    SCOPED_TRACE(form.name);
    const marlString text = long_ ? marlString(kLongName) : marlString(L"Ann Smith");
    WindowTestDriver driver;
    Parts parts;
    FormFrame frame;
    marlComponent* shown = form.make(parts, text);
    marlTextField other;
    frame.onCreated = [&](FormFrame& f) { stackControls(f.getContentPanel(), {shown, &other}, 60); };
    ASSERT_EQ(frame.showFrame(), 1);
    std::vector<std::string> cut;
    platform::DrawingContext::setClippedLineListener(
        [&cut](const std::string& line, int, int) { cut.push_back(line); });
    const std::vector<std::string> drawn = driver.drawnTexts(&frame);
    platform::DrawingContext::setClippedLineListener(nullptr);
    EXPECT_TRUE(cut.empty()) << cut.front();
    bool ellipsis = false;
    bool whole = false;
    for (const std::string& line : drawn) {
        ellipsis = ellipsis || line.find("\u2026") != std::string::npos;
        whole = whole || line.find(text.toUtf8()) != std::string::npos;
    }
    EXPECT_EQ(ellipsis, long_);
    EXPECT_EQ(whole, !long_);

    // Over the text: the tooltip is the whole text; on the next part it goes.
    int x = 0;
    int y = 0;
    WindowTestDriver::centreOf(shown, x, y);
    if (shown == &parts.buttons)
        y = shown->getY() + 5; // the title's row
    driver.moveTo(&frame, x, y);
    EXPECT_EQ(frame.getTooltip().isShowing(), long_);
    if (long_) {
        EXPECT_EQ(frame.getTooltipText().str(), kLongName);
    }
    driver.moveTo(&other);
    EXPECT_FALSE(frame.getTooltip().isShowing());
}

INSTANTIATE_TEST_SUITE_P(Parts, CutTextHintTest,
                         ::testing::Combine(::testing::Range<size_t>(0, std::size(kCases)),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             std::string name = kCases[std::get<0>(info.param)].name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name + (std::get<1>(info.param) ? "_long" : "_short");
                         });

// A caption that neither fits its button nor wraps into the rows the button has: a button's and a
// button grid key's end in "…", and the pointer over the button shows the caption whole.
TEST(ButtonCaptionTest, ACaptionTooLongForItsButtonEndsShortAndShowsWholeUnderThePointer) {
    const marlString caption =
        marlString(kLongName) + L" of the Northwestern Wholesale Distributors, Building Twelve";
    WindowTestDriver driver;
    marlButton button;
    button.setText(caption);
    marlButtonGrid keys;
    keys.addButton(caption, L"1", L"", marlColor(230, 230, 230), marlColor(0, 0, 0));
    marlTextField other;
    FormFrame frame;
    frame.onCreated = [&](FormFrame& f) { stackControls(f.getContentPanel(), {&button, &keys, &other}, 40); };
    ASSERT_EQ(frame.showFrame(), 1);
    std::vector<std::string> cut;
    platform::DrawingContext::setClippedLineListener(
        [&cut](const std::string& line, int, int) { cut.push_back(line); });
    const std::vector<std::string> drawn = driver.drawnTexts(&frame);
    platform::DrawingContext::setClippedLineListener(nullptr);
    EXPECT_TRUE(cut.empty()) << cut.front();
    int shortened = 0;
    for (const std::string& line : drawn)
        shortened += line.starts_with("Maxim") && line.ends_with("\u2026");
    EXPECT_EQ(shortened, 2);
    // Over the button, then over the key where it is drawn.
    const marlRect& key = keys.getButton(0)->hitRect;
    for (const auto& [x, y] :
         {std::pair{button.getX() + button.getWidth() / 2, button.getY() + 10},
          std::pair{key.getX() + key.getWidth() / 2, key.getY() + key.getHeight() / 2}}) {
        driver.moveTo(&frame, x, y);
        ASSERT_TRUE(frame.getTooltip().isShowing()) << x << "," << y;
        EXPECT_EQ(frame.getTooltipText().str(), caption.str());
        driver.moveTo(&other);
        EXPECT_FALSE(frame.getTooltip().isShowing());
    }
}

} // namespace
