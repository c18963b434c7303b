#pragma once

#include "attributes/VLDAttributeValue.h"
#include "foundation/StoredRepairs.h"
#include "foundation/VLDColorSpaceNaming.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class VLDArrow;
class VLDColorModification;
class VLDGraphicStyle;
class VLDTextShadowHooks;
class VLDTextShadowRunContainer;
template <typename Owner> struct VLDStoredField;
namespace platform {
class AttributedString;
class GraphicsContext;
class Shadow;
class TextStorage;
} // namespace platform

// How a shadow is drawn: as shapes in the shadow colour, or blurred by the platform while the graphic
// draws.
inline constexpr std::int32_t kShadowMethodVector = 1021;
inline constexpr std::int32_t kShadowMethodBitmap = 1022;

// Two shadows whose angles, drops, blurs, fractions and pivots differ by less than this look the same.
inline constexpr double kShadowMatchTolerance = 0.001;

// What the shadow operations read of the graphic whose shadow they draw (the host): a path graphic fills
// one in for every drawing, groups and images one that outlines their shape. Nothing is owned: what it
// points to outlives the call it is passed to.
struct VLDShadowHost {
    // The host's path; null when the host is not a path graphic.
    const platform::BezierPath* path = nullptr;
    // The centre of the host's geometric bounds.
    platform::Point center;
    // Null stands for the factory style.
    const VLDGraphicStyle* style = nullptr;
    // Null when the host has no arrow.
    const VLDArrow* arrow = nullptr;
    bool gradientFillIsOn = false;
    bool patternIsOn = false;
    // The thinnest line still visible at the window's zoom (0 when printing); nothing while the host has
    // no window controller.
    std::optional<double> minLineWidth;
    // The document's zoom in per cent; nothing while the host has no document.
    std::optional<double> zoomPercent;
};

// What a path graphic offers for a shadow to be separated into a graphic of its class: made with the
// defaults for new graphics, its style read and replaced, an outline set.
template <typename Graphic>
concept VLDShadowPathGraphic = requires(Graphic& graphic, platform::Ref<platform::BezierPath> path,
                                        platform::Ref<const VLDGraphicStyle> style) {
    { platform::make<Graphic>() } -> std::convertible_to<platform::Ref<Graphic>>;
    { graphic.graphicStyle() } -> std::convertible_to<platform::Ref<const VLDGraphicStyle>>;
    graphic.setBezPath(path);
    graphic.setGraphicStyle(style);
};

// The immutable drop shadow of a graphic or a text run: whether it is on, how it is drawn, its colour,
// distance, direction and blur, and the shape of a vector shadow (bloom, soft edge, line overlap, an
// optional matrix about a pivot). VLDMutableShadow is the twin that changes.
class VLDShadow : public VLDAttributeValue, public VLDColorSpaceNaming {
public:
    static constexpr std::string_view kClassName = "VLDShadow";

    // The factory shadow: off, bitmap method, blur 6, drop 12 straight down the page, default colour.
    VLDShadow();
    // The shared factory shadow, made on first use and never changed.
    static const platform::Ref<const VLDShadow>& sharedDefaultDefault();
    // The keys present read onto zero values (not the factory ones); the dictionary is kept as the cache.
    static platform::Ref<const VLDShadow> withImmutablePropertyList(const platform::PlistValue& list);
    // A new immutable shadow with the values of shadow (mutable or not) and its cached list.
    static platform::Ref<const VLDShadow> withShadow(const VLDShadow& shadow);

    // Calibrated mid-dark grey, opaque.
    static const platform::Ref<const platform::Color>& defaultShadowColor();

