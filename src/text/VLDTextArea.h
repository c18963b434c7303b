#pragma once

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDTabs.h"
#include "attributes/VLDTextShadowHooks.h"
#include "model/VLDGraphic.h"
#include "model/VLDHighlightRange.h"
#include "model/VLDTextTarget.h"
#include "text/VLDTextAreaChain.h"
#include "text/VLDTextAreaTypingWatch.h"
#include "text/VLDTextRunCommands.h"

#include "foundation/VLDAttributeRuns.h"

#include "platform/AffineTransform.h"
#include "platform/AttributedString.h"
#include "platform/Geometry.h"
#include "platform/Timer.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class VLDParagraph;
namespace platform {
class BezierPath;
class Color;
class EventSource;
class LayoutManager;
class Menu;
class MutableAttributedString;
class ParagraphStyle;
class PopUpButton;
class Shadow;
class Slider;
class TextContainer;
class TextField;
class TextStorage;
} // namespace platform
class TextEditingHooks;
class VLDAnnotation;
class VLDRectangle;
class VLDEditTextView;

// The text graphic: an attributed string laid out in a rectangular box (or inside the graphic that contains
// it), turned by its own angle and stretched in x and y by its stretch transform. It draws its box like a
// shape (line, fill, gradient, pattern, hatch), then its text with the paragraph settings, its shadow,
// overlines and tab leaders, and the marks that tell text does not fit. Layout goes through one layout
// manager and container shared by every text area, lent for one pass at a time. The commands on the runs
// of its text (the command range, the inspected run, attributes and characters) are VLDTextRunCommands.
// Concerns of their own: the chain of linked areas and its flow (VLDTextAreaChain, owned), the handles
// (VLDTextAreaHandles), knob drags (VLDTextAreaKnobDrags), tab markers (VLDTextAreaTabMarkers), the tab
// set list (VLDTextAreaTabSets), overlines (VLDTextAreaOverlines), glyph styles (VLDTextAreaStylize),
// conversion to paths (VLDTextAreaConversion), the stored fields (VLDTextAreaStoredForm), glyph measures
// (VLDTextAreaGlyphMeasures), the turned box (VLDTextAreaTurn), the drawn stretch (VLDTextAreaStretch),
// moves, turns and font scaling (VLDTextAreaMorph), dropped text (VLDTextAreaDrops), box changes with
// undo (VLDTextAreaBoxChanges) and the typing watch (VLDTextAreaTypingWatch, owned).
// Main thread only.
class VLDTextArea : public VLDGraphic,
                    public VLDTextTarget,
                    public VLDTextShadowHooks,
                    public VLDTextRunCommands {
public:
    static constexpr std::string_view kClassName = "VLDTextArea";
    static constexpr std::array<std::string_view, 1> kGraphicKinds{kClassName};
    // The connection indexes of the link ends: text flows in at 0, out at 1.
    static constexpr std::int64_t kInLinkConnectionIndex = 0;
    static constexpr std::int64_t kOutLinkConnectionIndex = 1;
    // The smallest box.
    static constexpr double kMinWidth = 10;
    static constexpr double kMinHeight = 15;

    VLDTextArea();
    ~VLDTextArea() override;

    // A text area showing "Insert Text" in bounds; a zero width sizes the box to twice the text.
    static platform::Ref<VLDTextArea> defaultGraphicWithBounds(const platform::Rect& bounds);
    // A text area width wide holding text in the text style for new text, its height fitted to the text;
    // pasted text becomes one.
    static platform::Ref<VLDTextArea> textAreaWithString(const std::string& text, double width);

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    platform::Ref<VLDGraphic> copy() const override;
    platform::Ref<VLDGraphic> copyIncludingConnections() const override;
    void loadNullProperties() override;
    void transferAttributesFromGraphic(const VLDGraphic& other) override;
    // An image, a line carrying the text, glyph paths (plain or continuous beziers, grouped) or a join with
    // the glyphs cut out of the box; nothing while the text is edited.
    bool acceptsConvertToClass(std::string_view className) const override;
    // The line, rectangle and rotated rectangle carry the text as their annotation; the path classes give
    // a Fixed group of glyph paths (the box first when it draws) and the join its even-odd box; a text
    // of blanks gives nothing (VLDTextAreaConversion).
    std::vector<platform::Ref<VLDGraphic>> convertToClass(std::string_view className) const override;

    // Contents
    platform::Ref<const platform::AttributedString> vldContents() const override { return contents; }
    // Sets the text and nothing else.
    void setVLDContents(platform::Ref<const platform::AttributedString> value) override;
    // Sets the text and restarts the typing watch.
    void setVLDContentsWithAttributedString(platform::Ref<const platform::AttributedString> value);
    void setVLDContentsWithMutableAttributedString(const platform::MutableAttributedString& value);
    // The whole text replaced by plain text, which takes the attributes of the first character replaced,
    // then the text style for new text.
    void setVLDContentsWithString(const std::string& text);
    // The undoable change of contents; names no action.
    void swapOldTextContents(platform::Ref<const platform::AttributedString> oldContents,
                             platform::Ref<const platform::AttributedString> newContents);
    void swapWithUndoVLDContents(platform::Ref<const platform::AttributedString> newContents,
                                 platform::Ref<const platform::AttributedString> oldContents);
    // The font over the whole text, with undo.
    void setFont(const platform::Ref<const platform::Font>& font);
    // The quiet time after a change of contents before it is announced (VLDTextAreaTypingWatch).
    const VLDTextAreaTypingWatch& typingWatch() const { return typing; }
    // Announces a change of contents: the inspected run is forgotten, the graphic and its attributes changed.
    virtual void contentsChanged();
    // The same text as the annotation a path carries: one shown box as wide as this box, turned with the
    // path, with this text area's shadow when that is on.
    platform::Ref<VLDAnnotation> annotationEquivalent() const;

    // Geometry
    platform::Rect hiddenBounds() const override;
    void setHiddenBounds(const platform::Rect& bounds) override;
    platform::Rect generateHiddenBounds() const override;
    // Unbounded: a contained text's bounds are its container's, which change without telling the text.
    TapeReach generateTapeReach() const override;
    platform::Rect generateVisibleBounds() const override;
    platform::Rect generateSelectedBounds() const override;
    // The turned box's bounds while turned, else the hidden bounds.
    platform::Rect alignmentBounds() const override;
    void generateBezPathForRubberbandSelect() const override;
    // A text area is a filled obstacle for text flowing around it.
    platform::Ref<platform::BezierPath> flowAroundPathFilled(bool* filled) const override;
    platform::Rect contentBounds() const override;
    platform::Rect exactBounds() const override;
    bool graphicHitPoint(platform::Point point, double tolerance) const override;
    // The box grown by half the hit distance and the handle margin, turned with the box while it is
    // turned by more than 0.05 (and the shadow is off); else the selected (or visible) bounds so grown.
    bool graphicIsUnderPoint(platform::Point point) const override;
    // Box knobs 1 to 8 resize along the box's own axes, held at the opposite knob and at least as large
    // as the first glyph; stretch handles 9 to 11 resize and stretch the text (each side at least 5);
    // knob 12 turns the text, in 15-degree steps with Shift (VLDTextAreaKnobDrags). A contained text hands
    // every knob to its container. vector comes back as the distance the knob really moved.
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    bool createWithEvent(const platform::Event& event, GraphicView& creatingView) override;
    void moveBy(platform::Point vector) override;
    void didMoveWithVector(platform::Point vector) override;
    // Moves and turns turn and move the box (VLDTextAreaMorph); any other transform acts by its text
    // morph method: Box scales the box (origin and font sizes stay), Stretch maps the box and stretches
    // the drawn text, Font scales the font sizes (VLDTextAreaMorph), Width scales only the width.
    void transformGraphic(const VLDAffineTrans& transform) override;
    // Centre (0), the edge middles clockwise from the top (1 to 4), then the corners (5 to 8).
    std::size_t nSnappingPoints() const override { return 9; }
    platform::Point snappingPointAtIndex(std::size_t index) const override;
    // Short texts go into libraries as their outlines.
    bool requiresLibraryConversion() const override;
    platform::Ref<VLDGraphic> convertForLibrary() const override;
    bool hasContent(std::int32_t kind) const override;
    // Words for a text of more than 20 characters and more than 10 words, else characters.
    std::int32_t primaryContentMetric() const override;
    double metricForContent(std::int32_t kind) const override;
    // The index a drop at point (drawing coordinates) inserts at: the character under it, the next one
    // past a glyph's middle, at most the text's length.
    virtual std::size_t dropCharacterIndexAtPoint(platform::Point point) const;
    // Only the quarter turns (2 and 3) and specs past the mirror: a text is never mirrored.
    bool acceptsFlipWithFlipSpec(std::int32_t flipSpec) const override;
    // A quarter turn adds ±π/2 to the rotation, kept in [0, 2π); other specs change nothing.
    platform::Ref<VLDGraphic> flipWithFlipSpec(std::int32_t flipSpec) override;
    platform::Ref<platform::BezierPath> bezPath() const override;
    platform::Ref<platform::BezierPath> bezPathForGradientFill() const override;
    // The unrotated outline that is filled and stroked: the box; kinds with an outline of their own
    // answer theirs.
    virtual platform::Ref<platform::BezierPath> textBoxPath() const;
    double rotationRadians() const override { return rotation; }
    void setRotationRadians(double radians) override;
    double rotateRadiansText() const { return rotation; }
    void setRotateRadiansText(double radians) { setRotationRadians(radians); }

    // The x/y stretch: m11 and m22 of the stretch transform (read by VLDTextAreaStretch). Values whose
    // magnitude is not strictly between 0.00005 and 500 are refused.
    std::optional<platform::AffineTransform> combinedTransforms() const override { return stretch; }
    void setCombinedTransforms(std::optional<platform::AffineTransform> value) { stretch = std::move(value); }
    void setXStretch(double value);
    void setYStretch(double value);

    // Knobs: 1 to 8 the box knobs on the turned box, 9 to 11 the stretch handles (left-right, up-down,
    // corner), 12 the rotation knob, 13 and 14 the in and out link handles (VLDTextAreaHandles numbers
    // them).
    // The centre for a number that names no knob.
    platform::Point rotatedPointForKnob(std::int64_t knob) const;
    platform::Point pointForKnob(std::int64_t knob) const override { return rotatedPointForKnob(knob); }
    platform::Point cursorPointForKnob(std::int64_t knob) const override;
    std::uint64_t knobMask() const override;
    std::int64_t nKnobs() const override;
    // The knob of the box under point: box knobs, then the stretch and link handles (VLDTextAreaHandles);
    // 0 for none.
    virtual std::int64_t textBoxKnobUnderPoint(platform::Point point) const;
    // A contained text asks its container; the rotation knob is found only where nothing else is.
    std::int64_t knobUnderPoint(platform::Point point) const override;
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    // Text link connectors join at the link handles: the in link at knob 13, the out link at knob 14.
    platform::Point pointForConnectionIndex(std::int64_t index, const VLDConnectorSpec& spec) const override;
    // Node editing: the rotation knob is a node of its own; stretch and link handles are no nodes.
    void selectNodes(std::vector<VLDNode>* nodes, const platform::Rect& rect) override;
    bool editKnob(std::int64_t knob, const std::vector<VLDNode>& nodes, VLDNode* conflict) const override;
    // The share of alpha highlights keep: 0.6 in the main window, else 0.3.
    double adjustCompositeFractionForMainWindow() const;

    // Layout and measurement
    // Where the text is laid out: the containing graphic's box or the interior bounds, divided by the
    // stretch.
    virtual platform::Rect layoutBounds() const;
    // Lines keep inside a containing shape or clear of the graphics in front.
    bool needsShapedLayout() const;
    platform::Size requiredSize(double width) const;
    static platform::Size minSize() { return {kMinWidth, kMinHeight}; }
    platform::Size maxSize() const;
    // Grows the box until the text fits, with undo; nothing when it fits already.
    void fitTextBox() override;
    // The box at its natural size: as tall as the text needs at its width (one line of it for a box no
    // wider than 50); a stretched text keeps its box.
    platform::PlistValue naturalProperties() const override;
    platform::PlistValue currentNaturalProperties() const override;
    void overlayProperties(const platform::PlistValue& properties) override;
    // Stray tail indents of pasted paragraphs (below 0, or beyond a quarter of the box) set to 0.
    void cleanNegativeParagraphs();
    // A text just brought in: its stray indents cleaned, its box as tall as the text at the box width.
    void fitImportedTextHeight();
    bool someDoesntFit() const { return doesntFit; }
    void setSomeDoesntFit(bool value) { doesntFit = value; }

    // Editing in place, through the drawing view's editor laid over the box.
    bool isGraphicEditable() const override { return true; }
    void startEditingWithEvent(const platform::Event* event, GraphicView& view) override;
    void endEditingInView(GraphicView& view) override;
    // The editor's typing attributes: those of the first character, or of the text style for new text
    // with the default paragraph and one default tab set.
    void initiateFontWithTextView(VLDEditTextView& editor);
    // The editor's text changed by other means than its own commands: the box grows to the text.
    void textDidChange(const platform::Object* sender);
    // Typing changed the editor's text; a box that is not grown by its text places the editor again.
    virtual void editorTextDidChange() {}
    // The editor while this text area is edited; null otherwise.
    VLDEditTextView* editTextView() const;
    bool isBeingEdited() const { return editTextView() != nullptr; }
    // Sizes the box to its text, keeping the top-left corner where it is on a turned box.
    void setTextAreaSize();
    void checkTextBounds() override;
    bool sizeToFitUponEditComplete() const { return sizeToFitAtEnd; }
    void setSizeToFitUponEditComplete(bool value) { sizeToFitAtEnd = value; }
    const std::optional<platform::AffineTransform>& holdWhileEditingTransforms() const;

    // Drawing
    void drawWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                      const VLDColorModification& colorModification, bool toImage = false) const override;
    // The text, its shadow, overlines and leaders; with leadersOnly only overlines and leaders.
    void drawTextWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                          const VLDColorModification& colorModification, bool toImage,
                          bool leadersOnly) const;
    // Lays text out as drawing lays out the contents (the layout bounds' width with its slack, the
    // padding) and lends the layout manager and container to body for the call. The glyphs sit at the
    // layout bounds' origin, the tab leaders at the hidden bounds' origin.
    void withDrawingLayout(
        const platform::Ref<const platform::AttributedString>& text,
        const std::function<void(platform::LayoutManager&, platform::TextContainer&)>& body) const;
    // The overline bars of the text as laid out by layoutManager in container, in drawing coordinates,
    // each with its run's colour (null for black).
    struct OverlineBar {
        platform::Rect rect;
        platform::Ref<const platform::Color> color;
    };
    std::vector<OverlineBar> overlineBars(platform::LayoutManager& layoutManager,
                                          platform::TextContainer& container) const;
    void drawOverlinesWithLayoutManager(platform::GraphicsContext& context,
                                        platform::LayoutManager& layoutManager, platform::Range fullRange,
                                        platform::TextContainer& container,
                                        std::vector<platform::Ref<platform::BezierPath>>* loadPaths) override;
    void drawLeadersWithLayoutManager(platform::GraphicsContext& context,
                                      platform::LayoutManager& layoutManager, platform::Range range,
                                      platform::TextContainer& container,
                                      const VLDColorModification& colorModification) override;
    std::optional<double> zoomPercent() const override;
    // The text area fitted into a library cell: box, pattern (whose non-overlay form keeps the back
    // stroke here), front stroke and text, turned with the box; no hatch or colour modification.
    void drawLibRecordInRect(platform::GraphicsContext& context, const platform::Rect& rect) const override;

    // Overlines, highlights and tabs
    std::vector<platform::Range> overlines() const override;
    const platform::Ref<VLDRangeArray>& overlineRanges() const { return overlineList; }
    void setOverlineRanges(platform::Ref<VLDRangeArray> value) { overlineList = std::move(value); }
    bool anyHighlights() const override;
    bool anySpellingHighlights() const override;
    // Selecting or deselecting ends the inspection of a run.
    void setSelected(bool select) override;
    // The highlights over the text laid out in container, then the inspecting highlight when the drawer
    // shows it.
    void highlightSelectionWithLayoutManager(platform::GraphicsContext& context,
                                             platform::LayoutManager& layoutManager,
                                             platform::Range fullRange,
                                             platform::TextContainer& container) const;
    const std::vector<platform::Ref<VLDTabs>>& tabs() const { return tabSets; }
    void setTabs(std::vector<platform::Ref<VLDTabs>> value) { tabSets = std::move(value); }
    bool anyTabLeaders() const override;
    bool tabsOnScreen() const override { return showTabs; }
    void setTabsOnScreen(bool value) override { showTabs = value && acceptsParagraph(); }
    // The text itself while it accepts paragraph settings.
    VLDGraphic* tabTarget() const override;
    // The strip of tab markers above the box while it is edited (VLDTextAreaTabMarkers).
    void drawTabs(platform::GraphicsContext& context) const override;
    // Where the leader menu finds the named dash patterns, in the dashes panel's order; installed by the
    // application, none until then.
    static void
    installNamedLeaderDashes(std::function<std::vector<platform::Ref<const VLDDashPattern>>()> source);
    // The named patterns the leader menu lists now: none until a source is installed.
    static std::vector<platform::Ref<const VLDDashPattern>> leaderDashPatterns();

    // Paragraph and tab values of the edited text (the whole text)
    // The paragraph at the start of the edited text (the default paragraph when it has none), with the
    // text's padding.
    platform::Ref<VLDParagraph> graphicParagraph() override;
    // The paragraph's style over the edited text, replacing its tab stops too; the padding is not taken.
    void setGraphicParagraph(const platform::Ref<const VLDParagraph>& paragraph);
    // The same, keeping the stops of graphicTabs.
    void setRespectingTabsGraphicParagraph(const platform::Ref<const VLDParagraph>& paragraph) override;
    // The set of the text's list that covers the edited text, its stops read again from the paragraph
    // style there; made and put in order in the list when none covers it. Null for empty text or text
    // without a paragraph style.
    platform::Ref<VLDTabs> graphicTabs() override;
    // The set's stops over the edited text, and the set as the text's one set, with undo of both.
    void setGraphicTabs(const platform::Ref<const VLDTabs>& tabs) override;
    std::optional<double> lineFragmentPaddingNumber() const override;
    // Sets the padding keeping the text in place: the box grows by the change on each side.
    void setLineFragmentPaddingWithNumber(double value) override;

    // Switches and settings
    bool flowAround() const override { return flows; }
    void setFlowAround(bool value) override { flows = value; }
    double lineFragmentPadding() const { return padding; }
    // Values that are no number are refused.
    void setLineFragmentPadding(double value);
    // Keeps the text in place: the box moves left by the change and grows by twice it.
    void setAndAdjustLineFragmentPadding(double value);
    // The contents held aside while text shadows are scaled for a bitmap.
    const platform::Ref<const platform::AttributedString>& holdRestoreContents() const;
    void setHoldRestoreContents(platform::Ref<const platform::AttributedString> value);
    double textFontStrokeWidth() const { return strokeWidth; }
    void setTextFontStrokeWidth(double value) { strokeWidth = value; }
    platform::Ref<const VLDDashPattern> dashPattern() const override { return dash; }
    void setDashPattern(platform::Ref<const VLDDashPattern> value) override;

    // Containing graphic: a contained text takes its bounds from the graphic and does not move by itself.
    VLDGraphic* containingGraphic() const override { return container; }
    std::string containingGraphicTagString() const override { return containerTag; }
    void setContainingGraphicO(VLDGraphic* graphic) override { container = graphic; }
    void setContainingGraphicTagString(const std::string& tag) override { containerTag = tag; }
    void registerConnectionToGraphic(VLDGraphic& graphic) override;
    // After loading: the container named by the stored tag, found in the layer's graphics, takes the text
    // again; a tag naming no graphic there is cleared.
    void registerTextAreaWithLayer(GraphicLayer& layer) override;
    void unRegisterConnectionToGraphic(VLDGraphic& graphic) override;
    void establishConnections() override;
    void removeConnections() override;
    void deleteConnections() override;
    void forgetDestroyedGraphic(const VLDGraphic& gone) override;
    void cleanDanglineConnectionsWithValidTagStrings(const ValidTagStrings& valid) override;
    bool requiresConnectionCheck() const override;
    void changeReferencesWithTagString(const std::string& oldTagString, std::uint32_t newTag,
                                       const std::string& newTagString, VLDGraphic& graphic) override;
    void changeReferencesWithTags(const TagChanges& changes) override;
    bool isMasterGraphic() const override { return containerTag.empty(); }
    bool acceptsConnections() const override { return containerTag.empty(); }

    // What the text area is and accepts
    bool isTextArea() const override { return true; }
    bool hasTextTarget() const override { return true; }
    // Over the edited selection while the text is edited, else over the whole text.
    void changeTextAttributes(const std::function<void(platform::TextAttributes&)>& change) override;
    bool canExportText() const override { return true; }
    bool acceptsFlowAround() const override { return true; }
    bool acceptsTextLink() const override { return true; }
    bool acceptsFill() const override { return true; }
    bool acceptsDashes() const override { return true; }
    bool acceptsRotationTransform() const override { return true; }
    bool acceptsUniformScalingTransform() const override { return true; }
    bool acceptsScalingTransform() const override { return true; }
    bool acceptsRotationAttribute() const override { return true; }
    bool acceptsSnap() const override { return true; }
    bool acceptsStyle() const override { return true; }
    bool acceptsPattern() const override { return true; }
    bool acceptsHatch() const override { return true; }
    bool acceptsShadow() const override { return true; }
    bool acceptsGradientFill() const override { return true; }
    bool acceptsParagraph() const override { return true; }
    std::optional<std::string> preferredTouchBar() const override;
    platform::Ref<const platform::AttributedString> mirrorTextContent() const override { return contents; }
    VLDTextTarget* textTargetInterface() override { return this; }
    VLDTextLinkTarget* textLinkTargetInterface() override { return &chain; }
    void textTextForGraphic(std::vector<std::string>* rows) const override;
    // Stored form
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

    // Text target
    std::optional<std::u16string> textTarget() const override;
    platform::Ref<const platform::AttributedString> textContents() const override { return contents; }
    void setTextContents(const platform::Ref<const platform::AttributedString>& value) override;
    platform::Ref<const platform::Font> selectionFont() const override;
    // The font over the command range, or the typing font at a caret; the box grows to the text.
    void setSelectionFont(const platform::Ref<const platform::Font>& font) override;
    void setSelectionFontFamily(const std::string& family) override;
    void changeFontFamily(const std::string& family) override;
    std::int32_t paragraphAlignment() const override;
    void setParagraphAlignment(std::int32_t alignment) override;
    bool acceptsParagraphAlignment() const override { return true; }
    void checkTraitsAcceptsUnderline(bool* acceptsUnderline, std::int32_t* underlineBits,
                                     std::int32_t* strikeBits) const override;
    void checkTraitsAcceptsBold(bool* acceptsBold, bool* acceptsItalic, bool* isBold, bool* isItalic,
                                bool* isOblique, bool* isOverline, bool* acceptsOverline) const override;
    void applyUnderlineOrStrike(std::int32_t style, std::int32_t mask, const std::string& key) override;
    void applyOverline(bool overline) override;
    void boldTextFont() override;
    void italicTextFont() override;
    void obliqueTextFont() override;
    void changeTextWeight(std::int64_t senderTag) override;
    bool canAnyTextChangeWeight(bool heavier) const override;
    void changeTextSize(double step) override;
    void changeTextToSize(double pointSize) override;
    void scriptText(std::int64_t level) override;
    void unscriptText() override;
    void touchBarSetTextColor(const platform::Ref<const platform::Color>& color, bool withUndo) override;
    void changeTextColorWithUndo(const platform::Ref<const platform::Color>& color) override;
    // Every run of the whole text, not only the edited selection, through the panel's conversion;
    // one undo step "Change Text".
    void changeTextAttributes(const platform::FontPanel& sender) override;
    void kernOffTextFontAction() override;
    void kernDefaultTextFontAction() override;
    void loosenKerningWithUndo() override;
    void tightenKerningWithUndo() override;
    bool anyTextWithKerningOn() const override;
    bool anyTextWithKerningNotDefault() const override;
    void copyFontTextFontAction() override;
    void pasteFontTextFontAction() override;
    bool anyTabs() const override { return !tabSets.empty(); }
    std::optional<platform::PlistData> tabsData() const override;
    bool anyParagraph() const override;
    std::optional<platform::PlistData> paragraphData() const override;
    void clearAllHighlights() override;
    // Marks every misspelt word of the text as a spelling highlight and, with grammar checking on and a
    // grammar checker installed, every grammar problem as a grammar highlight; the old marks go.
    void markSpellingAndGrammar();
    void addHighlightRange(const VLDHighlightRange& range) override;
    void clearSpellSelectedRange(platform::Range range) override;
    void replaceWithString(const std::u16string& string, const VLDRange& range) override;
    platform::Ref<VLDRangeArray> highlightRanges() const override;

    // ---- Fit and fonts over the command range (VLDTextRunCommands)
    // Whether the whole text is laid out inside the box; yes when it cannot be measured or flows on.
    bool doesTextFit() const;
    // The box grown to what the text needs at its width, keeping its origin; it never shrinks.
    void adjustBoundsAfterFontChange();
    // Font traits (2 bold, 1 italic) toggled over the command range or on the typing font.
    void textFontWithTrait(std::uint64_t trait);

    // Kerning over the command range, through the run commands.
    void turnKerningOffWithUndo() override { allRangesApplyKernNumber(0.0); }
    void useStandardKerningWithUndo() override { allRangesApplyKernNumber(std::nullopt); }

    // Text shadows are raster shadows: scaled for a bitmap export and put back after it.
    bool anyBitmapShadows() const override;
    void scaleBitmapShadow(double factor) override;
    void restoreBitmapShadow(double factor) override;

    // ---- Colour spaces: a text area answers for the colours of its text and its tab leaders
    std::optional<std::string> vldColorSpaceName() const override;
    // One VLDTextColorList value: the text's colours and the leaders' in the colour space, or as they are.
    std::optional<std::vector<platform::Ref<const VLDAttributeValue>>>
    mappedColorDictionariesWithColorSpaceName(std::string_view colorSpaceName) const override;
    std::vector<platform::Ref<const VLDAttributeValue>> unmappedColorDictionaries() const override;
    // The text takes the list's colours with undo of the whole text; the leaders take theirs.
    void mapWithColorDictionaries(const std::vector<platform::Ref<const VLDAttributeValue>>& values) override;

    // Text links: the chain this area belongs to and the flow of text along it.
    bool allowTextLink() const override { return allowLink; }
    VLDTextAreaChain& textChain() { return chain; }
    const VLDTextAreaChain& textChain() const { return chain; }
    // The text-link connector that leaves this text; null when the text flows nowhere.
    VLDGraphic* postLinkTextConnector() const override;
    // The link that brings text in; null when none.
    VLDGraphic* preLinkTextConnector() const override;
    // Marks this text and the texts after it in its chain while reflow applies to them.
    void setNeedsReflow(bool value) override;
    bool textLinkAllowedToKnob(std::int64_t knob) const override;
    bool isLinkKnob(std::int64_t knob) const override;
    std::int64_t maxConnectionsForConnectorSpec(const VLDConnectorSpec& spec) const override;
    std::int64_t connectionIndexNearestPoint(platform::Point point, const VLDConnectorSpec& spec,
                                             const VLDGraphic* excluding) const override;
    // A dropped link's neighbours let go of their flow layout; an emptied text is marked for removal.
    void unRegisterConnectionFromGraphic(const VLDGraphic& graphic) override;
    void setGraphicDocument(GraphicDocument* document) override;

