// Entry point of the program: the salon edition, or the one "--edition NAME" names, started on the
// settings of this installation.
#include "ProgramLibraries.h"
#include "ShellStartup.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    installEveryLibrary();
    return runToviPos(std::vector<std::string>(argv + 1, argv + argc));
}
