/*
 * Turns each overridden drawing or state call into one line of text and then passes the same
 * arguments to the GraphicsContext version, which keeps the state. The line is appended before the
 * base call, so the entries stand in the order in which the calls arrived. Numbers go through the
 * g format, which drops trailing zeros and keeps six significant digits; tests that compare lines
 * depend on this exact wording.
 */
#include "platform/RecordingGraphicsContext.h"

#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GradientPaint.h"
#include "platform/Image.h"
#include "platform/Shadow.h"

#include <fmt/format.h>

namespace platform {

namespace {

// Gives for example "rgba(1, 0, 0.5, 1)". A colour that has no RGBA components to offer is logged
// by the name of its colour space.
std::string describeForRecording(const Color& color) {
    double rgba[4];
    if (color.getRGBA(rgba))
        return fmt::format("rgba({:g}, {:g}, {:g}, {:g})", rgba[0], rgba[1], rgba[2], rgba[3]);
    return color.colorSpaceName();
}

// Summarises the path instead of listing its points, so two different paths with the same number
// of elements and the same bounds give the same text.
std::string describeForRecording(const BezierPath& path) {
    return fmt::format("path of {} elements in {}", path.elementCount(), stringFromRect(path.bounds()));
}

const char* ruleName(WindingRule rule) {
    return rule == WindingRule::evenOdd ? "even-odd" : "non-zero";
}

} // namespace

// Logged on every call, whether or not a matching restore follows; this class does not check the
// balance.
void RecordingGraphicsContext::saveGraphicsState() {
    entries.push_back("save");
    GraphicsContext::saveGraphicsState();
}

void RecordingGraphicsContext::restoreGraphicsState() {
    entries.push_back("restore");
    GraphicsContext::restoreGraphicsState();
}

// Writes the six matrix values with the translation last, so the identity reads "concat [1 0 0 1 0
// 0]". It logs the transform passed in, not the accumulated one.
void RecordingGraphicsContext::concatenate(const AffineTransform& transform) {
    const AffineTransformStruct& m = transform.transformStruct();
    entries.push_back(
        fmt::format("concat [{:g} {:g} {:g} {:g} {:g} {:g}]", m.m11, m.m12, m.m21, m.m22, m.tX, m.tY));
    GraphicsContext::concatenate(transform);
}

void RecordingGraphicsContext::clipToRect(const Rect& rect) {
    entries.push_back("clip rect " + stringFromRect(rect));
    GraphicsContext::clipToRect(rect);
}

// The rule logged is the argument given here, whereas fillPath takes it from the path itself.
void RecordingGraphicsContext::clipToPath(const BezierPath& path, WindingRule rule) {
    entries.push_back(fmt::format("clip {} {}", ruleName(rule), describeForRecording(path)));
    GraphicsContext::clipToPath(path, rule);
}

void RecordingGraphicsContext::fillRect(const Rect& rect, const Color& color) {
    entries.push_back(fmt::format("fill rect {} {}", stringFromRect(rect), describeForRecording(color)));
    GraphicsContext::fillRect(rect, color);
}

void RecordingGraphicsContext::fillPath(const BezierPath& path, const Color& color) {
    entries.push_back(
        fmt::format("fill {} {} {}", ruleName(path.windingRule()), describeForRecording(path), describeForRecording(color)));
    GraphicsContext::fillPath(path, color);
}

// Of the path's stroke settings, the line width alone goes into the log.
void RecordingGraphicsContext::strokePath(const BezierPath& path, const Color& color) {
    entries.push_back(
        fmt::format("stroke {} width {:g} {}", describeForRecording(path), path.lineWidth(), describeForRecording(color)));
    GraphicsContext::strokePath(path, color);
}

// Any kind other than linear reads as radial. The number of stops is the number of colours; the
// colours and their places are not logged.
void RecordingGraphicsContext::fillPathWithGradient(const BezierPath& path, const GradientPaint& paint) {
    entries.push_back(fmt::format("gradient {} {} {} stops",
                                  paint.kind == GradientPaint::Kind::linear ? "linear" : "radial",
                                  describeForRecording(path), paint.colors.size()));
    GraphicsContext::fillPathWithGradient(path, paint);
}

// The operation is logged as its enum number, so renumbering CompositingOperation changes the
// expected lines. The size is the image's own, while dest and source are the rectangles of this
// call.
void RecordingGraphicsContext::drawImage(const Image& image, const Rect& dest, const Rect& source,
                                         CompositingOperation op, double fraction) {
    entries.push_back(fmt::format("image {} in {} from {} op {} fraction {:g}", stringFromSize(image.size()),
                                  stringFromRect(dest), stringFromRect(source), static_cast<int>(op),
                                  fraction));
    GraphicsContext::drawImage(image, dest, source, op, fraction);
}

// Logs the size in pixels, which may differ from the size of dest.
void RecordingGraphicsContext::drawBitmapImageRep(const BitmapImageRep& bitmap, const Rect& dest,
                                                  double fraction) {
    entries.push_back(fmt::format("bitmap {}x{} in {} fraction {:g}", bitmap.pixelsWide(),
                                  bitmap.pixelsHigh(), stringFromRect(dest), fraction));
    GraphicsContext::drawBitmapImageRep(bitmap, dest, fraction);
}

// Logged even when the operation is the one already set, so the log shows calls rather than
// changes of state.
void RecordingGraphicsContext::setCompositingOperation(CompositingOperation op) {
    entries.push_back(fmt::format("compositing {}", static_cast<int>(op)));
    GraphicsContext::setCompositingOperation(op);
}

void RecordingGraphicsContext::setImageInterpolation(ImageInterpolation quality) {
    entries.push_back(fmt::format("interpolation {}", static_cast<int>(quality)));
    GraphicsContext::setImageInterpolation(quality);
}

void RecordingGraphicsContext::setShouldAntialias(bool antialias) {
    entries.push_back(antialias ? "antialias on" : "antialias off");
    GraphicsContext::setShouldAntialias(antialias);
}

// Null means no shadow and has to be tested before anything is read from it. A shadow without a
// colour is logged as "default"; the pointer goes on to the base class as given.
void RecordingGraphicsContext::setShadow(const Shadow* shadow) {
    if (!shadow)
        entries.push_back("shadow none");
    else
        entries.push_back(fmt::format("shadow offset {} blur {:g} {}", stringFromSize(shadow->offset()),
                                      shadow->blurRadius(),
                                      shadow->color() ? describeForRecording(*shadow->color()) : std::string("default")));
    GraphicsContext::setShadow(shadow);
}

// Calls made inside the layer follow as ordinary lines up to "end layer"; the lines carry no
// nesting depth.
void RecordingGraphicsContext::beginTransparencyLayer(double alpha) {
    entries.push_back(fmt::format("begin layer alpha {:g}", alpha));
    GraphicsContext::beginTransparencyLayer(alpha);
}

void RecordingGraphicsContext::endTransparencyLayer() {
    entries.push_back("end layer");
    GraphicsContext::endTransparencyLayer();
}

} // namespace platform
