#pragma once

#include "shapes/PathAnnotation.h"

#include "geometry/VLDBezSegment.h"
#include "model/VLDHighlightRange.h"

#include "platform/AttributedString.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"
#include "platform/TextStorage.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class GraphicView;
class VLDAnnoContainer;
class VLDArchiveStore;
class VLDColorModification;
class VLDRangeArray;
class VLDShadow;
template <typename Owner> struct VLDStoredField;
namespace platform {
class AttributedString;
class GraphicsContext;
class LayoutManager;
class MutableAttributedString;
class TextAttributes;
class TextStorage;
} // namespace platform

// The text a path graphic carries: a label laid letter by letter along its path, or a box of text at a
// point of it. It is an attribute value of its host, not a graphic: the host draws it, measures it,
// moves it and drags its knob. Each run of its layout is a text storage with one layout manager holding
// one annotation container placed and turned in the drawing. Main thread only.
class VLDAnnotation : public PathAnnotation {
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
    // The knob code of the annotation's anchor on its host.
    static constexpr std::int64_t kAnnotationKnob = 67108864;
    // Shifts and slides this small count as none.
    static constexpr double kSmallestOffset = 0.001;
    // Turns this small (degrees) count as none.
    static constexpr double kSmallestTurn = 0.01;

    // A copy of the user's default annotation, as a Box without shadow or highlights.
    VLDAnnotation();
    ~VLDAnnotation() override;
    // The factory annotation: no text, hidden, a Box 100 wide at the path's start.
    static platform::Ref<VLDAnnotation> initDefaultDefault();
    // The settings, text, shadow and highlights; no host, view or layout.
    virtual platform::Ref<VLDAnnotation> copy() const;
    virtual bool isDimensionAnnotation() const { return false; }
    platform::Ref<PathAnnotation> copyAnnotation() const override { return copy(); }
    std::vector<platform::Ref<VLDBezier>> annotationOutlineGraphics(VLDBezier& path) override;
    void hideAnnotation() override { show = kShowHide; }
    // The annotation a path's stored entry holds, read: a dimension when the entry is one, else a plain
    // annotation; null for an entry that is neither.
    static platform::Ref<VLDAnnotation> annotationFromStoredReference(const platform::PlistValue& reference,
                                                                      VLDArchiveStore* store);

    // The factory settings: no text, hidden, a box 100 wide.
    void loadNullProperties();

    // Fields. No setter checks its value or lays the text out again: callers rebuild.
    platform::Ref<const platform::AttributedString> annotateText() const override { return text; }
    void setAnnotateText(platform::Ref<const platform::AttributedString> value) override;
    std::int32_t annotationShow() const { return show; }
    void setAnnotationShow(std::int32_t value) { show = value; }
    std::int32_t annotationFormat() const { return format; }
    void setAnnotationFormat(std::int32_t value) { format = value; }
    // Where the text starts along the path, in percent of its length.
    double annotatePosition() const { return position; }
    void setAnnotatePosition(double value) { position = value; }
    // Degrees: the fixed turn of the Box and Dimension formats.
    double annotateAngle() const { return angle; }
    void setAnnotateAngle(double value) { angle = value; }
    // Points off the path along its normal.
    double annotateShift() const { return shift; }
    void setAnnotateShift(double value) { shift = value; }
    // The width the Box and Along formats wrap their text in.
    double annotateWidth() const { return width; }
    void setAnnotateWidth(double value) { width = value; }
    // Points along the path from the anchor, for the box formats.
    double annotateSlide() const { return slide; }
    void setAnnotateSlide(double value) { slide = value; }
    // Points added after every letter of the contour formats.
    double annotateSpacing() const { return spacing; }
    void setAnnotateSpacing(double value) { spacing = value; }
    // Whether the text is one box at a fixed angle.
    bool boxStyleFormat() const { return format == kFormatBox || format == kFormatDimension; }
    // Whether the text is one box (fixed or turned with the path), not one run per letter.
    bool usesBoxLayout() const { return boxStyleFormat() || format == kFormatAlong; }

