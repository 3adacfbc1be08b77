#pragma once

// Hands the shell the start-up steps of every library above it, once, as the program's start
// does; the whole-program tests call it too.
void installEveryLibrary();
