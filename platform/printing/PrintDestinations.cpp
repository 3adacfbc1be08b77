#include "PrintDestinations.h"

#include "CupsConnection.h"

#include <cups/cups.h>

#include <cstring>

namespace platform::printing {

PageFormat letterPage() {
    return PageFormat{};
}

bool isPdfPath(const std::string& name) {
    return name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".pdf") == 0;
}

std::vector<std::string> listDestinations() {
    std::vector<std::string> names;
    CupsConnection http;
    if (!http.open())
        return names;
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(http.get(), &dests);
    for (int i = 0; i < count; ++i) {
        // An instance ("name/instance") is the same queue; list the queue once.
        if (dests[i].instance)
            continue;
        const std::string name = dests[i].name;
        bool known = false;
        for (const std::string& other : names)
            known = known || other == name;
        if (!known)
            names.push_back(name);
    }
    cupsFreeDests(count, dests);
    return names;
}

bool checkDestinationReady(const std::string& name, std::string& error) {
    CupsConnection http;
    if (!http.open()) {
        error = "The print server cannot be reached.";
        return false;
    }
    cups_dest_t* dest = cupsGetNamedDest(http.get(), name.c_str(), nullptr);
    if (!dest) {
        error = "The printer \"" + name + "\" does not exist.";
        return false;
    }
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    bool ok = true;
    if (accepting && strcmp(accepting, "true") != 0) {
        error = "The printer \"" + name + "\" is not accepting jobs.";
        ok = false;
    } else if (state && atoi(state) == IPP_PSTATE_STOPPED) {
        error = "The printer \"" + name + "\" is stopped.";
        ok = false;
    }
    cupsFreeDests(1, dest);
    return ok;
}

bool describeDestination(const std::string& name, PageFormat& format) {
    format = letterPage();
    CupsConnection http;
    if (!http.open())
        return false;
    cups_dest_t* dest = cupsGetNamedDest(http.get(), name.c_str(), nullptr);
    if (!dest)
        return false;
    const char* model = cupsGetOption("printer-make-and-model", dest->num_options, dest->options);
    format.raw = model && strcmp(model, "Local Raw Printer") == 0;
    if (cups_dinfo_t* info = cupsCopyDestInfo(http.get(), dest)) {
        if (ipp_attribute_t* resolution = cupsFindDestDefault(http.get(), dest, info, "printer-resolution")) {
            ipp_res_t units = IPP_RES_PER_INCH;
            int yres = 0;
            int xres = ippGetResolution(resolution, 0, &yres, &units);
            if (units == IPP_RES_PER_CM)
                xres = xres * 254 / 100;
            if (xres > 0)
                format.dpi = xres;
        }
        cups_size_t size{};
        if (cupsGetDestMediaDefault(http.get(), dest, info, 0, &size) && size.width > 0 && size.length > 0) {
            // Hundredths of a millimetre to device pixels.
            format.width = static_cast<int>(static_cast<long long>(size.width) * format.dpi / 2540);
            format.height = static_cast<int>(static_cast<long long>(size.length) * format.dpi / 2540);
        } else {
            format.width = 2550 * format.dpi / 300;
            format.height = 3300 * format.dpi / 300;
        }
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
    return true;
}

} // namespace platform::printing
