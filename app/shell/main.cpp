// Entry point of the program: the salon edition, started on the settings of this installation.
#include "ShellStartup.h"

int main() {
    return runToviPos();
}
