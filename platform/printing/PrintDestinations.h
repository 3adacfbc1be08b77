// The CUPS destinations of this machine: their names, whether they take jobs, and the page each
// one prints on. The server is the one libcups names (CUPS_SERVER, client.conf, the local socket).
#pragma once

#include <string>
#include <vector>

namespace platform::printing {

// A page in device pixels.
struct PageFormat {
    int width = 2550;
    int height = 3300;
    int dpi = 300;
    // The queue has no driver: it hands the job's bytes to the printer as they are.
    bool raw = false;
};

// Letter at 300 dpi: what a destination without its own media and resolution prints on.
PageFormat letterPage();

// Each destination once, in the order CUPS gives them.
std::vector<std::string> listDestinations();

// False with the reason when the destination is missing, rejects jobs or is stopped.
bool checkDestinationReady(const std::string& name, std::string& error);

// The destination's default media and resolution; Letter at 300 dpi for what it does not say.
// A queue without a driver is told by its make and model ("Local Raw Printer"). False when the
// destination is missing.
bool describeDestination(const std::string& name, PageFormat& format);

// A printer name that means "write this PDF file".
bool isPdfPath(const std::string& name);

} // namespace platform::printing
