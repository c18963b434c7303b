#pragma once

#include "attributes/VLDAlongArrowShape.h"
#include "attributes/VLDArrowShape.h"
#include "attributes/VLDAttributeValue.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/StoredRepairs.h"

#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class VLDColorModification;
template <typename Owner> struct VLDStoredField;
class VLDTransMorphMethod;
namespace platform {
class GraphicsContext;
}

// The built-in arrow forms. Pairs of a filled and an open form share their outline.
enum VLDArrowForm : std::int32_t {
    kArrowFormSolid = 0,
    kArrowFormOpen = 1,
    kArrowFormSolidCurved = 2,
    kArrowFormOpenCurved = 3,
    kArrowFormPie = 4,
    kArrowFormOpenPie = 5,
    kArrowFormLine = 6,
    kArrowFormBar = 7,
    kArrowFormUpLine = 8,
    kArrowFormDownLine = 9,
    kArrowFormDot = 10,
    kArrowFormOpenDot = 11,
    kArrowFormOrigin = 12,
    kArrowFormBullsEye = 13,
    kArrowFormSlash = 14,
    kArrowFormBackSlash = 15,
    kArrowFormX = 16,
    kArrowFormSwept = 17,
    kArrowFormOpenSwept = 18,
    kArrowFormDiode = 19,
    kArrowFormOpenDiode = 20,
    kArrowFormSweptDiode = 21,
    kArrowFormOpenSweptDiode = 22,
    kArrowFormFeather = 23,
    kArrowFormBox = 24,
    kArrowFormOpenBox = 25,
    kArrowFormDatum = 26,
    kArrowFormOpenDatum = 27,
    kArrowFormIntegral = 28,
};
inline constexpr std::int32_t kArrowFormCount = 29;

// How an arrowhead meets the path end: the tip moved out by the offset, or the tip at the end and the
// stroke shortened under the arrowhead.
inline constexpr std::int32_t kReferenceArrowOffset = 88734;
inline constexpr std::int32_t kReferenceArrowRelief = 88735;

// Where an arrowhead sits, passed to the outline operations; the form head is the form's own outline,
// never a custom shape.
inline constexpr std::int32_t kArrowPositionFormHead = 4432;
inline constexpr std::int32_t kArrowPositionStart = 4433;
inline constexpr std::int32_t kArrowPositionEnd = 4434;
inline constexpr std::int32_t kArrowPositionVertex = 4436;

// What a path graphic offers for arrowheads to be turned into graphics of its class: made empty, given
// the factory attributes, an outline and a style.
template <typename Graphic>
concept VLDArrowPathGraphic = requires(Graphic& graphic, platform::Ref<platform::BezierPath> path,
                                       platform::Ref<const VLDGraphicStyle> style) {
    { platform::make<Graphic>() } -> std::convertible_to<platform::Ref<Graphic>>;
    graphic.loadNullProperties();
    graphic.setBezPath(path);
    graphic.setGraphicStyle(style);
};

// The arrowhead value of a stroked path: arrowheads at the start, the end and every inner vertex, one of
// the built-in forms with its size, pitch and offset, the colours of the path or a style of its own, how
// the stroke meets the arrowhead, and custom shapes that replace the form at the start, the end or along
// the path. VLDMutableArrow is the twin that changes.
class VLDArrow : public VLDAttributeValue {
public:
    static constexpr std::string_view kClassName = "VLDArrow";

    // The factory arrow: solid form, no arrowheads, size 8, pitch 160°, path colours at a quarter of the
    // path's width, relief, no custom shapes, the default arrow style.
    VLDArrow();
    static const platform::Ref<const VLDArrow>& sharedDefaultDefault();
    // The style of every arrow without one of its own: a black 0.25-point line over a pale blue fill.
    static const platform::Ref<const VLDGraphicStyle>& defaultArrowGraphicStyle();
    // The keys present read onto the factory values; a dictionary is kept as the cache.
    static platform::Ref<const VLDArrow> withImmutablePropertyList(const platform::PlistValue& list);
    // A new immutable arrow with the values of arrow (mutable or not) and its cached list. Shapes and a
    // style held by the twin as working copies are frozen, so the new value can never change.
    static platform::Ref<const VLDArrow> withArrow(const VLDArrow& arrow);

