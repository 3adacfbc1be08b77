#include <gtest/gtest.h>

#include <optional>

#include "ShellSlots.h"
#include "ShellStartupSteps.h"

namespace {

int g_stepsRun = 0;
int g_adderFinished = 0;

void openFirst(marlComponent&) {}
void openSecond(marlComponent&) {}

} // namespace

// A login step that adds enough steps to move the list's storage must finish on its own captures,
// and every step it added runs in the same pass.
TEST(ShellStartupStepsTest, StepThatAddsStepsFinishesAndTheAddedOnesRun) {
    constexpr int added = 100;
    int* finished = &g_adderFinished;
    addLoginStep([finished] {
        static bool once = false;
        if (!once) {
            once = true;
            for (int i = 0; i < added; ++i)
                addLoginStep([] { ++g_stepsRun; });
        }
        ++*finished;
    });
    runLoginSteps();
    EXPECT_EQ(g_adderFinished, 1);
    EXPECT_EQ(g_stepsRun, added);
}

TEST(ShellSlotTest, EmptySlotAnswersNotRegisteredAndASetOneRuns) {
    ShellSlot<std::function<int(int)>> doubler;
    ShellSlot<std::function<void(int&)>> bump;
    int value = 1;
    EXPECT_FALSE(doubler.isSet());
    EXPECT_EQ(doubler.call(4), std::nullopt);
    EXPECT_FALSE(bump.call(value));

    doubler.set([](int x) { return 2 * x; });
    bump.set([](int& x) { ++x; });
    EXPECT_EQ(doubler.call(4), std::optional<int>(8));
    EXPECT_TRUE(bump.call(value));
    EXPECT_EQ(value, 2);

    doubler.clear();
    EXPECT_EQ(doubler.call(4), std::nullopt);
}

TEST(ShellSlotTest, AdminScreensRegisterReplaceAndRemove) {
    registerAdminScreen(L"SlotTestScreen", &openFirst);
    registerAdminScreen(L"SlotTestScreen", &openSecond);
    const AdminScreenOpener* open = findAdminScreen(L"SlotTestScreen");
    ASSERT_NE(open, nullptr);
    using Opener = void (*)(marlComponent&);
    ASSERT_NE(open->target<Opener>(), nullptr);
    EXPECT_EQ(*open->target<Opener>(), &openSecond);
    registerAdminScreen(L"SlotTestScreen", nullptr);
    EXPECT_EQ(findAdminScreen(L"SlotTestScreen"), nullptr);
}

// A set of callables counts as registered when any member is, as each is offered on its own.
TEST(ShellSlotTest, SetOfCallablesIsSetByAnyMember) {
    GasFuelSalesHooks hooks;
    EXPECT_FALSE(ShellSlot<GasFuelSalesHooks>{}.isSet());
    hooks.openList = [](marlComponent&, const marlString&, const marlString&) {};
    ShellSlot<GasFuelSalesHooks> gas;
    gas.set(hooks);
    EXPECT_TRUE(gas.isSet());
}
