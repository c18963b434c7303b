#pragma once

// For platform .cpp files only: the Cairo side of GraphicsContext.

#include "platform/GraphicsContext.h"
#include "platform/Shadow.h"

#include <cairo.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// The Cairo context a GraphicsContext draws with; never null.
cairo_t* cairoContextOf(GraphicsContext& context);

// Runs draw with the context's shadow: once onto a scratch surface whose blurred coverage is painted
// as the shadow, then onto the target. Without a shadow it only draws onto the target. draw must
// build and paint its own source and path, since it runs on two Cairo contexts.
void drawWithContextEffects(GraphicsContext& context, const std::function<void(cairo_t*)>& draw);

// The Cairo surface and the state Cairo does not keep for us.
struct GraphicsContext::Backend {
    struct State {
        CompositingOperation op = CompositingOperation::sourceOver;
        ImageInterpolation interpolation = ImageInterpolation::defaultQuality;
        bool antialias = true;
        Ref<Shadow> shadow;
        // Set for the state a transparency layer pushed.
        bool layer = false;
        double layerAlpha = 1;
    };

    // Takes over one reference to each; both may be attached later.
    Backend(cairo_surface_t* surface, cairo_t* cr);
    // Takes over surface and makes the Cairo context for it.
    void attach(cairo_surface_t* surface);
    virtual ~Backend();
    // Called by flushGraphics() after Cairo's own flush.
    virtual void flush() {}

    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    // Device space from base space (points): the device scale, and for EPS the bounding box origin.
    cairo_matrix_t base;
    State state;
    std::vector<State> saved;
    // Set by any drawing that needs transparency: a colour, gradient or image not known to be opaque,
    // a shadow, a transparency layer or a compositing other than painting over (TranslucencyProbe).
    bool drewTranslucently = false;
};

// A vector surface (PDF, EPS) that writes its document into bytes, or into an open file.
struct StreamBackend : GraphicsContext::Backend {
    StreamBackend() : Backend(nullptr, nullptr) {}
    ~StreamBackend() override;
    static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length);
    // Ends the page: Cairo writes and compresses its streams here.
    void showPage();
    // Finishes the surface and closes the file; false with a reason when anything failed.
    bool finish(std::string* reason);

    std::vector<unsigned char> bytes;
    std::FILE* file = nullptr;
    std::string path;
    bool writeFailed = false;
    bool finished = false;
};

// Notes on context that a drawing needed transparency; for drawing code that sets its own sources.
void noteTranslucentDrawing(GraphicsContext& context);

// Cairo's vector surfaces note the box of every drawing on a page by joining it into a region, and each
// join costs as much as the region has boxes: a page of many separate graphics takes quadratic time
// (over 2 s for 10,000 rectangles apart). A first fill over the whole device rectangle that paints
// nothing, two equal rectangles under the even-odd rule, keeps that region one box. The rectangles reach
// well past the page, where the hairline a viewer may still draw along their edges is cut off.
void markWholeDeviceRect(cairo_t* cr, double width, double height);

// Opens path for a StreamBackend; false with a reason when it cannot be created.
bool openStreamFile(StreamBackend& backend, const std::string& path, std::string* reason);

} // namespace platform
