#include "ShellStartupSteps.h"

#include <vector>

namespace {

std::vector<std::function<void()>>& startupSteps() {
    static std::vector<std::function<void()>> steps;
    return steps;
}

std::vector<std::function<void()>>& loginSteps() {
    static std::vector<std::function<void()>> steps;
    return steps;
}

void runAll(const std::vector<std::function<void()>>& steps) {
    // A step may add another; index so the added one runs too, and run a copy, since adding may
    // move the vector's storage under the running step.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::function<void()> step = steps[i];
        step();
    }
}

} // namespace

void addStartupStep(std::function<void()> step) {
    if (step)
        startupSteps().push_back(std::move(step));
}

void addLoginStep(std::function<void()> step) {
    if (step)
        loginSteps().push_back(std::move(step));
}

void runStartupSteps() {
    runAll(startupSteps());
}

void runLoginSteps() {
    runAll(loginSteps());
}
