/*
 * Draws an EPS picture through a cairo PostScript surface into bytes held by a stream backend, and
 * completes those bytes on close. Both create functions check the bounds and share makeContext;
 * the one for files also keeps a path. Closing ends the page, finishes the stream, rewrites the
 * bounding box comments and only then writes the file, if there is one. The closed flag lets the
 * destructor call close again without effect.
 */
#include "platform/EpsDocumentContext.h"

#include "platform/ErrorInfo.h"
#include "platform/GraphicsContextInternal.h"

#include <cairo-ps.h>

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

// Replaces the rest of the first line that starts with key.
void replaceCommentLine(std::vector<unsigned char>& bytes, std::string_view key, const std::string& rest) {
    // Without a match the bytes stay as they are.
    auto at = std::search(bytes.begin(), bytes.end(), key.begin(), key.end());
    if (at == bytes.end())
        return;
    auto from = at + static_cast<std::ptrdiff_t>(key.size());
    // The newline itself is kept, so the following comment stays on its own line.
    auto to = std::find(from, bytes.end(), '\n');
    // Kept as a number because erase invalidates the iterators from this position on.
    std::size_t offset = static_cast<std::size_t>(from - bytes.begin());
    bytes.erase(from, to);
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(offset), rest.begin(), rest.end());
}

Ref<EpsDocumentContext> makeContext(std::unique_ptr<StreamBackend> backend, const Rect& bounds) {
    // Cairo keeps the backend's raw address for its write calls, so the backend must outlive the
    // surface. Moving the unique_ptr into the context below does not change that address.
    cairo_surface_t* surface = cairo_ps_surface_create_for_stream(StreamBackend::write, backend.get(),
                                                                  bounds.size.width, bounds.size.height);
    // Cairo wants this set before anything is drawn on the page.
    cairo_ps_surface_set_eps(surface, 1);
    backend->attach(surface);
    return Ref<EpsDocumentContext>::adopt(new EpsDocumentContext(std::move(backend), bounds));
}

} // namespace

EpsDocumentContext::EpsDocumentContext(std::unique_ptr<Backend> backend, const Rect& bounds)
    : GraphicsContext(std::move(backend), 1, DrawingTarget::exportFile), pictureBounds(bounds) {
    // The caller draws in its own coordinates; the picture starts at the bounds' origin.
    cairo_matrix_init_translate(&this->backend().base, -bounds.origin.x, -bounds.origin.y);
    // With bounds starting at (10, 20), a point the caller draws at (15, 50) lands at (5, 30) on
    // the page.
    cairo_set_matrix(this->backend().cr, &this->backend().base);
}

// An error here reaches nobody, so a caller who must know whether the file was written calls close
// first.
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
    // Created now so that an unwritable place is reported before anything is drawn.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        setError(error,
                 ErrorInfo::platform(PlatformErrorCode::fileWrite, "The EPS picture cannot be written.",
                                     "The file \"" + path + "\" cannot be created: " + std::strerror(errno)));
        return nullptr;
    }
    // The file stays behind empty, with any earlier content gone, until close opens the path again
    // and writes the picture.
    std::fclose(file);
    Ref<EpsDocumentContext> context = makeContext(std::make_unique<StreamBackend>(), bounds);
    // A path that is not empty is what makes close write a file; createForData leaves it empty.
    context->filePath = path;
    return context;
}

Ref<EpsDocumentContext> EpsDocumentContext::createForData(const Rect& bounds, Ref<const ErrorInfo>* error) {
    if (!usableBounds(bounds)) {
        setError(error, ErrorInfo::platform(PlatformErrorCode::invalidArgument,
                                            "The EPS picture cannot be written.", "Its bounds are empty."));
        return nullptr;
    }
    return makeContext(std::make_unique<StreamBackend>(), bounds);
}

void EpsDocumentContext::markWholePicture() {
    if (!closed)
        markWholeDeviceRect(backend().cr, pictureBounds.size.width, pictureBounds.size.height);
}

bool EpsDocumentContext::usableBounds(const Rect& r) {
    // Zero, negative and NaN sizes all fail the comparisons with 0.
    return r.size.width > 0 && r.size.height > 0 && isFinite(r);
}

const std::vector<unsigned char>& EpsDocumentContext::data() const {
    // The cast relies on the backend being a StreamBackend, as makeContext provides; code calling
    // the constructor directly must pass one too. Until close has run, the bytes are not a
    // finished picture.
    return static_cast<StreamBackend&>(backend()).bytes;
}

bool EpsDocumentContext::close(Ref<const ErrorInfo>* error) {
    if (closed)
        return true;
    // Set before the work, so a failed close is not tried again; a later call just answers true,
    // and only the first result tells of a failure.
    closed = true;
    auto& stream = static_cast<StreamBackend&>(backend());
    stream.showPage();
    std::string reason;
    bool ok = stream.finish(&reason);
    if (ok) {
        // Cairo boxes only the ink; placing the picture needs the box of its bounds.
        int wide = static_cast<int>(std::ceil(pictureBounds.size.width));
        int high = static_cast<int>(std::ceil(pictureBounds.size.height));
        // Sizes are rounded up so that the box never cuts the picture: 100.2 by 50 gives "0 0 101
        // 50".
        replaceCommentLine(stream.bytes, "%%BoundingBox:", fmt::format(" 0 0 {} {}", wide, high));
        replaceCommentLine(stream.bytes, "%%PageBoundingBox:", fmt::format(" 0 0 {} {}", wide, high));
    }
    if (ok && !filePath.empty()) {
        std::FILE* file = std::fopen(filePath.c_str(), "wb");
        ok = file && std::fwrite(stream.bytes.data(), 1, stream.bytes.size(), file) == stream.bytes.size();
        // fclose stands before ok so that the file is closed even after a short write. Its own
        // result counts too, since buffered bytes may fail to reach the disk only then.
        ok = file && std::fclose(file) == 0 && ok;
        if (!ok)
            reason = "The file \"" + filePath + "\" could not be written.";
    }
    if (!ok)
        return setError(error, ErrorInfo::platform(PlatformErrorCode::fileWrite,
                                                   "The EPS picture cannot be written.", reason));
    return true;
}

} // namespace platform
