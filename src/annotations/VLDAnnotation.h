#pragma once

#include "model/VLDGraphicAnnotation.h"

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <vector>

class VLDAnnoContainer;
class VLDColorModification;
class VLDShadow;
namespace platform {
class AttributedString;
class GraphicsContext;
class TextStorage;
} // namespace platform

// The text a path graphic carries along its path, as far as its drawing, its shadow and its bounds go:
// the text, whether and how it is shown, its own shadow, and the runs it is laid out in. Each run is a
// text storage with one layout manager and one annotation container placed and turned in the drawing.
// Main thread only.
class VLDAnnotation : public VLDGraphicAnnotation {
public:
    // Show codes.
    static constexpr std::int32_t kShowHide = 0;
    static constexpr std::int32_t kShowShow = 1;
    // Only the text's shadow is drawn.
    static constexpr std::int32_t kShowShadowOnly = 2;

    // Layout formats, as stored.
    enum Format : std::int32_t {
        // One box at the anchor, turned by its own angle.
        kFormatBox = 0,
        // One box at the anchor, turned with the path there.
        kFormatAlong = 1,
        // One letter per run along the path: forwards, backwards, each turned over, backwards turned over.
        kFormatContour = 2,
        kFormatMirror = 3,
        kFormatFlipped = 4,
        kFormatReverse = 5,
        // One box centred on the anchor, the full width of its text.
        kFormatDimension = 6,
    };
    // The width of a new annotation's box, in points.
    static constexpr double kDefaultAnnotateWidth = 100;

    VLDAnnotation();
    ~VLDAnnotation() override;

    // The factory settings: no text, hidden, a box 100 wide.
    void loadNullProperties();

    const platform::Ref<const platform::AttributedString>& annotateText() const { return text; }
    // A new text drops the runs laid out for the old one.
    void setAnnotateText(platform::Ref<const platform::AttributedString> value);
    std::int32_t annotationShow() const { return show; }
    void setAnnotationShow(std::int32_t value) { show = value; }
    // Neither setter checks its value nor lays the text out again: callers rebuild.
    std::int32_t annotationFormat() const { return format; }
    void setAnnotationFormat(std::int32_t value) { format = value; }
    // The width the box formats wrap their text in.
    double annotateWidth() const { return width; }
    void setAnnotateWidth(double value) { width = value; }
    // Whether the text is one box at a fixed angle.
    bool boxStyleFormat() const { return format == kFormatBox || format == kFormatDimension; }
    platform::Ref<const VLDShadow> annotationShadow() const override;
    void setAnnotationShadow(platform::Ref<const VLDShadow> value) override;
    bool shadowPaletteInspectingAnnotation() const override { return inspecting; }
    void setShadowPaletteInspectingAnnotation(bool value) override { inspecting = value; }
    bool annotationInUse() const override;

    // A run's storage: a copy of string with one layout manager holding one container.
    static platform::Ref<platform::TextStorage>
    textStorageWithAttributedString(const platform::AttributedString& string);
    // The runs the text is laid out in, in text order.
    const std::vector<platform::Ref<platform::TextStorage>>& textStores() const { return stores; }
    // Lays the whole text out as one run whose container lies at rect turned by degrees about its origin.
    void layOutOneBox(const platform::Rect& rect, double degrees);

    // Draws the runs: first each run's vector shadow (when the shadow is on, a vector shadow and the
    // colour modification does not draw outlines), then, unless only the shadow is shown, each run's
    // text at its place and angle. The context's transform and the runs' text are as before afterwards.
    void displayTextStores(platform::GraphicsContext& context, const VLDColorModification& colorModification,
                           bool toImage) const;
    // The runs' turned rects, with the vector shadow's reach; the zero rect without runs.
    platform::Rect annotationBounds() const;

private:
    static VLDAnnoContainer* containerOf(const platform::TextStorage& storage);
    bool drawsVectorShadow(const VLDColorModification& colorModification) const;

    platform::Ref<const platform::AttributedString> text;
    std::int32_t show = kShowShow;
    std::int32_t format = kFormatBox;
    double width = kDefaultAnnotateWidth;
    platform::Ref<const VLDShadow> shadow;
    bool inspecting = false;
    std::vector<platform::Ref<platform::TextStorage>> stores;
};
