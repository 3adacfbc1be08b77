// RAII owners of the C library objects behind the surface; used only inside platform/surface.
#pragma once

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib-object.h>
#include <memory>
#include <pango/pango.h>

namespace platform {

// A unique_ptr deleter whose release function is a template argument, so it carries no state and
// fits C functions of differing signatures. Each handle gives up exactly one reference or
// allocation when it is destroyed or reset. Put only owned pointers in one: a borrowed pointer,
// such as the pixbuf that a loader lends out, would be released once too often.
template <typename T, auto Release> struct ReleaseWith {
    void operator()(T* handle) const {
        // unique_ptr itself skips null; the test covers a direct call of the functor.
        if (handle)
            Release(handle);
    }
};

using CairoSurfaceHandle =
    std::unique_ptr<cairo_surface_t, ReleaseWith<cairo_surface_t, cairo_surface_destroy>>;
using CairoHandle = std::unique_ptr<cairo_t, ReleaseWith<cairo_t, cairo_destroy>>;
using CairoFontOptionsHandle =
    std::unique_ptr<cairo_font_options_t, ReleaseWith<cairo_font_options_t, cairo_font_options_destroy>>;
using PangoLayoutHandle = std::unique_ptr<PangoLayout, ReleaseWith<PangoLayout, g_object_unref>>;
using PangoFontHandle = std::unique_ptr<PangoFont, ReleaseWith<PangoFont, g_object_unref>>;
using PangoFontDescriptionHandle =
    std::unique_ptr<PangoFontDescription, ReleaseWith<PangoFontDescription, pango_font_description_free>>;
using PangoAttrListHandle = std::unique_ptr<PangoAttrList, ReleaseWith<PangoAttrList, pango_attr_list_unref>>;
using PixbufHandle = std::unique_ptr<GdkPixbuf, ReleaseWith<GdkPixbuf, g_object_unref>>;
using PixbufLoaderHandle = std::unique_ptr<GdkPixbufLoader, ReleaseWith<GdkPixbufLoader, g_object_unref>>;
using GErrorHandle = std::unique_ptr<GError, ReleaseWith<GError, g_error_free>>;

} // namespace platform
