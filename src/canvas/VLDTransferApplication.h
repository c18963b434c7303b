#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class GraphicDocument;
class VLDAnnotation;
class VLDArrow;
class VLDDashPattern;
class VLDDimension;
class VLDGradientFill;
class VLDGraphic;
class VLDGraphicStyle;
class VLDPattern;
class VLDScale;
class VLDShadow;
class VLDTransfer;
namespace platform {
class AttributedString;
class Color;
class Image;
class UndoManager;
} // namespace platform

// What placing a library graphic and handing its attributes over ask of the drawing they arrive in: its
// drawing view, document, page layout, active layer and rulers. The document window implements it over
// its document and view; tests use fakes.
class TransferDrawing {
public:
    using Graphics = std::vector<platform::Ref<VLDGraphic>>;

    virtual ~TransferDrawing() = default;

    // The drawing view's bounds and frame, and the bounds of its scroll view's visible area; flipped.
    virtual platform::Rect viewBounds() const = 0;
    virtual platform::Rect viewFrame() const = 0;
    virtual platform::Rect visibleAreaBounds() const = 0;
    virtual double zoomPercent() const = 0;
    // The rulers: whether they show and the rectangles the two take.
    virtual bool isRulerOn() const = 0;
    virtual platform::Rect horizontalRulerRect() const = 0;
    virtual platform::Rect verticalRulerRect() const = 0;
    // The page layout and its pages, counted from 1 by pageNumberOfPoint and from 0 by boundsOfPage.
    virtual std::int64_t pagesAcross() const = 0;
    virtual std::int64_t pagesDown() const = 0;
    virtual std::int64_t pageNumberOfPoint(platform::Point point) const = 0;
    virtual platform::Rect boundsOfPage(std::size_t index) const = 0;
    // The active layer's drawing scale; null without one.
    virtual const VLDScale* activeLayerScale() const = 0;
    virtual platform::UndoManager* undoManager() const = 0;
    // What a graphic that joins the drawing links to; null in a drawing without a document.
    virtual GraphicDocument* graphicDocument() const = 0;

    // The view's selection and the graphic under a point (the selection first, then the active layer).
    virtual Graphics selectedGraphics() const = 0;
    virtual void deselectGraphics(const Graphics& graphics) = 0;
    virtual void selectGraphic(const platform::Ref<VLDGraphic>& graphic) = 0;
    virtual void selectGraphics(const Graphics& graphics) = 0;
    virtual platform::Ref<VLDGraphic> orderedGraphicUnderPoint(platform::Point point) const = 0;

    // The graphic as a PDF image graphic over visibleBounds, drawn with the grids and the page
    // background switched off (they are put back); null when none can be made.
    virtual platform::Ref<VLDGraphic> pdfImageGraphicForGraphic(const platform::Ref<VLDGraphic>& graphic,
                                                                const platform::Rect& visibleBounds) = 0;
    // The graphic as a bitmap image graphic at the origin of its visible bounds, which the view adds to
    // the drawing and selects; null when no image can be made.
    virtual platform::Ref<VLDGraphic>
    tiffImageGraphicForGraphic(const platform::Ref<VLDGraphic>& graphic) = 0;
};

// A change of one style field that a hand-over applies through the style panel.
struct TransferStyleParameter {
    enum class Field { drawsFill, fillColor, drawsLine, lineColor, lineWidth };
    Field field;
    // The number of the flags and the line width; the colour of the colour fields.
    platform::PlistValue number;
    platform::Ref<const platform::Color> color;
};