    std::int32_t referenceArrow() const { return fields.reference; }
    std::int32_t arrowForm() const { return fields.form; }
    bool arrowAtFrontEnd() const { return fields.front; }
    bool arrowAtBackEnd() const { return fields.back; }
    bool arrowForEachSegment() const { return fields.eachSegment; }
    double arrowSize() const { return fields.size; }
    double arrowPitchInDegrees() const { return fields.pitch; }
    bool useCurveFillAndStrokeColor() const { return fields.pathColors; }
    double arrowOffset() const { return fields.offset; }
    double arrowLineWidthFraction() const { return fields.lineWidthFraction; }
    // Never null.
    const platform::Ref<const VLDGraphicStyle>& arrowGraphicStyle() const { return fields.style; }
    const platform::Ref<const VLDArrowShape>& startArrowShape() const { return fields.startShape; }
    const platform::Ref<const VLDArrowShape>& endArrowShape() const { return fields.endShape; }
    const platform::Ref<const VLDAlongArrowShape>& alongArrowShape() const { return fields.alongShape; }

    // Panel forms: the form's display name, flags as booleans, reals as reals.
    platform::PlistValue arrowFormParameter() const;
    platform::PlistValue arrowAtFrontEndParameter() const;
    platform::PlistValue arrowAtBackEndParameter() const;
    platform::PlistValue arrowForEachSegmentParameter() const;
    platform::PlistValue useCurveFillAndStrokeColorParameter() const;
    platform::PlistValue arrowSizeParameter() const;
    platform::PlistValue arrowPitchInDegreesParameter() const;
    platform::PlistValue arrowOffsetParameter() const;
    platform::PlistValue arrowLineWidthFractionParameter() const;

    // An end is on, or an along-path shape is on with a repeat above 0.
    bool arrowIsOn() const;
    bool arrowWillDraw() const { return arrowIsOn(); }
    // Filled forms fill in the line colour with path colours; open forms do not; both fill as the own
    // style says without path colours. Line figures and unknown forms never fill.
    bool arrowHasFill() const;

    // Same form, ends and reference, and while an end is on, size and pitch within 0.01.
    bool isEqualToArrow(const VLDArrow& other) const;
    // 1 for a form other than solid, + 2 for the back end, + 4 for the front end, + 8 for a size above 8.
    unsigned hashIndex() const override;
    // The receiver is the stored value. Everything that changes what is drawn is compared: the arrows
    // are equal, vertices, offset and colours agree, and shapes on either side match; while only an
    // along-path shape draws, the sizes agree within 0.01 as well, since the shape is drawn at that size.
    bool targetMatches(const VLDArchiveHash& other) const override;
    std::string_view className() const override { return kClassName; }
    platform::PlistValue propertyListRepresentation() const override;

    // Form names: stored (localize false) or shown; nothing for a code outside the table. A name that
    // matches none reads as the solid form.
    static std::optional<std::string> arrowFormName(std::int32_t code, bool localize);
    static std::int32_t arrowFormFromString(std::string_view name, bool localize);
    // Shown names in menu order, all forms and the short list of the attribute bar.
    static const std::vector<std::string>& arrowFormNameStrings();
    static const std::vector<std::string>& arrowFormNameStringsShort();
    // "Offset", "Relief"; any name but the relief's reads as offset.
    static std::optional<std::string> referenceArrowName(std::int32_t code, bool localize);
    static std::int32_t referenceArrowFromString(std::string_view name, bool localize);
    static const std::vector<std::string>& referenceArrowNameStrings();

    // Arrowheads. Angles are radians, pointing from the path toward the tip. Outlines are new paths.

    // The outline of one arrowhead: the custom shape of the position when one is on, else the form.
    platform::Ref<platform::BezierPath> drawArrowTo(platform::Point tip, double angle, std::int32_t position,
                                                    double arrowLineWidth) const;
    // The arrowhead at the end point of element tipIndex, pointing away from element fromIndex; the
    // path's line width is the arrow line width. Null for indexes outside the path or a close at the tip.
    platform::Ref<platform::BezierPath> arrowOnPath(const platform::BezierPath& path, int tipIndex,
                                                    int fromIndex, std::int32_t position) const;
    // The start's (end's) arrowhead, with the inner vertices' appended when every vertex is on; null for
    // a path of fewer than two elements.
    platform::Ref<platform::BezierPath> drawArrowAtFrontEnd(const platform::BezierPath& path) const;
    platform::Ref<platform::BezierPath> drawArrowAtBackEnd(const platform::BezierPath& path) const;
    // The inner vertices' arrowheads alone, made with the start's (end's) shape; nothing for a path of
    // fewer than two elements.
    std::optional<std::vector<platform::Ref<platform::BezierPath>>>
    arrowsOnFrontEnd(const platform::BezierPath& path) const;
    std::optional<std::vector<platform::Ref<platform::BezierPath>>>
    arrowsOnBackEnd(const platform::BezierPath& path) const;