    bool shadowOn() const { return fields.shadowOn; }
    std::int32_t shadowMethod() const { return fields.shadowMethod; }
    const platform::Ref<const platform::Color>& shadowColor() const { return fields.shadowColor; }
    double shadowBlurRadius() const { return fields.shadowBlurRadius; }
    double shadowDrop() const { return fields.shadowDrop; }
    double shadowAngleDegrees() const { return fields.shadowAngleDegrees; }
    double bloomFraction() const { return fields.bloomFraction; }
    double edgeFraction() const { return fields.edgeFraction; }
    bool shadowAffineMatrixOn() const { return fields.shadowAffineMatrixOn; }
    double shadowPivotRadiusFraction() const { return fields.shadowPivotRadiusFraction; }
    double shadowPivotAngleDegrees() const { return fields.shadowPivotAngleDegrees; }
    double shadowLinewidthOverlap() const { return fields.shadowLinewidthOverlap; }
    const platform::AffineTransformStruct& shadowTransformStruct() const { return fields.shadowTransform; }
    // Whether the matrix is applied: only to a vector shadow that is on.
    bool shadowAffineMatrixActive() const;
    // A vector shadow can be turned into a graphic of its own.
    bool shadowCanSeparateEffects() const { return fields.shadowMethod == kShadowMethodVector; }

    // 0…15 from the method, blur or bloom, drop and angle.
    unsigned hashIndex() const override;
    // The receiver is the stored value, other the candidate. Whether the shadows are on is not compared:
    // owners write a shadow only while it is on.
    bool targetMatches(const VLDArchiveHash& other) const override;
    // Whether the shadow is the one a stored shadow dictionary describes (a named shadow): method, drop,
    // angle, colour, the method's own shape values and the matrix when it is on; a value that is missing
    // never matches, except a matrix left out as the identity.
    bool shadowMatches(const platform::PlistValue& list) const;
    // Two platform shadows whose blur radii and offsets are within 1e-4 and whose colours are equal.
    static bool bitmapShadowMatchesShadow(const platform::Shadow& a, const platform::Shadow& b);
    std::string_view className() const override { return kClassName; }

    platform::PlistValue propertyListRepresentation() const override;
    // The display title of the shadow colour's space.
    std::optional<std::string> vldColorSpaceName() const override;
    // A shadow equal to this one with its colour moved to the model of a colour-space title; the colour
    // stays where it cannot be moved.
    platform::Ref<const VLDShadow> mapToColorSpace(std::string_view colorSpaceTitle) const;

    // "Vector" or "Bitmap" (localised when asked); nothing for another code.
    static std::optional<std::string> shadowMethodName(std::int32_t code, bool localize);
    // Any name but "Bitmap" reads as the vector method.
    static std::int32_t shadowMethodFromString(std::string_view name, bool localize);
    // The list of a graphic whose shadow is off.
    static void fillNullShadowPropertyList(platform::PlistDictionary* list);
    // The localised names in menu order: "Bitmap", then "Vector".
    static const std::vector<std::string>& shadowMethodNameStrings();

    // Shadows of paths. Every path answered is new; the host's path is never changed. A vector shadow is
    // drawn with local working paths, so one value may be drawn by several callers.

    // The offset of the shadow from its graphic in the drawing's flipped coordinates: the angle is
    // measured counter-clockwise on the page, so 270 degrees points down the page (+y).
    platform::Point shadowShift() const;
    // The pivot of the matrix: the pivot radius fraction of the farthest distance from the host's centre
    // to its path, in the pivot direction.
    platform::Point pivotPointFromBezierPath(const VLDShadowHost& host) const;
    // The width of the line drawn round the shadow's path: 2 when the host fills or draws no line, else
    // its line width times the overlap.
    double outsideLineWidthForPath(const VLDShadowHost& host) const;
    // What a vector shadow applies to a graphic of this centre and radius: the bloom about the centre
    // (when asked), the offset, then the active matrix about the pivot. Groups draw all their members
    // under it as one shadow.
    platform::AffineTransformStruct
    transformForVectorShadowWithGraphicCenter(platform::Point center, double radius, bool useBloom) const;
    // A vector shadow: the host's path bloomed, offset and turned by the active matrix, with the host's
    // style applied; a bitmap shadow: the rect its blur can reach. Null for a host without elements.
    platform::Ref<platform::BezierPath> shadowClipPathFromBezierPath(const VLDShadowHost& host) const;
    // The shadow as a graphic of the caller's path class, alone in the list: the shadow's path, stroked
    // in the shadow colour as wide as outsideLineWidthForPath, with the host's winding, join and cap.
    template <VLDShadowPathGraphic Graphic>
    std::vector<platform::Ref<Graphic>> separateShadowFromBezier(const VLDShadowHost& host) const {
        platform::Ref<Graphic> graphic = platform::make<Graphic>();
        platform::Ref<platform::BezierPath> path = shadowClipPathFromBezierPath(host);
        graphic->setBezPath(path ? path : platform::BezierPath::path());
        graphic->setGraphicStyle(separatedShadowStyle(*graphic->graphicStyle(), host));
        return {graphic};
    }

