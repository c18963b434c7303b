#pragma once

#include "exchange/dxf/model/DXFEntity.h"
#include "exchange/dxf/model/DXFPlaneTilt.h"

#include "platform/Geometry.h"
#include "platform/TextSingleLine.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class DXFAttributedString;
class DXFExportColorTable;
class DXFFontStyleRecord;
class DXFStyleTable;
class GraphicDocument;
class VLDAnnotation;
class VLDTextArea;
namespace platform {
class AttributedString;
}

// Horizontal justification of TEXT (group 72 values 0 to 5).
enum DXFTextHorizontalJustify : std::int32_t {
    DXFTextJustifyLeft = 554431,
    DXFTextJustifyCenter = 554432,
    DXFTextJustifyRight = 554433,
    DXFTextJustifyAligned = 554434,
    DXFTextJustifyMiddle = 554435,
    DXFTextJustifyFit = 554436,
};

// Vertical justification of TEXT (group 73 values 0 to 3).
enum DXFTextVerticalJustify : std::int32_t {
    DXFTextVerticalBaseline = 444431,
    DXFTextVerticalBottom = 444432,
    DXFTextVerticalMiddle = 444433,
    DXFTextVerticalTop = 444434,
};

// A TEXT record: one line of text with its %% special characters, height, rotation, style and
// justification. Cross-linking turns it into a styled string in its style's font and a box in drawing
// points; conversion makes a text graphic of it. Records are never written as TEXT: the MTEXT subclass
// writes them.
class DXFTextEntity : public DXFEntity {
public:
    DXFTextEntity* textEntity() override { return this; }
    // A text height at or below this takes the style's.
    static constexpr double kNoHeight = 0.001;
    // Style heights in points become font sizes this much larger: DXF heights measure capitals.
    static constexpr double kHeightToFontSize = 1.27;
    // Texts are given this much room to their left, so that a first glyph reaching left of its origin
    // still shows.
    static constexpr double kLeftMargin = 5;

    DXFTextEntity(const DXFLinePairList& pairs, std::size_t* mark);
    ~DXFTextEntity() override;

    bool hasPosition() const override { return true; }
    std::optional<std::string> entityType() const override { return "MTEXT"; }
    platform::Rect dxfBounds() const override;
    platform::Ref<VLDGraphic> vldGraphicWithZone() override;
    bool readsAllPairsWhenMade() const override { return true; }

    // A text graphic of the styled string for document, its box as laid out in the record's box, for a
    // caller that places it itself: no underline codes and no baseline or attachment placing.
    platform::Ref<VLDTextArea> vldTextAreaWithZone(GraphicDocument* document);
    // A text record stands on its own: it lays no annotation along a path.
    platform::Ref<VLDAnnotation> vldAnnotationWithZone(GraphicDocument* document) const;

    // The text step of cross-linking: style, styled string, box and rotation. Done after
    // crosslinkWithLineTypes, which gives the colour and position it uses.
    virtual void crosslinkTextAttributes(const DXFHeaderSection& header, const DXFStyleTable* styleTable);
    // Keeps the text step for the conversion, which takes it just before it lays the text out: measured
    // in one pass and laid out in the layers' later one, each text would be shaped twice, the shaper
    // having long forgotten it. For a record whose layer converts it; header and styleTable must last
    // until then.
    void deferTextAttributes(const DXFHeaderSection& header, const DXFStyleTable* styleTable);
    // Takes the deferred text step, if there is one.
    void completeTextAttributes();

    const std::u16string& textTextEntity() const { return text; }
    DXFAttributedString* dxfAttributedString() const { return attributed.get(); }
    double heightTextEntity() const { return height; }
    double rotationTextEntityAngle() const { return rotationAngle; }
    const std::string& styleNameTextEntity() const { return styleName; }
    std::int32_t justifyTextEntry() const { return justify; }
    std::int32_t verticalJustifyTextEntry() const { return verticalJustify; }
    bool useSecondAlignmentPoint() const { return useSecondPoint; }
    bool backwardTextEntity() const { return backward; }
    bool upsidedownTextEntity() const { return upsideDown; }
    double xStretchFactor() const { return xStretch; }
    const platform::Rect& vldTextRect() const { return textRect; }
    const std::vector<platform::Range>& underlineRanges() const { return underlines; }
    const std::vector<platform::Range>& overlineRanges() const { return overlines; }

    // The rotation the record gives, in DXF's degrees: code 50, or the direction vector of MTEXT.
    double dxfRotationDegrees() const;

    // Where a rectangle's origin corner, or another point of it, lies once the rectangle is turned by
    // angle about its centre.
    static platform::Point centerRotated(double angle, const platform::Rect& rect);
    static platform::Point rotatedAboutCenter(double angle, const platform::Rect& rect,
                                              platform::Point point);
    // A TEXT string with its %% codes decoded: %%c, %%d, %%p and %%% become their characters; %%u and
    // %%o are taken out and switch underline and overline, whose ranges (still open ones running to the
    // end) are given back; without range lists they become MTEXT's \L, \l, \O and \o codes.
    static std::u16string decodeSpecialCharacters(const std::u16string& text,
                                                  std::vector<platform::Range>* underlines,
                                                  std::vector<platform::Range>* overlines);

protected:
    // The export record of graphic (see DXFMTextEntity).
    DXFTextEntity(VLDGraphic& graphic, double x, double y, DXFHandleRegistry& registry);
    // TEXT's vertical justification; attributes keep it under another code.
    static constexpr std::int64_t kTextVerticalCode = 73;