    // How far the stroke is shortened under the arrowhead at position (negative: lengthened): the offset
    // plus what the form (or a custom end shape) covers.
    double reliefForArrowForm(double pathLineWidth, double arrowLineWidth, std::int32_t position) const;
    // The path to stroke under the arrowheads: with relief, each end that is on is shortened (or
    // lengthened by a straight piece); otherwise, and whenever an end cannot be adjusted (a relief as
    // long as the path, an end that is a move or close), the path itself. A new path carries no line
    // attributes.
    platform::Ref<platform::BezierPath>
    adjustReliefWithPath(const platform::Ref<platform::BezierPath>& path) const;
    // Draws the arrowheads of path, stroked by a graphic in hostStyle, into context; nothing in outline
    // drawing. With path colours the colour modification is not applied.
    void drawArrowsForPath(platform::GraphicsContext& context, const platform::BezierPath& path,
                           const VLDGraphicStyle& hostStyle, const VLDColorModification& colorModification,
                           double minLineWidth) const;
    // What the arrowheads cover, and the ends that relief lengthens, with their caps.
    platform::Rect arrowBoundsForPath(const platform::BezierPath& path,
                                      const VLDGraphicStyle& hostStyle) const;

    // The outlines a path's arrowheads turn into (front, back, along the path, each when drawn) and the
    // one style they share; nothing when the arrow does not draw.
    struct GraphicParts {
        std::vector<platform::Ref<platform::BezierPath>> outlines;
        platform::Ref<const VLDGraphicStyle> style;
    };
    std::optional<GraphicParts> arrowGraphicPartsForPath(const platform::BezierPath& path,
                                                         const VLDGraphicStyle& hostStyle) const;
    // The arrowheads as path graphics of the caller's class, one per outline; empty when the arrow does
    // not draw.
    template <VLDArrowPathGraphic Graphic>
    std::vector<platform::Ref<Graphic>> arrowsAsVLDBeziersForPath(const platform::BezierPath& path,
                                                                  const VLDGraphicStyle& hostStyle) const {
        std::vector<platform::Ref<Graphic>> graphics;
        if (std::optional<GraphicParts> parts = arrowGraphicPartsForPath(path, hostStyle)) {
            for (const platform::Ref<platform::BezierPath>& outline : parts->outlines) {
                platform::Ref<Graphic> graphic = platform::make<Graphic>();
                graphic->loadNullProperties();
                graphic->setBezPath(outline);
                graphic->setGraphicStyle(parts->style);
                graphics.push_back(std::move(graphic));
            }
        }
        return graphics;
    }

protected:
    friend class VLDMutableArrow;

    struct Fields {
        std::int32_t reference = kReferenceArrowRelief;
        std::int32_t form = kArrowFormSolid;
        bool front = false;
        bool back = false;
        bool eachSegment = false;
        double size = 8.0;
        double pitch = 160.0;
        bool pathColors = true;
        double offset = 0.0;
        double lineWidthFraction = 0.25;
        platform::Ref<const VLDGraphicStyle> style;
        platform::Ref<const VLDArrowShape> startShape;
        platform::Ref<const VLDArrowShape> endShape;
        platform::Ref<const VLDAlongArrowShape> alongShape;
    };

    // The stored keys in the order they are written.
    static std::span<const VLDStoredField<Fields>> storedFields();
    // The keys present onto the current values; shapes and the style as the immutable reader takes them.
    void readPropertyList(const platform::PlistValue& list);
    // A list holds "ArrowArchiveVersion" exactly when it was written in the compact form.
    bool cachedPropertyListIsStale(const platform::PlistValue& cached) const override;

