// Registers the window layer with the foundation: the main frame's window for the application
// object, and the message boxes that the layers below ask for. Done by the first dialog or
// frame; the program's entry may call it earlier.
#pragma once

void installWindowLayer();
