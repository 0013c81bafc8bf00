/*
 * Draws an SVG text into a cairo image in memory and streams it out as PNG, through library
 * functions looked up at run time. WritePng first gets the table of functions, which loads the
 * library on first use, then parses the SVG, sizes and whitens a surface, renders onto it and
 * hands the encoder a callback that writes to the stream. Failures become exceptions, except a
 * closed pipe, which returns normally with errno set. Without DAYLIT_HAVE_RSVG the same two
 * functions exist, but only to say that PNG cannot be written.
 */
#include "PngImage.h"

#include <stdexcept>

#ifdef DAYLIT_HAVE_RSVG
#include <cairo.h>
#include <dlfcn.h>
#include <librsvg/rsvg.h>

#include <cerrno>
#include <cmath>
#include <memory>
#include <system_error>
#endif

namespace daylit {

#ifdef DAYLIT_HAVE_RSVG

namespace {

// librsvg and the cairo and GLib it brings are loaded only when a PNG is asked for: linked in,
// they would be relocated at every start of the command, which costs more than the rest of a
// one-date run.
class TRsvgLibrary {
  public:
    // The first call loads the library and the later ones reuse it. If the constructor throws, the
    // static stays unmade, and the next call tries again.
    static const TRsvgLibrary& Get() {
        static const TRsvgLibrary library;
        return library;
    }

    // decltype takes only the type from the headers: naming a function here does not make the
    // program link against it. Each pointer needs its own Bind call in the constructor, or it
    // stays null.
    decltype(&rsvg_handle_new_from_data) NewFromData = nullptr;
    decltype(&rsvg_handle_get_intrinsic_size_in_pixels) IntrinsicSize = nullptr;
    decltype(&rsvg_handle_render_document) RenderDocument = nullptr;
    decltype(&g_object_unref) ObjectUnref = nullptr;
    decltype(&g_clear_error) ClearError = nullptr;
    decltype(&cairo_image_surface_create) SurfaceCreate = nullptr;
    decltype(&cairo_surface_destroy) SurfaceDestroy = nullptr;
    decltype(&cairo_surface_flush) SurfaceFlush = nullptr;
    decltype(&cairo_surface_write_to_png_stream) WriteToPngStream = nullptr;
    decltype(&cairo_create) Create = nullptr;
    decltype(&cairo_destroy) Destroy = nullptr;
    decltype(&cairo_set_source_rgb) SetSourceRgb = nullptr;
    decltype(&cairo_paint) Paint = nullptr;

  private:
    static constexpr const char* LibraryName = "librsvg-2.so.2";

    TRsvgLibrary() {
        // The library stays loaded for the rest of the run; its symbols are looked up through it,
        // which also finds those of the cairo and GLib it depends on.
        void* handle = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            // dlerror forgets its message once read, so it is called once and the result kept.
            const char* reason = dlerror();
            throw std::runtime_error(
                std::string("cannot load ") + LibraryName +
                ", which draws PNG pictures: " + (reason ? reason : "unknown error") +
                "; expected Debian's librsvg2-2 package, or --format svg");
        }
        Bind(handle, NewFromData, "rsvg_handle_new_from_data");
        Bind(handle, IntrinsicSize, "rsvg_handle_get_intrinsic_size_in_pixels");
        Bind(handle, RenderDocument, "rsvg_handle_render_document");
        Bind(handle, ObjectUnref, "g_object_unref");
        Bind(handle, ClearError, "g_clear_error");
        Bind(handle, SurfaceCreate, "cairo_image_surface_create");
        Bind(handle, SurfaceDestroy, "cairo_surface_destroy");
        Bind(handle, SurfaceFlush, "cairo_surface_flush");
        Bind(handle, WriteToPngStream, "cairo_surface_write_to_png_stream");
        Bind(handle, Create, "cairo_create");
        Bind(handle, Destroy, "cairo_destroy");
        Bind(handle, SetSourceRgb, "cairo_set_source_rgb");
        Bind(handle, Paint, "cairo_paint");
    }