protected:
    bool readsStoredKey(std::string_view key) const override;
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;

private:
    // The run commands edit the text through the text area's own machinery.
    friend class VLDTextRunCommands;
    friend class VLDTextAreaChain;
    friend class VLDTextAreaTabMarkers;
    friend class VLDTextAreaStylize;
    friend class VLDTextAreaTabSets;
    friend class VLDTextAreaKnobDrags;
    friend class VLDTextAreaHandles;
    friend class VLDTextAreaConversion;
    friend class VLDTextAreaStoredForm;
    friend class VLDTextAreaOverlines;
    friend class VLDTextAreaGlyphMeasures;
    friend class VLDTextAreaBoxChanges;
    // One layout pass over the text in a container of size, through the shared layout machinery.
    class LayoutPass;
    void copyTextAreaValues(VLDTextArea& copied) const;
    // Lays the contents out in a container of size with the text's padding, as measuring does (no shaped
    // lines), and lends the layout manager and container to body for the call.
    void withLayoutOfSize(
        platform::Size size,
        const std::function<void(platform::LayoutManager&, platform::TextContainer&)>& body) const;
    // The hidden bounds' own rect, ignoring a containing graphic.
    platform::Rect ownBounds() const;
    void drawBox(platform::GraphicsContext& context, const VLDColorModification& colorModification,
                 bool front, bool libraryCell = false) const;
    // The frame around the box while it is edited, in the editor's border colour.
    void drawEditingBox(platform::GraphicsContext& context) const;
    void drawLineOfLeaders(platform::GraphicsContext& context, platform::LayoutManager& layoutManager,
                           platform::Range line, platform::TextContainer& container, std::size_t start,
                           const VLDTabs& tabs, bool* lineAlternate,
                           const VLDColorModification& colorModification) const;
    // The range paragraph and tab values are read from and put over.
    platform::Range editedRange() const;
    void setGraphicParagraphStyle(const platform::ParagraphStyle& style);
    // Replaces the contents with a copy edited by edit, with undo.
    void editContents(const std::function<void(platform::MutableAttributedString&)>& edit);
    void fontsEdited(
        const std::function<platform::Ref<const platform::Font>(const platform::Ref<const platform::Font>&)>&
            change);
    // Changes a copy of the contents over the command range and stores it with undo, the editor's
    // selection set again; at a caret only the typing attributes change. afterStore learns whether
    // onRange changed something and whether the change was on the editor's selection.
    bool commandOnRangeOrTyping(
        const std::function<bool(platform::MutableAttributedString&, platform::Range)>& onRange,
        const std::function<void(platform::TextAttributes&)>& onTyping,
        const std::function<void(bool changed, bool selection)>& afterStore);
    void kernRunsOfCommandRange(const std::function<void(platform::TextAttributes&)>& change);

    platform::Ref<const platform::AttributedString> contents;
    // The box of a free text area; the bounds caches follow it.
    platform::Rect box;
    double rotation = 0;
    std::optional<platform::AffineTransform> stretch;
    std::string containerTag;
    VLDGraphic* container = nullptr;
    platform::Ref<VLDRangeArray> highlightList;
    platform::Ref<VLDRangeArray> overlineList;
    std::vector<platform::Ref<VLDTabs>> tabSets;
    // The stops at the editor's caret.
    platform::Ref<VLDTabs> typingTabSet;
    platform::Ref<const VLDDashPattern> dash;
    double strokeWidth = 3;
    double padding = 5;
    bool allowLink = false;
    bool flows = false;
    bool showTabs = false;
    // Set while the box is dragged out on creation, which resizes as any graphic does.
    bool creatingBox = false;
    mutable bool doesntFit = false;
    bool sizeToFitAtEnd = false;
    VLDTextAreaChain chain{*this};
    VLDTextAreaTypingWatch typing{*this};
    // What a text holds only while its shadows are scaled for a bitmap (its own contents) or while it is
    // edited in place (the stretch set aside, the drawing view and its editor). Made when first needed, so
    // that the many texts of a large drawing stay small.
    struct HeldAside {
        platform::Ref<const platform::AttributedString> contents;
        std::optional<platform::AffineTransform> stretch;
        TextEditingHooks* editingHost = nullptr;
        VLDEditTextView* editor = nullptr;
    };
    HeldAside& heldAside();
    std::unique_ptr<HeldAside> aside;
};

// The step of loosening and tightening kerning, in points.
double kerningStep();
// Names the undo action of the graphic's document, localised.
void nameUndoAction(const VLDGraphic& graphic, std::string_view name);

// Registers the text graphic classes by their stored names, once.
void registerTextGraphicClasses();

// Every attribute run of range gets its paragraph style, or fallback when it has none, with the tab set's
// stops.
void applyTabSetToTextRange(const VLDTabs& tabs, platform::Range range,
                            platform::MutableAttributedString& text,
                            const platform::ParagraphStyle& fallback);