    // How many fading rings a soft edge of width radiusDelta gets on path: fewer the more elements the
    // path has, at least 1.
    static int numberOfEdgeLinesForRadiusDelta(double radiusDelta, const platform::BezierPath& path);
    // The shadow colour with its alpha times fraction.
    platform::Ref<const platform::Color> shadowColorForFraction(double fraction) const;
    // The point fraction of the way from spot to point.
    static platform::Point convergePoint(platform::Point point, platform::Point spot, double fraction);
    // Every point of source moved fraction of the way from spot and written into the element of the same
    // index of target, which has the same elements; nothing unless fraction is above 0.
    static void convergeFromBezier(const platform::BezierPath& source, platform::BezierPath& target,
                                   platform::Point spot, double fraction);
    // The thinnest ring a soft edge strokes.
    static constexpr double kMinShadowStepAllowed = 0.005;
    // The width of each of steps rings across distance, times the overlap.
    double edgeLineWidthForDistance(double distance, int steps) const;

    // A vector shadow under a filled host: a solid core shrunk to the edge fraction, ringed by strokes that
    // fade towards the outline.
    void drawConvergingShadowToFilledBezier(platform::GraphicsContext& context,
                                            const VLDShadowHost& host) const;
    // A vector shadow under a stroked host: strokes of the shadow path converging on its centre, fading in
    // and out, with the arrowheads shrinking along.
    void drawConvergingShadowToStrokeBezier(platform::GraphicsContext& context, const VLDShadowHost& host,
                                            const VLDColorModification& colorModification) const;
    // Whether a vector shadow fades out over a soft edge rather than ending sharp.
    bool vectorShadowSoftEdged() const;
    // How far into the shadow of the host its soft edge fades, as the canvas draws it; 0 for a hard edge.
    double softEdgeFadeDistance(const VLDShadowHost& host) const;
    // The vector shadow of a path host, in the fill or the stroke style of the host, hard or soft-edged.
    void drawShadowToBezier(platform::GraphicsContext& context, const VLDShadowHost& host,
                            const VLDColorModification& colorModification) const;
    // What the shadow of the host covers, with its line and arrowheads.
    platform::Rect shadowBoundsForPath(const VLDShadowHost& host) const;

    // A new platform shadow with the offset (its vertical part negated, as the platform's offsets grow
    // up the page), the blur radius and the colour.
    platform::Ref<platform::Shadow> bitmapShadow() const;
    // The platform shadow a graphic draws with: the shadow as the colour modification draws it, its
    // offset scaled by the zoom when drawing to the screen or into an image (the blur is not).
    platform::Ref<platform::Shadow> bitmapShadowToGraphic(const platform::GraphicsContext& context,
                                                          const VLDShadowHost& host,
                                                          const VLDColorModification& colorModification,
                                                          bool toImage) const;
    // Called by a graphic before it draws itself. A bitmap shadow saves the graphics state, puts its
    // platform shadow in force and answers true: the graphic restores the state after drawing. A vector
    // shadow of a path host is drawn at once; the answer is false and there is nothing to restore.
    bool applyShadowToGraphic(platform::GraphicsContext& context, const VLDShadowHost& host,
                              const VLDColorModification& colorModification, bool toImage) const;

    // Shadows of text: the text laid out again and drawn in the shadow colour, moved by the offset and,
    // with the matrix active, distorted about a pivot. Transforms are made for each call.

