#pragma once

// Hands the shell the start-up steps of every feature library, once, as the program's start
// does; the whole-program tests call it too.
void installEveryLibrary();