    platform::Ref<const VLDShadow> annotationShadow() const override;
    void setAnnotationShadow(platform::Ref<const VLDShadow> value) override;
    // Stores the shadow and brings the text's shadow attributes in line: a bitmap shadow lives in the
    // text, on every run; any other shadow leaves the text without. With a host, a text that had to change
    // is laid out again.
    void setAnnotationShadow(platform::Ref<const VLDShadow> value, VLDBezier* host);
    bool shadowIsOn() const;
    bool shadowPaletteInspectingAnnotation() const override { return inspecting; }
    void setShadowPaletteInspectingAnnotation(bool value) override { inspecting = value; }
    // Shown text, or the shadow alone while it is on.
    bool annotationInUse() const override;
    // Whether it holds any text.
    virtual bool hasAnnotation() const;

    // Find and spelling marks over the text.
    const platform::Ref<VLDRangeArray>& highlightRanges() const { return highlights; }
    void setHighlightRanges(platform::Ref<VLDRangeArray> value) { highlights = std::move(value); }
    bool anyHighlights() const;
    void clearAllHighlights() { highlights = nullptr; }
    void addHighlightRange(platform::Range range);

    // The host and its view, not owned.
    VLDBezier* hostVLDBezier() const { return host; }
    void setHostVLDBezier(VLDBezier* value) override { host = value; }
    GraphicView* graphicView() const { return view; }
    void setGraphicView(GraphicView* value) { view = value; }

    // Names of the codes, in code order; pop-up lists in pop-up order.
    static std::optional<std::string> annotationShowName(std::int32_t code, bool localize);
    // Show for a name that matches none.
    static std::int32_t annotationShowFromName(std::string_view name, bool localize);
    static const std::vector<std::string>& annotationShowNameStrings();
    static std::optional<std::string> annotationFormatName(std::int32_t code, bool localize);
    // Box for a name that matches none.
    static std::int32_t annotationFormatFromString(std::string_view name, bool localize);
    static const std::vector<std::string>& annotationFormatNameStrings();

    // Layout along the host's annotation path.
    // The anchor of container at length along the text: where it sits on (or straight past the ends of)
    // the path, turned with the path there; the container keeps the path point and its tangent.
    platform::Point pointOnCurve(const SegmentList& segments, double length, VLDAnnoContainer* container,
                                 bool closed, double total) const;
    // Degrees by which the container is turned (its angle is minus this).
    double useAnnotateAngleRefContainer(const VLDAnnoContainer& container) const;
    // Lays the text out again, reusing runs where it can; only marks the bounds valid when not in use.
    void rebuildAnnotationForPath(VLDBezier& path, const VLDColorModification& modification) override;
    // Lays the text out from scratch.
    void buildAnnotationForPath(VLDBezier& path, const VLDColorModification& modification) override;
    // Places every run along the host's current path without typesetting again.
    void positionTextStoresOnPath(const VLDBezier& path);
    // The laid-out bounds, laid out first when stale; the zero rect for one never laid out.
    platform::Rect annotationBoundsForPath(const VLDBezier& path) const override;
    void drawAnnotationForPath(VLDBezier& path, platform::GraphicsContext& context,
                               const VLDColorModification& modification, bool toImage) override;
    bool boundsValid() const { return valid; }
    void setBoundsValid(bool value) override { valid = value; }
    void moveAnnotationWithVector(platform::Point vector) override;
    platform::Rect enclosingRect() const { return enclosing; }
    platform::Rect exactEnclosingRect() const { return exactEnclosing; }

