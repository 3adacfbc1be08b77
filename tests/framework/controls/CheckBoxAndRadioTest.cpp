#include "ChoiceFixtures.h"
#include "marlCheckBox.h"

namespace {

TEST(CheckBoxTest, Builds) {
    marlCheckBox box;
    EXPECT_EQ(box.isChecked(), 0);
}

} // namespace
