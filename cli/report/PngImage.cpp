#include "PngImage.h"

#include <stdexcept>

#ifdef DAYLIT_HAVE_RSVG
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>
#endif

namespace daylit {

#ifdef DAYLIT_HAVE_RSVG

namespace {

struct TGObjectRelease {
    void operator()(void* object) const { g_object_unref(object); }
};
struct TSurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct TContextRelease {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};

cairo_status_t WriteToStream(void* closure, const unsigned char* data, unsigned int length) {
    auto& out = *static_cast<std::ostream*>(closure);
    out.write(reinterpret_cast<const char*>(data), length);
    return out ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

} // namespace

bool PngAvailable() {
    return true;
}

void WritePng(const std::string& svg, std::ostream& out) {
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, TGObjectRelease> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
    if (!handle) {
        const std::string reason = error ? error->message : "unknown error";
        g_clear_error(&error);
        throw std::runtime_error("cannot read the chart as SVG: " + reason);
    }
    gdouble width = 0;
    gdouble height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height)) {
        throw std::runtime_error("the chart has no size in pixels");
    }
    std::unique_ptr<cairo_surface_t, TSurfaceRelease> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(std::ceil(width)),
                                   static_cast<int>(std::ceil(height))));
    std::unique_ptr<cairo_t, TContextRelease> context(cairo_create(surface.get()));
    cairo_set_source_rgb(context.get(), 1, 1, 1);
    cairo_paint(context.get());
    const RsvgRectangle viewport{0, 0, width, height};
    if (!rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error)) {
        const std::string reason = error ? error->message : "unknown error";
        g_clear_error(&error);
        throw std::runtime_error("cannot draw the chart: " + reason);
    }
    cairo_surface_flush(surface.get());
    if (cairo_surface_write_to_png_stream(surface.get(), WriteToStream, &out) !=
        CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write the PNG picture");
    }
}

#else

bool PngAvailable() {
    return false;
}

void WritePng(const std::string& /*svg*/, std::ostream& /*out*/) {
    throw std::runtime_error("this build cannot write PNG");
}

#endif

} // namespace daylit
