#pragma once

#include "platform/GraphicsContext.h"

#include <string>
#include <vector>

namespace platform {

// A context that logs every drawing call as a line of text, for tests that check what is drawn and in
// which order. It keeps the state a real context keeps (compositing, shadow, layers) but draws into
// nothing visible.
class RecordingGraphicsContext : public GraphicsContext {
public:
    RecordingGraphicsContext() = default;
    static Ref<RecordingGraphicsContext> context() { return make<RecordingGraphicsContext>(); }

    const std::vector<std::string>& log() const { return entries; }
    void clearLog() { entries.clear(); }
    // Lets callers mark places in the log ("begin layer 2").
    void note(const std::string& text) { entries.push_back("note " + text); }

    void saveGraphicsState() override;
    void restoreGraphicsState() override;
    void concatenate(const AffineTransform& transform) override;
    void clipToRect(const Rect& rect) override;
    void clipToPath(const BezierPath& path, WindingRule rule) override;
    using GraphicsContext::clipToPath;
    void fillRect(const Rect& rect, const Color& color) override;
    void fillPath(const BezierPath& path, const Color& color) override;
    void strokePath(const BezierPath& path, const Color& color) override;
    void fillPathWithGradient(const BezierPath& path, const GradientPaint& paint) override;
    void drawImage(const Image& image, const Rect& dest, const Rect& source, CompositingOperation op,
                   double fraction) override;
    void drawBitmapImageRep(const BitmapImageRep& bitmap, const Rect& dest, double fraction) override;
    void setCompositingOperation(CompositingOperation op) override;
    void setImageInterpolation(ImageInterpolation quality) override;
    void setShouldAntialias(bool antialias) override;
    void setShadow(const Shadow* shadow) override;
    void beginTransparencyLayer(double alpha) override;
    void endTransparencyLayer() override;

private:
    std::vector<std::string> entries;
};

} // namespace platform