    // The knob when point lies in the host's handle at the first run's anchor; 0 otherwise.
    std::int64_t knobUnderPoint(platform::Point point) const override;
    platform::Point cursorPointForAnnotate() const override;
    // Dimensions draw no knob of their own; an annotation draws it once laid out.
    bool drawsHookupHandle() const override { return !isDimensionAnnotation() && !stores.empty(); }
    // Drags the text along its path: the drag's part along the path moves the position, clamped to the
    // path (wrapped once on a closed one); vector becomes the movement made.
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector, std::uint64_t modifiers,
                                    const SegmentList& segments, double total, bool closed);
    std::int64_t dragAnnotationKnob(std::int64_t knob, platform::Point* vector, std::uint64_t modifiers,
                                    VLDBezier& path) override;
    double annotationKnobPosition() const override { return position; }
    void setAnnotationKnobPosition(double value, VLDBezier& path) override;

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
    // On screen, while the host is selected and the text is shifted off the path: the line from the
    // anchor on the path to the shifted text.
    void displayHookupLine(platform::GraphicsContext& context) const;
    // The runs' turned rects, with the vector shadow's reach; the zero rect without runs.
    platform::Rect annotationBounds() const;

    // Stored form: the settings equal annotations share are kept once by the archive store; the text,
    // position, shift, highlights and shadow are each use's own.
    virtual std::string_view className() const { return "VLDAnnotation"; }
    void setArchiveStoreRef(VLDArchiveStore* store) override { archiveStore = store; }
    VLDArchiveStore* archiveStoreRef() const { return archiveStore; }
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& reference) override;
    // Store bin and the tolerant match by which equal settings are stored once.
    virtual unsigned hashIndex() const { return 0; }
    virtual bool settingsMatch(const VLDAnnotation& other) const;

    // Text requests from the host; each lays the text out again along path.
    bool hasTextTarget() const override;
    VLDTextTarget* annotationTextTarget() override { return nullptr; }
    void changeTextColorWithUndo(const platform::Ref<const platform::Color>& color, VLDBezier& path) override;
    void setTextContents(const platform::Ref<const platform::AttributedString>& contents,
                         VLDBezier& path) override;
    void setSelectionFont(const platform::Ref<const platform::Font>& font, VLDBezier& path) override;
    void setParagraphAlignment(std::int32_t alignment, VLDBezier& path) override;
    void applyUnderlineOrStrike(std::int32_t style, std::int32_t mask, const std::string& key,
                                VLDBezier& path) override;
    void boldTextFont(VLDBezier& path) override;
    void italicTextFont(VLDBezier& path) override;
    void obliqueTextFont(VLDBezier& path) override;
    void changeTextToSize(double pointSize, VLDBezier& path) override;
    void scriptText(std::int64_t level, VLDBezier& path) override;
    void unscriptText(VLDBezier& path) override;
    void changeTextSize(double step, VLDBezier& path) override;
    void replaceWithString(const std::u16string& string, platform::Range range, VLDBezier& path) override;
    bool dropTextForPath(const platform::AttributedString& dropped, platform::Point point,
                         VLDBezier& path) override;
    bool dropPlainTextForPath(const std::string& dropped, platform::Point point, VLDBezier& path) override;
    // Where a drop at point goes into the text as laid out last: before or after the nearest letter, or
    // at the character under the point in a box; past the text's end clamps to the end.
    std::size_t characterIndexAtPoint(platform::Point point) const;

    std::int32_t annotationParagraphAlignment() const override;
    bool acceptsParagraphAlignment() const override;
    void turnKerningOffWithUndo(VLDBezier& path) override;
    void useStandardKerningWithUndo(VLDBezier& path) override;
    void tightenKerningWithUndo(VLDBezier& path) override;
    void loosenKerningWithUndo(VLDBezier& path) override;
    bool anyTextWithKerningOn() const override;
    bool anyTextWithKerningNotDefault() const override;
    // Every run of the commands' range gets kern (none removes the attribute), or has its kern moved by
    // delta, the attribute removed where the sum is no kern at all.
    void allRangesApplyKernNumber(std::optional<double> kern, VLDBezier& path);
    void allRangesDeltaKern(double delta, VLDBezier& path);

    // The part of the text the text commands change: {not found, 0} while not in use or without text;
    // the selection of the annotation panel while it shows this annotation with characters selected;
    // else the whole text.
    virtual platform::Range analyzeRange() const;
    // Asks the annotation panel for its text view's selection while it shows annotation; nothing when
    // it does not. The panel installs it: the annotations know no panels.
    using PanelSelectionQuery = std::optional<platform::Range> (*)(const VLDAnnotation& annotation);
    static void setPanelSelectionQuery(PanelSelectionQuery query);
    // Puts newContents in place of the text, laid out again along path and redisplayed; Undo swaps back.
    virtual void swapOldTextContents(const platform::Ref<const platform::AttributedString>& oldContents,
                                     const platform::Ref<const platform::AttributedString>& newContents,
                                     VLDBezier& path);

    // Every setting of source: highlights, text, shadow, codes, lengths and flags; no layout.
    friend void copyAnnotationSettings(VLDAnnotation& destination, const VLDAnnotation& source);

