/*
 * Sets up a graphics context on a cairo recording surface, which keeps drawing operations instead
 * of painting pixels, and reads back the translucency flag that its backend carries. The answer
 * covers only what was drawn before the call.
 */
#include "platform/TranslucencyProbe.h"

#include "platform/EpsDocumentContext.h"
#include "platform/GraphicsContextInternal.h"

namespace platform {

namespace {

// A recording surface of the picture's size, so that clips and culling behave as in the picture.
std::unique_ptr<GraphicsContext::Backend> recordingBackend(const Rect& bounds) {
    const cairo_rectangle_t extents{0, 0, bounds.size.width, bounds.size.height};
    cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
    return std::make_unique<GraphicsContext::Backend>(surface, cairo_create(surface));
}

} // namespace

TranslucencyProbe::TranslucencyProbe(const Rect& bounds)
    : GraphicsContext(recordingBackend(bounds), 1, DrawingTarget::exportFile) {
    // Brings the origin of bounds to the surface's 0,0, where the recording extents start: with an
    // origin of (100, 50), the point (110, 70) lands at (10, 20).
    cairo_matrix_init_translate(&backend().base, -bounds.origin.x, -bounds.origin.y);
    cairo_set_matrix(backend().cr, &backend().base);
}

Ref<TranslucencyProbe> TranslucencyProbe::probeForBounds(const Rect& bounds) {
    if (!EpsDocumentContext::usableBounds(bounds))
        return nullptr;
    return Ref<TranslucencyProbe>::adopt(new TranslucencyProbe(bounds));
}

bool TranslucencyProbe::drewTranslucently() const {
    return backend().drewTranslucently;
}

} // namespace platform