    // Reads the codes TEXT and MTEXT share, a single line's vertical justification under verticalCode.
    DXFTextEntity(const DXFLinePairList& pairs, std::size_t* mark, bool multiline,
                  std::int64_t verticalCode = kTextVerticalCode);

    // Builds the text graphic; MTEXT places its box by its attachment.
    virtual platform::Ref<VLDTextArea> vldTextAreaWithZone();
    // The text graphic of contents with the record's overlines, box, style and width factor.
    platform::Ref<VLDTextArea>
    styledTextArea(const platform::Ref<const platform::AttributedString>& contents) const;
    // The laid-out box, at least as large as the record's.
    platform::Rect widenedBounds(VLDTextArea& area) const;
    // The line the area's contents were measured in, when they are the measured text.
    const platform::TextSingleLine* laidOutLine(const VLDTextArea& area) const;
    // Whether the box is moved so that the first glyph's baseline starts at the text's insertion or
    // alignment point (TEXT); MTEXT hangs its box from its attachment point instead.
    virtual bool placesByBaseline() const { return true; }
    // The extent in DXF units of a box given relative to the insertion point, turned with the text.
    platform::Rect turnedBounds(const platform::Rect& box) const;
    // The box of the laid-out text (area laid out in it) moved for the entity's anchor.
    virtual platform::Rect anchoredBounds(VLDTextArea& area, const platform::Rect& bounds) const {
        (void)area;
        return bounds;
    }

    void setText(std::u16string value) { text = std::move(value); }
    void setAttributed(platform::Ref<DXFAttributedString> value);
    void setTextRect(const platform::Rect& rect) { textRect = rect; }
    void setHeightTextEntity(double value) { height = value; }
    void setRotationTextEntityAngle(double value) { rotationAngle = value; }
    // The style record of the text's style name, when it is a font style.
    DXFFontStyleRecord* resolvedStyle(const DXFStyleTable* styleTable);

private:
    void readShared(bool multiline);
    // How far below the alignment point the baseline lies for the vertical justification.
    double baselineBelowPoint(const platform::AttributedString& styled) const;
    void readJustification(std::int64_t verticalCode);
    // A TEXT in a plane seen from below (DXFEntity::facesDown) is, seen from above, its own mirror across
    // the y axis: backward text at the mirrored place, turned the other way.
    void takeMirroredPlaneIntoDrawingAxes();
    // A TEXT in a plane standing upright, which seen from above would be a line, stands face up where its
    // points show from above, along its baseline's view.
    void standUprightTextFaceUp();
    // An MTEXT in a plane standing upright, whose point is the drawing's, stands face up where it is,
    // along its direction's view (the plane's own x axis' for one running straight up the plane).
    void turnUprightMultilineTextAlongItsView(const DXFPlaneTilt::DirectedFrame& frame);
    // An MTEXT in a plane seen from below or tilted (its extrusion; DXFPlaneTilt::ofDirectedFrame) is laid
    // out face up along its direction as seen from above and shown through the plane's view.
    void readMultilinePlane();
    // Aligned and fitted text runs from the insertion point to the second point: its direction gives the
    // rotation, and the text is stretched (fit) or sized (aligned) to that length.
    bool runsBetweenPoints() const;
    // The font size and stretch that make a text of natural width (points, unstretched) span the
    // points; pointSize is changed for aligned text only.
    void fitBetweenPoints(const DXFHeaderSection& header, double naturalWidth, double* pointSize);
    // The text area inside a free transform that mirrors it about its insertion point, for backward
    // and upside-down text.
    platform::Ref<VLDGraphic> mirrored(platform::Ref<VLDGraphic> area) const;

    std::u16string text;
    platform::Ref<DXFAttributedString> attributed;
    // The text step deferred to the conversion, while deferredHeader is set.
    const DXFHeaderSection* deferredHeader = nullptr;
    const DXFStyleTable* deferredStyles = nullptr;
    double thickness = 0;
    double height = 0;
    double rotationAngle = 0;
    double rotationDegrees = 0;
    bool rotationDefined = false;
    bool orientVectorDefined = false;
    double xOrientVector = 1;
    double yOrientVector = 0;
    double relativeXScale = 1;
    bool relativeXScaleDefined = false;
    double obliqueAngle = 0;
    std::string styleName = "STANDARD";
    bool backward = false;
    bool upsideDown = false;
    double xStretch = 1;
    std::int32_t justify = DXFTextJustifyLeft;
    bool useSecondPoint = false;
    // Codes 11 and 21 were read for aligned or fitted text, which starts at its insertion point.
    bool hasSpanPoint = false;
    double xSecondPoint = 0;
    double ySecondPoint = 0;
    double zSecondPoint = 0;
    std::int32_t verticalJustify = DXFTextVerticalBaseline;
    platform::Rect textRect;
    // The styled text's line as measured, that text and its edits then.
    std::optional<platform::TextSingleLine> measuredLine;
    platform::Ref<const platform::AttributedString> measuredText;
    unsigned long measuredChanges = 0;
    // The drawing point DXF turns the text about: its insertion or alignment point.
    platform::Point pivot;
    // Where the first glyph's baseline starts, in drawing points.
    platform::Point baselineStart;
    bool multilineText = false;
    std::vector<platform::Range> underlines;
    std::vector<platform::Range> overlines;
};
