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
    // The default media is a roll (receipt paper): a page may be as long as what it holds.
    bool roll = false;
    // The queue's default media in hundredths of a millimetre; 0 when the queue does not say.
    int mediaWidth = 0;
    int mediaLength = 0;
};

// Letter at 300 dpi: what a destination without its own media and resolution prints on.
PageFormat letterPage();

// Each destination once, in the order CUPS gives them.
std::vector<std::string> listDestinations();

// False with the reason when the destination is missing, rejects jobs or is stopped.
bool checkDestinationReady(const std::string& name, std::string& error);

// The destination's default media (its "media-default" attribute, which holds what the queue was
// set to, custom sizes included) and resolution; Letter at 300 dpi for what it does not say.
// A queue without a driver is told by its make and model ("Local Raw Printer"). False when the
// destination is missing.
bool describeDestination(const std::string& name, PageFormat& format);

// A media name (a PWG self-describing name such as "iso_a4_210x297mm" or "custom_80x297mm")
// in hundredths of a millimetre; false when it names no size.
bool mediaSize(const std::string& media, int& width, int& length);

// The PWG name of a page in hundredths of a millimetre, as a job asks for it: the standard size's
// own name ("iso_a4_210x297mm") within half a millimetre, else a custom one
// ("custom_80x350.12mm_80x350.12mm"); "" for no size.
std::string mediaName(int width, int length);

// Receipt paper: no wider than the widest receipt roll (112 mm) and more than twice as long as
// wide, or a name of the "roll" class.
bool isRollMedia(const std::string& media, int width, int length);

// A printer name that means "write this PDF file".
bool isPdfPath(const std::string& name);

} // namespace platform::printing
