// The steps that libraries above the shell hand it before the run: the shell links none of them.
#pragma once
#include <functional>

// Runs once the installation's settings exist, before the main frame is built, in the order
// added. A library adds its step from the program's entry, before runToviPos.
void addStartupStep(std::function<void()> step);
// Runs after every successful login, after the shell's own login work, in the order added.
void addLoginStep(std::function<void()> step);

void runStartupSteps();
void runLoginSteps();