    // A storage holding a copy of string, with one layout manager and one unlimited container.
    static platform::Ref<platform::TextStorage>
    shadowTextStorageWithAttributedString(const platform::AttributedString& string);
    // The pivot of the matrix from the text's origin: the pivot radius fraction of five times the point
    // size of the first character's font (15 for fonts of 3 points or less), in the pivot direction;
    // zero for an empty text.
    platform::Point pivotPointWithTextStore(const platform::AttributedString& text) const;
    // Maps the layout of the text in rect to the drawing: the matrix, the offset (divided by the scale of
    // a text drawn scaled, so that its shadow lands at the shadow's distance), the pivot, the rect's origin.
    platform::AffineTransform
    directDrawTextShadowTransformWithRect(const platform::Rect& rect, const platform::AttributedString& text,
                                          const platform::AffineTransform* combined) const;
    // The same without regard to a scale.
    platform::AffineTransform boundsTextShadowTransformWithRect(const platform::Rect& rect,
                                                                const platform::AttributedString& text) const;
    // Maps drawing coordinates of the text to those of its shadow, for its vector shadow outside of direct
    // drawing.
    platform::AffineTransformStruct transformForVectorShadowForText(const VLDTextShadowHooks& text) const;
    // The vector shadow of a text graphic: its glyphs, overlines and tab leaders in the shadow colour.
    // The text's contents and bounds and the context's transform are as before afterwards.
    void drawShadowToText(platform::GraphicsContext& context, VLDTextShadowHooks& text) const;
    // What the shadow of a text graphic covers.
    platform::Rect shadowBoundsForText(const VLDTextShadowHooks& text) const;
    // As applyShadowToGraphic for a text graphic: true when a bitmap shadow was put in force in a saved
    // graphics state the caller restores; a vector shadow is drawn at once.
    bool applyShadowToText(platform::GraphicsContext& context, VLDTextShadowHooks& text, bool toImage) const;

    // Shadows of annotation runs, whose storage's first container is a run container.
    // The matrix, the offset, the pivot, the run's rotation, then the run's place.
    platform::AffineTransform aTransfWithContainer(const VLDTextShadowRunContainer& container,
                                                   const platform::AttributedString& text) const;
    // What the shadow of the run covers.
    platform::Rect boundsRectForTextContainer(const VLDTextShadowRunContainer& container,
                                              const platform::AttributedString& text) const;
    // The run's glyphs in the shadow colour; nothing for an empty storage. A run that does not draw from
    // a cache is coloured for the call and given back its attributes after.
    void drawShadowToTextStor(platform::GraphicsContext& context, platform::TextStorage& storage) const;
    // The vector shadow of a run; an annotation puts bitmap shadows in force itself.
    void applyShadowToTextStorage(platform::GraphicsContext& context, platform::TextStorage& storage,
                                  bool toImage) const;

protected:
    // The twin copies the fields of any member of the family.
    friend class VLDMutableShadow;

    struct Fields {
        bool shadowOn = false;
        std::int32_t shadowMethod = kShadowMethodBitmap;
        platform::Ref<const platform::Color> shadowColor;
        double shadowBlurRadius = 6.0;
        double shadowDrop = 12.0;
        double shadowAngleDegrees = 270.0;
        double bloomFraction = 1.1;
        double edgeFraction = 0.85;
        bool shadowAffineMatrixOn = false;
        double shadowPivotRadiusFraction = 0.1;
        double shadowPivotAngleDegrees = 225.0;
        double shadowLinewidthOverlap = 1.0;
        platform::AffineTransformStruct shadowTransform;
        // The blur radius a scaled bitmap export saved, 0 when none is saved; never stored or compared.
        double holdBlurRadius = 0;
    };

    // The stored keys in the order they are written; the number and colour fields are also what two
    // shadows are compared by.
    static std::span<const VLDStoredField<Fields>> storedFields();
    // What the immutable reader starts from: every number and flag zero, the vector method, the default
    // colour and the identity matrix.
    static Fields zeroFields();
    // The keys present onto the current fields; an unreadable value leaves its field. Only the immutable
    // reader falls back to "ShadowUseImage" for a missing method.
    enum class MissingMethod { fromUseImage, keep };
    void readPropertyList(const platform::PlistValue& list, MissingMethod missingMethod);
    bool cachedPropertyListIsStale(const platform::PlistValue& cached) const override;

