/*
 * Copies the names of Pango's default font map into plain strings.
 */
#include "FontFamilies.h"

#include <glib.h>
#include <pango/pangocairo.h>

namespace platform {

std::vector<std::string> listFontFamilies() {
    std::vector<std::string> names;
    PangoFontMap* map = pango_cairo_font_map_get_default();
    if (!map)
        return names;
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_font_map_list_families(map, &families, &count);
    for (int i = 0; i < count; ++i)
        if (const char* name = pango_font_family_get_name(families[i]))
            names.emplace_back(name);
    // The caller owns only the array; the family objects belong to the font map and are not
    // released.
    g_free(families);
    return names;
}

} // namespace platform
