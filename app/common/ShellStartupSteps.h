// The steps that the feature libraries hand the shell before the run: the shell's start-up names
// none of them.
#pragma once
#include <functional>

// Runs once the installation's settings exist, before the main frame is built, in the order
// added. A library adds its step from the program's entry, before runToviPos.
void addStartupStep(std::function<void()> step);
// Runs after every successful login, after the shell's own login work, in the order added.
void addLoginStep(std::function<void()> step);

void runStartupSteps();
void runLoginSteps();