    template <typename Function>
    static void Bind(void* handle, Function& function, const char* name) {
        // The pointer's declared type is all that gives the symbol its signature, so the name
        // passed must be that of the function the field was declared from.
        function = reinterpret_cast<Function>(dlsym(handle, name));
        if (!function) {
            throw std::runtime_error(std::string(LibraryName) + " has no " + name +
                                     "; expected librsvg 2.52 or later, or --format svg");
        }
    }
};

// Where cairo writes the picture, and why the first write that failed did: cairo reports only
// that it failed.
struct TPngOutput {
    std::ostream& Out;
    int Error = 0;
};

cairo_status_t WriteToStream(void* closure, const unsigned char* data, unsigned int length) {
    auto& output = *static_cast<TPngOutput*>(closure);
    // Cleared first, so that a code left by some earlier call is not taken for the reason of this
    // write's failure.
    errno = 0;
    output.Out.write(reinterpret_cast<const char*>(data), length);
    if (!output.Out) {
        output.Error = errno;
        // The error status makes cairo give up and report failure to WritePng, which finds the
        // reason in output.
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

// Speaks for the build, not the machine: the library may still be missing at run time, and then
// WritePng throws.
bool PngAvailable() {
    return true;
}

void WritePng(const std::string& svg, std::ostream& out) {
    const TRsvgLibrary& rsvg = TRsvgLibrary::Get();
    // The deleters call through the loaded pointers too. They may hold a reference to the table
    // because it is a static that outlives them.
    const auto release = [&rsvg](void* object) { rsvg.ObjectUnref(object); };
    const auto destroySurface = [&rsvg](cairo_surface_t* surface) { rsvg.SurfaceDestroy(surface); };
    const auto destroyContext = [&rsvg](cairo_t* context) { rsvg.Destroy(context); };

    // GLib wants the error null before a call that may set it. ClearError frees it and makes it
    // null again.
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, decltype(release)> handle(
        rsvg.NewFromData(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error), release);
    if (!handle) {
        // The message belongs to the error, so it is copied before ClearError frees it.
        const std::string reason = error ? error->message : "unknown error";
        rsvg.ClearError(&error);
        throw std::runtime_error("cannot read the chart as SVG: " + reason);
    }
    gdouble width = 0;
    gdouble height = 0;
    if (!rsvg.IntrinsicSize(handle.get(), &width, &height)) {
        throw std::runtime_error("the chart has no size in pixels");
    }
    // Rounded up so that a fraction of a pixel is not cut off: a width of 640.2 gives 641 pixels.
    // Cairo returns a surface in an error state rather than null, so a failure here shows in a
    // later step.
    std::unique_ptr<cairo_surface_t, decltype(destroySurface)> surface(
        rsvg.SurfaceCreate(CAIRO_FORMAT_RGB24, static_cast<int>(std::ceil(width)),
                           static_cast<int>(std::ceil(height))),
        destroySurface);
    std::unique_ptr<cairo_t, decltype(destroyContext)> context(rsvg.Create(surface.get()),
                                                               destroyContext);
    // A new surface is all zeros, which in RGB24 is black, and the format keeps no transparency:
    // the white has to be painted before the chart.
    rsvg.SetSourceRgb(context.get(), 1, 1, 1);
    rsvg.Paint(context.get());
    // Keeps the unrounded size, so the chart is not stretched to the whole pixels of the surface.
    const RsvgRectangle viewport{0, 0, width, height};
    if (!rsvg.RenderDocument(handle.get(), context.get(), &viewport, &error)) {
        const std::string reason = error ? error->message : "unknown error";
        rsvg.ClearError(&error);
        throw std::runtime_error("cannot draw the chart: " + reason);
    }
    // Completes any pending drawing before the pixels are read.
    rsvg.SurfaceFlush(surface.get());
    TPngOutput output{out};
    if (rsvg.WriteToPngStream(surface.get(), WriteToStream, &output) != CAIRO_STATUS_SUCCESS) {
        // Tested on the code the callback saved, since library calls after the failed write may
        // have changed errno.
        if (output.Error == EPIPE) {
            // A reader that has gone is the caller's to tell, as with every other format.
            errno = EPIPE;
            return;
        }
        // Error is zero when cairo failed without a failed write, or when the stream failed
        // without setting errno; neither has a system message to show.
        throw std::runtime_error("cannot write the output: " +
                                 (output.Error != 0
                                      ? std::generic_category().message(output.Error)
                                      : std::string("the PNG picture could not be made")));
    }
}

#else

bool PngAvailable() {
    return false;
}

// Throws before anything reaches the stream.
void WritePng(const std::string& /*svg*/, std::ostream& /*out*/) {
    throw std::runtime_error("this build cannot write PNG");
}

#endif

} // namespace daylit