    Fields fields;

private:
    // The style of a separated shadow, made from the new graphic's own.
    platform::Ref<const VLDGraphicStyle> separatedShadowStyle(const VLDGraphicStyle& graphicStyle,
                                                              const VLDShadowHost& host) const;
    // The hard-edged vector shadows.
    void fillShadowPath(platform::GraphicsContext& context, const platform::BezierPath& shadowPath) const;
    void strokeShadowPath(platform::GraphicsContext& context, platform::BezierPath& shadowPath,
                          const VLDShadowHost& host, const VLDColorModification& colorModification) const;
};

class VLDMutableShadow : public VLDShadow {
public:
    static constexpr std::string_view kClassName = "VLDMutableShadow";

    VLDMutableShadow() = default;
    // Factory values, then every value of shadow and its saved blur radius; never its cached list.
    static platform::Ref<VLDMutableShadow> withShadow(const VLDShadow& shadow);
    // The keys present onto the factory values (not the zero values of the immutable reader); a missing
    // method keeps the bitmap method, and "ShadowUseImage" is not read. No list is kept.
    static platform::Ref<VLDMutableShadow> withImmutablePropertyList(const platform::PlistValue& list);

    std::string_view className() const override { return kClassName; }
    bool isMutableTwin() const override { return true; }

    void setShadowOn(bool on) { fields.shadowOn = on; }
    void setShadowMethod(std::int32_t method) { fields.shadowMethod = method; }
    void setShadowPivotRadiusFraction(double fraction) {
        fields.shadowPivotRadiusFraction = vld_stored::heldReal(fraction, fields.shadowPivotRadiusFraction);
    }
    void setShadowBlurRadius(double radius) {
        fields.shadowBlurRadius = vld_stored::heldLength(radius, fields.shadowBlurRadius);
    }
    void setShadowLinewidthOverlap(double overlap) {
        fields.shadowLinewidthOverlap = vld_stored::heldReal(overlap, fields.shadowLinewidthOverlap);
    }
    void setShadowPivotAngleDegrees(double degrees) {
        fields.shadowPivotAngleDegrees = vld_stored::heldReal(degrees, fields.shadowPivotAngleDegrees);
    }
    void setShadowAffineMatrixOn(bool on) { fields.shadowAffineMatrixOn = on; }
    void setShadowTransformStruct(const platform::AffineTransformStruct& transform) {
        fields.shadowTransform = transform;
    }
    void setShadowColor(platform::Ref<const platform::Color> color) { fields.shadowColor = std::move(color); }
    void setShadowDrop(double drop) { fields.shadowDrop = vld_stored::heldReal(drop, fields.shadowDrop); }
    void setShadowAngleDegrees(double degrees) {
        fields.shadowAngleDegrees = vld_stored::heldReal(degrees, fields.shadowAngleDegrees);
    }
    void setEdgeFraction(double fraction) {
        fields.edgeFraction = vld_stored::heldReal(fraction, fields.edgeFraction);
    }
    void setBloomFraction(double fraction) {
        fields.bloomFraction = vld_stored::heldReal(fraction, fields.bloomFraction);
    }

    // Drop and angle from the platform shadow's offset, its blur radius and colour; switches the shadow
    // on and keeps the method.
    void loadFromNSShadow(const platform::Shadow& shadow);
    // Turns the drop with a transform applied to the shadow's graphic: direction and distance become
    // those of the drop vector carried through it. A drop or angle of about zero is left as it is.
    void applyTransform(const platform::AffineTransform& transform);
    // For a bitmap export at a scale, a bitmap shadow that is on: the drop times factor and the blur
    // radius times factor^1.5 (at most 900), the blur radius saved for restoreBitmapShadow.
    void scaleBitmapShadow(double factor);
    // Undoes scaleBitmapShadow with the same factor: the drop divided, the saved blur radius put back.
    void restoreBitmapShadow(double factor);
};
