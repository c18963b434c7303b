#include "platform/EpsDocumentContext.h"

#include "platform/ErrorInfo.h"
#include "platform/GraphicsContextInternal.h"

#include <cairo-ps.h>

#include <cmath>

namespace platform {

namespace {

bool usableBounds(const Rect& r) {
    return r.size.width > 0 && r.size.height > 0 && std::isfinite(r.origin.x) && std::isfinite(r.origin.y) &&
           std::isfinite(r.size.width) && std::isfinite(r.size.height);
}

Ref<EpsDocumentContext> makeContext(std::unique_ptr<StreamBackend> backend, const Rect& bounds) {
    cairo_surface_t* surface = cairo_ps_surface_create_for_stream(StreamBackend::write, backend.get(),
                                                                  bounds.size.width, bounds.size.height);
    cairo_ps_surface_set_eps(surface, 1);
    backend->attach(surface);
    return Ref<EpsDocumentContext>::adopt(new EpsDocumentContext(std::move(backend), bounds));
}

} // namespace

EpsDocumentContext::EpsDocumentContext(std::unique_ptr<Backend> backend, const Rect& bounds)
    : GraphicsContext(std::move(backend), 1, DrawingTarget::exportFile), pictureBounds(bounds) {
    // The caller draws in its own coordinates; the picture starts at the bounds' origin.
    cairo_matrix_init_translate(&this->backend().base, -bounds.origin.x, -bounds.origin.y);
    cairo_set_matrix(this->backend().cr, &this->backend().base);
}

EpsDocumentContext::~EpsDocumentContext() {
    close();
}

Ref<EpsDocumentContext> EpsDocumentContext::createForFile(const std::string& path, const Rect& bounds,
                                                          Ref<const ErrorInfo>* error) {
    if (!usableBounds(bounds)) {
        setError(error, ErrorInfo::platform(PlatformErrorCode::invalidArgument,
                                            "The EPS picture cannot be written.", "Its bounds are empty."));
        return nullptr;
    }
    auto backend = std::make_unique<StreamBackend>();
    std::string reason;
    if (!openStreamFile(*backend, path, &reason)) {
        setError(error, ErrorInfo::platform(PlatformErrorCode::fileWrite,
                                            "The EPS picture cannot be written.", reason));
        return nullptr;
    }
    return makeContext(std::move(backend), bounds);
}

Ref<EpsDocumentContext> EpsDocumentContext::createForData(const Rect& bounds, Ref<const ErrorInfo>* error) {
    if (!usableBounds(bounds)) {
        setError(error, ErrorInfo::platform(PlatformErrorCode::invalidArgument,
                                            "The EPS picture cannot be written.", "Its bounds are empty."));
        return nullptr;
    }
    return makeContext(std::make_unique<StreamBackend>(), bounds);
}

const std::vector<unsigned char>& EpsDocumentContext::data() const {
    return static_cast<StreamBackend&>(backend()).bytes;
}

bool EpsDocumentContext::close(Ref<const ErrorInfo>* error) {
    if (closed)
        return true;
    closed = true;
    cairo_show_page(backend().cr);
    std::string reason;
    if (!static_cast<StreamBackend&>(backend()).finish(&reason))
        return setError(error, ErrorInfo::platform(PlatformErrorCode::fileWrite,
                                                   "The EPS picture cannot be written.", reason));
    return true;
}

} // namespace platform
