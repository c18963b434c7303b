#pragma once

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <memory>
#include <vector>

namespace platform {

class BitmapImageRep;
class Color;
struct GradientPaint;
class Image;
class Shadow;

// How drawn pixels combine with what is already there. The values are the stored integer codes.
enum class CompositingOperation {
    clear = 0,
    copy = 1,
    sourceOver = 2,
    sourceIn = 3,
    sourceOut = 4,
    sourceAtop = 5,
    destinationOver = 6,
    destinationIn = 7,
    destinationOut = 8,
    destinationAtop = 9,
    exclusiveOr = 10,
    plusDarker = 11,
    plusLighter = 13,
    multiply = 14,
    screen = 15,
    overlay = 16,
    darken = 17,
    lighten = 18,
    colorDodge = 19,
    colorBurn = 20,
    softLight = 21,
    hardLight = 22,
    difference = 23,
    exclusion = 24,
    hue = 25,
    saturation = 26,
    color = 27,
    luminosity = 28,
};

enum class ImageInterpolation { defaultQuality = 0, none = 1, low = 2, high = 3, medium = 4 };

// What the drawing is for; screen-only decorations (checkerboards, minimum line widths) ask this.
enum class DrawingTarget { screen, print, exportFile, offscreen };

// A drawing context over a Cairo surface: an image buffer, a bitmap, a PDF or EPS document.
// Coordinates are flipped: the origin is the top left and y grows downward. One user unit is one
// point; the device scale maps points to device pixels.
//
// The drawing calls are virtual so that a recording context can log them for tests.
class GraphicsContext : public Object {
public:
    // Draws into caller-owned pixels in Cairo's native 32-bit premultiplied ARGB layout. The buffer
    // must outlive the context. scale is device pixels per point. Null for unusable sizes.
    static Ref<GraphicsContext> contextForImageBuffer(unsigned char* pixels, int pixelsWide, int pixelsHigh,
                                                      int bytesPerRow, double scale);
    // Draws into a bitmap; the pixels reach the bitmap on flushGraphics() and when the context goes
    // away. The device scale is the bitmap's pixels per point. Null when the bitmap has no pixels.
    static Ref<GraphicsContext> contextWithBitmapImageRep(const Ref<BitmapImageRep>& bitmap);

    ~GraphicsContext() override;

    bool isFlipped() const { return true; }
    DrawingTarget target() const { return drawingTarget; }
    void setTarget(DrawingTarget t) { drawingTarget = t; }
    bool isDrawingToScreen() const { return drawingTarget == DrawingTarget::screen; }
    double deviceScale() const { return scale; }

    // State: transform, clip, compositing, antialiasing, interpolation and shadow.
    virtual void saveGraphicsState();
    // An unmatched restore is ignored.
    virtual void restoreGraphicsState();
    virtual void concatenate(const AffineTransform& transform);
    // User space to base space (points, origin top left).
    virtual AffineTransform currentTransform() const;

    virtual void clipToRect(const Rect& rect);
    // Intersects the clip with the path under the path's own winding rule.
    virtual void clipToPath(const BezierPath& path);
    virtual void clipToPath(const BezierPath& path, WindingRule rule);
    // The clip's bounds in user space.
    virtual Rect clipBoundingBox() const;

    virtual void fillRect(const Rect& rect, const Color& color);
    // Fills under the path's winding rule. A pattern colour tiles its image.
    virtual void fillPath(const BezierPath& path, const Color& color);
    // Strokes with the path's width, caps, joins, miter limit and dash.
    virtual void strokePath(const BezierPath& path, const Color& color);
    // The gradient drawer: fills the path with a stop list (colours and locations 0…1 in parallel).
    // Linear: location 0 at one side of the path's bounds and 1 at the opposite side, along the angle
    // (degrees, measured from +x toward +y). Radial: location 0 at the bounds' centre moved by
    // relativeCenter (fractions of half the width and height), 1 on the circle through the farthest
    // corner; with a focus (an offset from that centre in fractions of the circle's radius, inside it)
    // location 0 is at the focus and each location's circle lies between focus and rim in proportion.
    // Lists that are empty or differ in length draw nothing.
    virtual void drawLinearGradient(const BezierPath& path, const std::vector<Ref<const Color>>& colors,
                                    const std::vector<double>& locations, double angleDegrees);
    virtual void drawRadialGradient(const BezierPath& path, const std::vector<Ref<const Color>>& colors,
                                    const std::vector<double>& locations, Point relativeCenter,
                                    Point focus = {});
    // Fills the path with a gradient placed in user space; lists that are empty or differ in length, and
    // a placement squeezed flat, draw nothing.
    virtual void fillPathWithGradient(const BezierPath& path, const GradientPaint& paint);
    // Draws the source part of the image (all of it when source is empty) into dest, upright,
    // at opacity fraction.
    virtual void drawImage(const Image& image, const Rect& dest, const Rect& source = Rect{},
                           CompositingOperation op = CompositingOperation::sourceOver, double fraction = 1);
    virtual void drawBitmapImageRep(const BitmapImageRep& bitmap, const Rect& dest, double fraction = 1);

    virtual void setCompositingOperation(CompositingOperation op);
    CompositingOperation compositingOperation() const;
    virtual void setImageInterpolation(ImageInterpolation quality);
    ImageInterpolation imageInterpolation() const;
    virtual void setShouldAntialias(bool antialias);
    bool shouldAntialias() const;
    // Every later drawing casts this shadow until the state is restored; null removes it.
    virtual void setShadow(const Shadow* shadow);
    const Shadow* shadow() const;

    // Drawing between begin and end is composited as one group, with the shadow and alpha applied
    // to the group as a whole. Unbalanced ends are ignored.
    virtual void beginTransparencyLayer(double alpha = 1);
    virtual void endTransparencyLayer();

    // The pixels drawn so far under rect (user space, rounded out to whole device pixels and kept to
    // the surface), as an 8-bit premultiplied RGBA bitmap whose size is the rect's in points. Null for
    // contexts without pixels (PDF, EPS) or a rect outside the surface.
    Ref<BitmapImageRep> bitmapImageRepOfRect(const Rect& rect);

    // Finishes pending drawing into the target (the bitmap of contextWithBitmapImageRep).
    virtual void flushGraphics();

    struct Backend;

protected:
    // A context that draws into nothing visible (a one-pixel surface); for recording contexts.
    GraphicsContext();
    explicit GraphicsContext(std::unique_ptr<Backend> backend, double scale, DrawingTarget target);
    Backend& backend() const { return *impl; }
    // Forgets all state and drawing-in-progress: a fresh Cairo context on the same surface, for a new
    // document page.
    void resetGraphicsState();

private:
    friend struct GraphicsContextAccess;
    void drawBitmapPart(const BitmapImageRep& bitmap, Size imageSize, const Rect& dest, const Rect& source,
                        CompositingOperation op, double fraction);
    std::unique_ptr<Backend> impl;
    double scale = 1;
    DrawingTarget drawingTarget = DrawingTarget::offscreen;
};

} // namespace platform