protected:
    struct FactoryTag {};
    explicit VLDAnnotation(FactoryTag);
    class StoredForm;

    // The shared settings' keys, and each use's own.
    platform::PlistDictionary sharedPropertyList() const;
    virtual void addDynamicProperties(platform::PlistDictionary* list) const;
    // Reads the keys present in a resolved list.
    void readPropertyList(const platform::PlistValue& list);
    static std::span<const VLDStoredField<VLDAnnotation>> sharedFields();
    static std::span<const VLDStoredField<VLDAnnotation>> perUseFields();
    // A stored length of an annotation or its dimension: within the largest stored, an infinite number
    // read as none (the length stays), as these readers always answered. In AnnotationStoredLength.h.
    template <typename Owner>
    static constexpr VLDStoredField<Owner> storedLength(std::string_view key, double Owner::*member);
    // The reference of these settings in the store, or the whole list without one.
    platform::PlistValue storedReference(platform::PlistDictionary shared) const;
    platform::PlistValue resolvedList(const platform::PlistValue& reference) const;
    // The annotation's own layout, without what a subclass adds.
    void layOutAlongPath(VLDBezier& path, const VLDColorModification& modification);
    void drawLaidOutText(VLDBezier& path, platform::GraphicsContext& context,
                         const VLDColorModification& modification, bool toImage);
    platform::Rect laidOutBounds(const VLDBezier& path) const;
    void applyToText(VLDBezier& path,
                     const std::function<void(platform::MutableAttributedString&, platform::Range)>& change);
    // Each attribute run of the commands' range changed by change, as one undoable step.
    void changeKernRuns(VLDBezier& path, const std::function<void(platform::TextAttributes&)>& change);
    // Whether some attribute run of the commands' range passes test.
    bool anyRunOfRange(const std::function<bool(const platform::TextAttributes&)>& test) const;
    void buildNullBoundsBoxAnnotationForPath(const VLDBezier& path);

    // Digits of stored numbers, and the size beyond which a stored length is damage and is repaired.
    static constexpr int kStoredPrecision = 12;
    static constexpr double kLargestStoredLength = 1e6;
    // Whether two stored settings lie closer than tolerance; a difference typed as the tolerance itself
    // is not closer, whatever the binary fractions make of it.
    static bool storedValuesMatch(double a, double b, double tolerance);
    void emptyTextStores() { stores.clear(); }

private:
    static VLDAnnoContainer* containerOf(const platform::TextStorage& storage);
    bool drawsVectorShadow(const VLDColorModification& colorModification) const;

    // Layout steps.
    void boxAnnotationForPath(const VLDBezier& path);
    void contourAnnotationForPath(const VLDBezier& path);
    void prepTextStores();
    platform::Ref<platform::TextStorage> textStorageSimpleBox();
    void setLocationForPath(const VLDBezier& path, double maxDescender);
    void computeEnclosingRectanglesForPath(const VLDBezier& path);

    platform::Ref<const platform::AttributedString> text;
    std::int32_t format = kFormatBox;
    std::int32_t show = kShowShow;
    double position = 0;
    double angle = 0;
    double shift = 0;
    double width = kDefaultAnnotateWidth;
    double slide = 0;
    double spacing = 0;
    platform::Rect enclosing;
    platform::Rect exactEnclosing;
    bool valid = false;
    platform::Ref<VLDRangeArray> highlights;
    platform::Ref<const VLDShadow> shadow;
    bool inspecting = false;
    std::vector<platform::Ref<platform::TextStorage>> stores;
    GraphicView* view = nullptr;
    VLDBezier* host = nullptr;
    VLDArchiveStore* archiveStore = nullptr;
};

// The user's default annotation: the factory annotation overlaid with "Annotation.Tobrenn", made on first
// use and kept.
platform::Ref<VLDAnnotation> sharedDefaultAnnotation();