// The attribute panels a hand-over borrows, and the path-effect, annotation and dimension values that
// live beyond the graphic model. Each apply points the panel at the drawing's document, sets the value
// with undo on every graphic the panel processes (the selection; with none, the value becomes the
// panel's default for new graphics), and puts the panel's own document and target back. The panel
// framework installs it; tests install fakes.
class TransferPanels {
public:
    virtual ~TransferPanels() = default;
    virtual void applyGradientFill(TransferDrawing& drawing,
                                   const platform::Ref<const VLDGradientFill>& value) = 0;
    virtual void applyPattern(TransferDrawing& drawing, const platform::Ref<const VLDPattern>& value) = 0;
    virtual void applyGraphicStyle(TransferDrawing& drawing,
                                   const platform::Ref<const VLDGraphicStyle>& value) = 0;
    virtual void applyGraphicStyleParameter(TransferDrawing& drawing,
                                            const TransferStyleParameter& parameter) = 0;
    virtual void applyDashPattern(TransferDrawing& drawing,
                                  const platform::Ref<const VLDDashPattern>& value) = 0;
    // With the offset tweak on.
    virtual void applyArrow(TransferDrawing& drawing, const platform::Ref<const VLDArrow>& value) = 0;
    virtual void applyShadow(TransferDrawing& drawing, const platform::Ref<const VLDShadow>& value) = 0;
    // The source's crossover, annotation (at change level 100), dimension (likewise) and brush. Nothing
    // when the source does not accept the value or has none; else whether it is on (in use).
    virtual std::optional<bool> applyCrossOverFromGraphic(TransferDrawing& drawing,
                                                          const VLDGraphic& source) = 0;
    virtual std::optional<bool> applyAnnotationFromGraphic(TransferDrawing& drawing,
                                                           const VLDGraphic& source) = 0;
    virtual std::optional<bool> applyDimensionFromGraphic(TransferDrawing& drawing,
                                                          const VLDGraphic& source) = 0;
    virtual void applyBrushFromGraphic(TransferDrawing& drawing, const VLDGraphic& source) = 0;
    // A pasted annotation or dimension onto the selected paths that accept it, laid out at change level
    // 100 by the annotate or dimension panel, with undo; panels that keep neither apply nothing.
    virtual void applyAnnotation(TransferDrawing&, const platform::Ref<VLDAnnotation>&) {}
    virtual void applyDimension(TransferDrawing&, const platform::Ref<VLDDimension>&) {}
    // The report kind of that name on the selected dimensions, through the dimension panel, with undo.
    virtual void changeDimensionReport(TransferDrawing&, std::string_view) {}
    // Pasted text in place of the selected characters of the annotate panel's text; while the panel
    // shows, the selected paths' annotations take the new text as the panel's own named undo step.
    virtual void pasteAnnotationText(TransferDrawing&, const platform::AttributedString&) {}
    // A placed graphic's crossover or brush replaced by a new one, when it accepts them.
    virtual void resetCrossOver(VLDGraphic& graphic) = 0;
    virtual void resetBrush(VLDGraphic& graphic) = 0;
    // Whether the graphic answers a dimension (and so keeps its arrows).
    virtual bool answersDimension(const VLDGraphic& graphic) const = 0;
    // Whether the style panel shows lengths in millimetres (its line width presets follow).
    virtual bool styleLengthsInMillimetres() const { return false; }
    // The style and gradient new graphics get; null when the panels keep none.
    virtual platform::Ref<const VLDGraphicStyle> defaultGraphicStyle() const;
    virtual platform::Ref<const VLDGradientFill> defaultGradientFill() const;
    // The arrow the arrows panel gives new graphics (null when the panels keep none), and replacing it:
    // an arrow command with nothing selected that takes an arrow sets the default instead.
    virtual platform::Ref<const VLDArrow> defaultArrow() const;
    virtual void setDefaultArrow(const platform::Ref<const VLDArrow>&) {}
};

// Main thread only; null uninstalls. Without panels a hand-over applies nothing and names "Transfer".
void installTransferPanels(TransferPanels* panels);
TransferPanels* transferPanels();

// What the transfer settings of a graphic do when it arrives in a drawing from a library, by paste or
// by drop: a placed graphic is sized against a reference rectangle, positioned in it, stripped of the
// attributes that do not travel, converted to the chosen format and wrapped for the chosen interaction;
// a properties-only transfer hands its attributes to the selection instead.
class VLDTransferApplication {
public:
    // The interactive group classes a placed graphic is wrapped in.
    static constexpr std::string_view kScaleInteractiveClass = "VLDScaleInteractive";
    static constexpr std::string_view kFreezeInteractiveClass = "VLDFreezeInteractive";
    static constexpr std::string_view kUniformScaleInteractiveClass = "VLDUniformScaleInteractive";
    static constexpr std::string_view kFreeTransformInteractiveClass = "VLDFreeTransformInteractive";

    VLDTransferApplication(VLDTransfer& transfer, TransferDrawing& drawing)
        : transfer(transfer), drawing(drawing) {}

    // The graphic to insert: unchanged while the graphic scope is off. position is true for a paste and
    // false for a drop, where the graphic stays where it was dropped.
    platform::Ref<VLDGraphic> applyTransferWithGraphic(const platform::Ref<VLDGraphic>& graphic,
                                                       bool position);
    // The source's travelling attributes onto the selection, as one undo step named after them.
    void applyTransferFromGraphic(const VLDGraphic& source);
    // The same onto the graphic under point, the selection kept.
    void dropTransferFromGraphic(const VLDGraphic& source, platform::Point point);

    platform::Rect screenReferenceTransfer() const;
    platform::Rect docReferenceTransfer() const;
    platform::Rect pageReferenceTransfer() const;
    // The rectangle of the reference code; the zero rectangle for an unknown code.
    platform::Rect applyBounds() const;

    void applySize(platform::Size size, VLDGraphic& graphic) const;
    void applyScaleToGraphic(VLDGraphic& graphic) const;
    void applySizeInteractionTransferToGraphic(VLDGraphic& graphic) const;
    void applyPositionInteractionTransferToGraphic(VLDGraphic& graphic) const;
    void applyScopeTransferToGraphic(VLDGraphic& graphic) const;
    platform::Ref<VLDGraphic> applyFormatTransferWithGraphic(const platform::Ref<VLDGraphic>& graphic) const;
    // The wrapping group of the class, or the graphic itself when that class cannot be made.
    platform::Ref<VLDGraphic> interaction(std::string_view groupClass,
                                          const platform::Ref<VLDGraphic>& graphic) const;
    platform::Ref<VLDGraphic>
    applyInteractionTransferWithGraphic(const platform::Ref<VLDGraphic>& graphic) const;

private:
    platform::Ref<VLDGraphic> sizedPositionedConverted(const platform::Ref<VLDGraphic>& graphic,
                                                       bool position);

    VLDTransfer& transfer;
    TransferDrawing& drawing;
};
