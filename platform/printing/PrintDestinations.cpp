/*
 * Asks CUPS about its queues and turns the answers into a page in device pixels. Functions that
 * query the server open a connection of their own for the length of the call. describeDestination
 * starts from Letter and replaces what the queue tells: the resolution first, because the pixel
 * size depends on it, then the media, which mediaDefault fetches, mediaSize parses and isRollMedia
 * classifies. Media sizes stay in hundredths of a millimetre until that last conversion.
 */
#include "PrintDestinations.h"

#include "CupsConnection.h"

#include <cups/cups.h>

#include <cstdlib>
#include <cstring>

namespace platform::printing {

namespace {

// The queue's "media-default" as the server holds it; "" when it does not say.
std::string mediaDefault(http_t* http, const cups_dest_t* dest) {
    // The text belongs to dest's options and is not freed here. Without it there is no queue
    // address to ask, and the caller falls back on the library's default size.
    const char* uri = cupsGetOption("printer-uri-supported", dest->num_options, dest->options);
    if (!uri)
        return std::string();
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "media-default");
    std::string media;
    // cupsDoRequest frees the request whether or not it succeeds; only the response is left to
    // delete.
    if (ipp_t* response = cupsDoRequest(http, request, "/")) {
        // The queue's own setting comes first; the driver's default may follow it.
        if (ipp_attribute_t* attr = ippFindAttribute(response, "media-default", IPP_TAG_ZERO))
            if (const char* text = ippGetString(attr, 0, nullptr))
                media = text;
        ippDelete(response);
    }
    return media;
}

} // namespace

bool mediaSize(const std::string& media, int& width, int& length) {
    // Cleared first, so that a name the parsing below rejects leaves 0 in both.
    width = length = 0;
    if (const pwg_media_t* known = pwgMediaForPWG(media.c_str())) {
        width = known->width;
        length = known->length;
        return width > 0 && length > 0;
    }
    // The dimensions are the last part of a self-describing name: "80x297mm", "3.15x11in".
    const size_t part = media.rfind('_');
    const std::string size = part == std::string::npos ? media : media.substr(part + 1);
    // Hundredths of a millimetre per unit: an inch is 25.4 mm, so "3.15x11in" becomes 8001 by
    // 27940.
    double perUnit = 0;
    if (size.size() > 2 && size.compare(size.size() - 2, 2, "mm") == 0)
        perUnit = 100.0;
    else if (size.size() > 2 && size.compare(size.size() - 2, 2, "in") == 0)
        perUnit = 2540.0;
    const size_t cross = size.find('x');
    if (perUnit == 0 || cross == std::string::npos || cross == 0)
        return false;
    char* end = nullptr;
    const std::string w = size.substr(0, cross);
    // Leaves out the two letters of the unit: in "80x297mm" the cross is at 2, and 8 - 2 - 2 - 1 =
    // 3 characters give "297".
    const std::string l = size.substr(cross + 1, size.size() - 2 - cross - 1);
    const double wide = std::strtod(w.c_str(), &end);
    // The number must use up its whole text. An empty length needs its own test, because strtod
    // would stop at its start, which is also its end, and pass the comparison below.
    if (end != w.c_str() + w.size() || l.empty())
        return false;
    const double tall = std::strtod(l.c_str(), &end);
    // Written as !(wide > 0) the test also turns away NaN, and the upper limits keep the casts
    // below within the range of int.
    if (end != l.c_str() + l.size() || !(wide > 0) || !(tall > 0) || wide * perUnit > 1e7 ||
        tall * perUnit > 1e8)
        return false;
    width = static_cast<int>(wide * perUnit + 0.5);
    length = static_cast<int>(tall * perUnit + 0.5);
    return width > 0 && length > 0;
}

std::string mediaName(int width, int length) {
    if (width <= 0 || length <= 0)
        return std::string();
    // A custom size's name lives in a buffer of the library's: copied at once.
    const pwg_media_t* media = pwgMediaForSize(width, length);
    return media && media->pwg ? std::string(media->pwg) : std::string();
}

bool isRollMedia(const std::string& media, int width, int length) {
    // 80 x 297 mm is a roll: 8000 is within 11200 and 29700 is more than 16000. A4 is too wide at
    // 21000. The width test comes first, which also keeps 2 * width from overflowing.
    return media.compare(0, 5, "roll_") == 0 || (width > 0 && width <= 11200 && length > 2 * width);
}

PageFormat letterPage() {
    return PageFormat{};
}

bool isPdfPath(const std::string& name) {
    // The name must be longer than the ending, so ".pdf" alone does not count, while "a.PDF" does.
    return name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".pdf") == 0;
}

std::vector<std::string> listDestinations() {
    std::vector<std::string> names;
    CupsConnection http;
    // An unreachable server gives the same empty list as a server without queues.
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
    // An attribute the server does not report is no obstacle; only an explicit answer makes the
    // queue unready.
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
    // Reset before anything can fail, so that the caller has a usable Letter page even when the
    // result is false.
    format = letterPage();
    CupsConnection http;
    if (!http.open())
        return false;
    cups_dest_t* dest = cupsGetNamedDest(http.get(), name.c_str(), nullptr);
    if (!dest)
        return false;
    const char* model = cupsGetOption("printer-make-and-model", dest->num_options, dest->options);
    format.raw = model && strcmp(model, "Local Raw Printer") == 0;
    // Without this information the page stays Letter at 300 dpi, and the result is still true
    // because the queue exists.
    if (cups_dinfo_t* info = cupsCopyDestInfo(http.get(), dest)) {
        if (ipp_attribute_t* resolution = cupsFindDestDefault(http.get(), dest, info, "printer-resolution")) {
            ipp_res_t units = IPP_RES_PER_INCH;
            int yres = 0;
            int xres = ippGetResolution(resolution, 0, &yres, &units);
            // Dots per centimetre to dots per inch, in whole numbers: 118 becomes 299.
            if (units == IPP_RES_PER_CM)
                xres = xres * 254 / 100;
            if (xres > 0)
                format.dpi = xres;
        }
        // The library's own answer leaves out a custom size set on the queue; the attribute has it.
        std::string media = mediaDefault(http.get(), dest);
        int width = 0, length = 0;
        cups_size_t size{};
        // The library is asked only when the attribute names no usable size. Its media name is
        // taken along with the size, because isRollMedia looks at both.
        if (!mediaSize(media, width, length) && cupsGetDestMediaDefault(http.get(), dest, info, 0, &size) &&
            size.width > 0 && size.length > 0) {
            media = size.media;
            width = size.width;
            length = size.length;
        }
        if (width > 0 && length > 0) {
            // Hundredths of a millimetre to device pixels.
            format.width = static_cast<int>(static_cast<long long>(width) * format.dpi / 2540);
            // The product is taken in 64 bits because a long custom length times the resolution
            // can exceed an int. At 203 dpi, 29700 becomes 2373 pixels.
            format.height = static_cast<int>(static_cast<long long>(length) * format.dpi / 2540);
            format.roll = isRollMedia(media, width, length);
            format.mediaWidth = width;
            format.mediaLength = length;
        } else {
            // Letter at the queue's own resolution: 203 dpi gives 1725 by 2233. mediaWidth and
            // mediaLength stay 0 to show that the size is not the queue's.
            format.width = 2550 * format.dpi / 300;
            format.height = 3300 * format.dpi / 300;
        }
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
    return true;
}

} // namespace platform::printing