    Fields fields;

private:
    struct Outlines;
    // The arrow line width of the arrowheads: the host's width times the fraction with path colours, the
    // own style's width otherwise (drawsLineOnly: and only when that style draws its line).
    double arrowLineWidthForHostWidth(double hostLineWidth, bool drawsLineOnly) const;
    // The arrowhead of the form alone.
    platform::Ref<platform::BezierPath> formOutline(platform::Point tip, double angle,
                                                    double arrowLineWidth) const;
    platform::Ref<platform::BezierPath> outlineOnPath(const platform::BezierPath& path, int tipIndex,
                                                      int fromIndex, std::int32_t position,
                                                      double arrowLineWidth) const;
    platform::Ref<platform::BezierPath> frontOutline(const platform::BezierPath& path,
                                                     double arrowLineWidth) const;
    platform::Ref<platform::BezierPath> backOutline(const platform::BezierPath& path,
                                                    double arrowLineWidth) const;
    // The front, back and along-path outlines, each only where it is drawn.
    Outlines outlinesForPath(const platform::BezierPath& path, double arrowLineWidth) const;
    // The style the arrowheads are measured and turned into graphics with.
    platform::Ref<VLDMutableGraphicStyle> arrowheadStyle(const VLDGraphicStyle& hostStyle) const;
};

class VLDMutableArrow : public VLDArrow {
public:
    static constexpr std::string_view kClassName = "VLDMutableArrow";

    VLDMutableArrow() = default;
    // Factory values, then every value of arrow; never its cached list.
    static platform::Ref<VLDMutableArrow> withArrow(const VLDArrow& arrow);

    std::string_view className() const override { return kClassName; }
    bool isMutableTwin() const override { return true; }

    void setReferenceArrow(std::int32_t code) { fields.reference = code; }
    // Forms outside the table are kept; they draw nothing.
    void setArrowForm(std::int32_t code) { fields.form = code; }
    void setArrowAtFrontEnd(bool on) { fields.front = on; }
    void setArrowAtBackEnd(bool on) { fields.back = on; }
    void setArrowForEachSegment(bool on) { fields.eachSegment = on; }
    // Sizes and fractions are never negative, pitch and offset any finite number; no number changes
    // nothing.
    void setArrowSize(double size) { fields.size = vld_stored::heldLength(size, fields.size); }
    void setArrowPitchInDegrees(double degrees) {
        fields.pitch = vld_stored::heldReal(degrees, fields.pitch);
    }
    void setUseCurveFillAndStrokeColor(bool use) { fields.pathColors = use; }
    void setArrowOffset(double offset) { fields.offset = vld_stored::heldReal(offset, fields.offset); }
    void setArrowLineWidthFraction(double fraction) {
        fields.lineWidthFraction = vld_stored::heldLength(fraction, fields.lineWidthFraction);
    }
    // Null stands for the default arrow style.
    void setArrowGraphicStyle(platform::Ref<const VLDGraphicStyle> style);
    void setStartArrowShape(platform::Ref<const VLDArrowShape> shape) {
        fields.startShape = std::move(shape);
    }
    void setEndArrowShape(platform::Ref<const VLDArrowShape> shape) { fields.endShape = std::move(shape); }
    void setAlongArrowShape(platform::Ref<const VLDAlongArrowShape> shape) {
        fields.alongShape = std::move(shape);
    }

    // The panels' generic controls: the form by its shown name (a name that matches none gives the solid
    // form), flags from a value's boolean, reals from its double value.
    void setArrowFormParameter(const platform::PlistValue& name);
    void setArrowAtFrontEndParameter(const platform::PlistValue& on);
    void setArrowAtBackEndParameter(const platform::PlistValue& on);
    void setArrowForEachSegmentParameter(const platform::PlistValue& on);
    void setUseCurveFillAndStrokeColorParameter(const platform::PlistValue& use);
    void setArrowSizeParameter(const platform::PlistValue& size);
    void setArrowPitchInDegreesParameter(const platform::PlistValue& degrees);
    void setArrowOffsetParameter(const platform::PlistValue& offset);
    void setArrowLineWidthFractionParameter(const platform::PlistValue& fraction);

    // Scales size, offset, the along-path repeat and the own style with the horizontal factor when the
    // operation scales arrows and an arrowhead is on; whether it did.
    bool applyMorphMethod(const VLDTransMorphMethod& method);
    // The keys present onto the current values, except that the three shapes and the style are always
    // replaced: by what their keys hold, or by no shape and the default arrow style.
    void loadPropertyListRepresentation(const platform::PlistValue& list);
};
