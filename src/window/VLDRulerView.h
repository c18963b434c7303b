#pragma once

#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/View.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class VLDDocument;
class VLDDocumentRuler;
class VLDDocumentView;
class VLDDocumentWindowController;
class VLDGraphic;
class VLDGraphicStyle;
class VLDLayer;
class VLDRulerStyle;
namespace platform {
class BezierPath;
class Color;
class Font;
class FontPanel;
class GraphicsContext;
class LayoutManager;
} // namespace platform

// One number label of a ruler: the text in the style's font and text colour, laid out once. A label of
// the vertical ruler reads downward, turned a quarter clockwise.
class VLDRulerText : public platform::View {
public:
    VLDRulerText();
    ~VLDRulerText() override;

    bool isFlipped() const override { return true; }
    bool acceptsFirstResponder() const override { return false; }
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;

    const std::string& text() const { return string; }
    void setText(std::string text);
    const platform::Ref<const platform::Font>& font() const { return labelFont; }
    void setFont(platform::Ref<const platform::Font> font);
    void setTextColor(platform::Ref<const platform::Color> color);
    const platform::Ref<const platform::Color>& textColor() const { return color; }
    // Replaces the colour of the whole text; an empty label stays as it is.
    void softUpdateRulerTextWithColor(platform::Ref<const platform::Color> newColor);
    // The laid-out text's size, before any turning.
    platform::Size textSize() const;
    bool vertical() const { return turned; }
    void setVertical(bool value) { turned = value; }

    bool availableForReuse() const { return reusable; }
    void setAvailableForReuse(bool value) { reusable = value; }
    // The anchor's offset from the ruler's start edge, in view points along the ruler.
    double pointInNativeUnits() const { return nativePoint; }
    void setPointInNativeUnits(double value) { nativePoint = value; }
    // The labelled number in document units.
    double pointInDocUnits() const { return docPoint; }
    void setPointInDocUnits(double value) { docPoint = value; }
    // Ascending offsets; true when a comes first.
    static bool compareRulerText(const VLDRulerText* a, const VLDRulerText* b);

    // Whether the whole text is selected (only the font label selects).
    bool textSelected() const { return selectedAll; }
    void setTextSelected(bool value);

protected:
    void layOut() const;

private:
    std::string string;
    platform::Ref<const platform::Font> labelFont;
    platform::Ref<const platform::Color> color;
    bool turned = false;
    bool reusable = false;
    bool selectedAll = false;
    double nativePoint = 0;
    double docPoint = 0;
    mutable platform::Ref<platform::LayoutManager> layout;
    mutable platform::Size laidOutSize{};
};

// The horizontal ruler's one selectable label: selecting it puts the rulers' font in the font panel's
// hands while it is first responder.
class VLDFontKeyRulerText : public VLDRulerText {
public:
    explicit VLDFontKeyRulerText(VLDDocumentRuler* ruler) : ruler(ruler) {}
    static constexpr std::string_view kToolTip = "Select this text to change font";

    bool acceptsFirstResponder() const override { return true; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void mouseDown(const platform::Event& event) override;
    // The font panel's choice becomes the rulers' font; no undo, the style's flag untouched.
    void changeFont(const platform::Ref<const platform::Font>& font);
    // The font panel's change notice: its selected font as the panel converts it.
    void changeFont(const platform::FontPanel& sender);
    void changeFontFamily(const std::string& family);
    void forgetRuler() { ruler = nullptr; }

private:
    VLDDocumentRuler* ruler;
};

// A selection mark on a ruler: an edge of a selected graphic's bounds or its last touched vertex,
// matched to the graphic by tag string.
struct VLDRulerMarker {
    static constexpr int kVertexMarker = 1;
    static constexpr int kLeftMarker = 2;
    static constexpr int kRightMarker = 3;
    int rulerMarker = 0;
    // Along the ruler's axis in drawing coordinates.
    double rulerMarkerLocation = 0;
    std::string markerGraphicIDString;
    platform::Ref<const VLDGraphicStyle> markerGraphicGraphicStyle;
};

// Update causes the document ruler tells its views before they draw.
inline constexpr int kRulerUpdateLiveResize = 3367;
inline constexpr int kRulerUpdateOverHorizontalScroller = 3368;
inline constexpr int kRulerUpdateOverVerticalScroller = 3369;
inline constexpr int kRulerUpdateOther = 3370;

// A ruler of a document window: numbered in the units of the active layer's scale from its origin,
// following the drawing view's zoom and scroll position, with the style's tick pattern between the
// numbers and the selection markers on its drawing edge. Only the three subclasses are made.
class VLDRulerView : public platform::View {
public:
    VLDRulerView(const platform::Rect& frame, VLDDocumentWindowController* controller, VLDDocument* document,
                 VLDDocumentView* view, VLDDocumentRuler* ruler);
    ~VLDRulerView() override;

    static constexpr double kLabelDensity = 0.42;
    static constexpr int kMostLabels = 99;
    static constexpr double kFirstLabelFit = 0.7;
    static constexpr std::size_t kMostMarkersDrawn = 4;
    static constexpr double kMarkerWidth = 8;
    static constexpr double kMarkerLineWidth = 1.5;

    void cleanControllerTriad();
    bool isOpaque() const override { return true; }
    VLDDocumentRuler* graphicRuler() const { return ruler; }

    // ---- Labels
    // Labels the current range anew and lets linked grids follow.
    virtual void refreshRulerView();
    // The drawing scrolled: labels whose numbers stay are moved, the others made or dropped.
    void targetViewMoved();
    virtual void softUpdateRulerView() {}
    void softUpdateRulerTextColor();
    // The labels in order of their offsets.
    std::vector<VLDRulerText*> rulerTextArray() const;
    void cleanRulerText();
    void insertRulerTextForStart(double start, double end, const std::vector<VLDRulerText*>* reuse);
    // The label interval for the first number: the interval, twice or four times it, so that the number
    // fits.
    double checkIntervalForFirstNumber(double number, double interval, const char* format) const;
    static double labelDensity() { return kLabelDensity; }
    virtual bool isRangeDifferentForStart(double start, double end) const;
    void setLastStart(double start, double end);
    void clearLastRange() { lastRangeSet = false; }
    virtual void setLocationVLDRulerText(VLDRulerText&, double /*offset*/, bool /*resize*/) {}
    virtual double rulerStartInDocUnits() const { return 0; }
    virtual double rulerEndInDocUnits() const { return 10; }
    // The printf format of numbers one interval apart.
    static const char* formatStrForNumber(double interval);
    // The text of value in that format, with a point as decimal separator whatever the locale.
    static std::string formattedNumber(const char* format, double value);

    // ---- Drawing
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    virtual void drawTicksInRect(platform::GraphicsContext&, const platform::Rect&) {}
    void drawTicksFrom(platform::GraphicsContext& context, double a, double b);
    void drawTick(platform::GraphicsContext& context, double at, double length);
    virtual platform::Point tickStartPointForPoint(platform::Point point, double) const { return point; }
    virtual platform::Point tickEndPointForPoint(platform::Point point, double length) const {
        return {point.x, point.y + length};
    }
    virtual double baseTickHeight() const { return 0; }
    virtual void drawBorder(platform::GraphicsContext&) {}
    // The style's background, else the page's; lighter while the window is not main.
    platform::Ref<const platform::Color> rulerBackgroundColor() const;
    void setShouldLiveResizeOptimize(bool value) { liveResizeOptimize = value; }
    bool shouldLiveResizeOptimize() const { return liveResizeOptimize; }

    // ---- Markers
    void setMarker(int kind, double location, VLDGraphic& graphic);
    void setLeftMarker(double location, VLDGraphic& graphic) {
        setMarker(VLDRulerMarker::kLeftMarker, location, graphic);
    }
    void setRightMarker(double location, VLDGraphic& graphic) {
        setMarker(VLDRulerMarker::kRightMarker, location, graphic);
    }
    bool clearMarkersForGraphic(const VLDGraphic& graphic);
    // clearMarkersForGraphic for each of graphics, in one pass over the markers.
    bool clearMarkersForGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics);
    VLDRulerMarker* markerForGraphic(const VLDGraphic* graphic, int kind);
    VLDRulerMarker* leftMarkerForGraphic(const VLDGraphic* graphic) {
        return markerForGraphic(graphic, VLDRulerMarker::kLeftMarker);
    }
    VLDRulerMarker* rightMarkerForGraphic(const VLDGraphic* graphic) {
        return markerForGraphic(graphic, VLDRulerMarker::kRightMarker);
    }
    VLDRulerMarker* tickleMarkerForGraphic(const VLDGraphic* graphic) {
        return markerForGraphic(graphic, VLDRulerMarker::kVertexMarker);
    }
    // A native position to the offset along the ruler before zooming.
    double convertLocation(double nativePosition) const;
    virtual platform::Ref<platform::BezierPath> pathForMarker(const VLDRulerMarker&) const { return nullptr; }
    void drawMarkers(platform::GraphicsContext& context);
    void drawMarker(platform::GraphicsContext& context, const VLDRulerMarker& marker,
                    const platform::BezierPath& path);
    platform::Rect boundsForMarker(const VLDRulerMarker& marker) const;
    void invalidateMarkers();
    // Marks the bounds of graphic's markers alone for display.
    void invalidateMarkersForGraphic(const VLDGraphic& graphic);
    const std::vector<VLDRulerMarker>& rulerMarkers() const { return markers; }
    static double markerWidth() { return kMarkerWidth; }
    static double markerLineWidth() { return kMarkerLineWidth; }
    double markerHeight() const { return 0.6 * baseTickHeight(); }

    // ---- Mouse
    // Ends font editing; a single click runs the drag loop, a double click shows or hides the ruler
    // style panel.
    void mouseDown(const platform::Event& event) override;
    // The drag loop of a press: an origin drag along the ruler or a guide pulled into the drawing.
    void mouseDragged(const platform::Event& event) override;
    virtual bool scaleDragWithStartPoint(platform::Point, platform::Point) const { return false; }
    virtual bool guideDragWithStartPoint(platform::Point, platform::Point) const { return false; }
    virtual platform::Point originFromStartOrigin(platform::Point origin, platform::Point,
                                                  platform::Point) const {
        return origin;
    }
    virtual platform::Ref<VLDGraphic> nuGuideLineWithPosition(platform::Point position) const;

protected:
    VLDLayer* activeLayer() const;
    double zoomPercent() const;
    const VLDRulerStyle* style() const;
    // The thickness across the ruler: its height or its width.
    virtual double thickness() const { return 0; }
    // The visible range along one axis in drawing coordinates: the clip view's edges.
    bool visibleDrawingRange(bool horizontal, double* first, double* last) const;
    // Fills, borders, ticks, markers; nothing skipped.
    void drawRuler(platform::GraphicsContext& context, const platform::Rect& dirtyRect, bool fillByPath);
    // Draws the intervals between the labels that meet the dirty span along the ruler; at least
    // fewest labels.
    void drawLabelIntervals(platform::GraphicsContext& context, const platform::Rect& dirtyRect,
                            bool horizontal, std::size_t fewest);

    VLDDocumentWindowController* controller;
    VLDDocument* document;
    VLDDocumentView* drawingView;
    VLDDocumentRuler* ruler;

private:
    // The font label while the user edits its font: a relabel keeps the view, which stays the window's
    // first responder, so that the font panel's choices still reach it.
    platform::Ref<VLDFontKeyRulerText> editedFontLabel() const;
    platform::Ref<VLDFontKeyRulerText> fontKeyLabel() const;
    platform::Ref<VLDFontKeyRulerText> keptFontLabel;

    double lastStart = 0;
    double lastEnd = 0;
    bool lastRangeSet = false;
    bool liveResizeOptimize = false;
    std::vector<VLDRulerMarker> markers;
    // Where each graphic's markers stand in markers, by its tag string: rulers shown over a large selection
    // mark every graphic of it, and finding one graphic's markers among all of them at each grew with
    // their square.
    std::unordered_map<std::string, std::vector<std::size_t>> markersByGraphic;
    void indexMarkers();
    // Takes out the markers for which leaving answers true, marking each one's bounds for display.
    template <typename Leaving> bool eraseMarkers(Leaving leaving);
    platform::Ref<platform::BezierPath> rulerPath;
};

// The ruler above the drawing; its y grows upward from the drawing edge at 0.
class VLDHorizRulerView : public VLDRulerView {
public:
    using VLDRulerView::VLDRulerView;
    bool isFlipped() const override { return false; }
    double rulerStartInDocUnits() const override;
    double rulerEndInDocUnits() const override;
    void setLocationVLDRulerText(VLDRulerText& label, double offset, bool resize) override;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    void drawTicksInRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    platform::Point tickStartPointForPoint(platform::Point point, double length) const override;
    platform::Point tickEndPointForPoint(platform::Point point, double length) const override;
    double baseTickHeight() const override { return 0.7 * thickness(); }
    void drawBorder(platform::GraphicsContext& context) override;
    void softUpdateRulerView() override;
    // Drops the font label's selection.
    void clearRulerStyleEditing();
    platform::Ref<platform::BezierPath> pathForMarker(const VLDRulerMarker& marker) const override;
    bool scaleDragWithStartPoint(platform::Point start, platform::Point current) const override;
    bool guideDragWithStartPoint(platform::Point start, platform::Point current) const override;
    platform::Point originFromStartOrigin(platform::Point origin, platform::Point start,
                                          platform::Point current) const override;
    platform::Ref<VLDGraphic> nuGuideLineWithPosition(platform::Point position) const override;

protected:
    double thickness() const override { return bounds().size.height; }
};

// The ruler at the drawing's left; flipped as the drawing view is.
class VLDVertRulerView : public VLDRulerView {
public:
    using VLDRulerView::VLDRulerView;
    bool isFlipped() const override;
    double rulerStartInDocUnits() const override;
    double rulerEndInDocUnits() const override;
    void setLocationVLDRulerText(VLDRulerText& label, double offset, bool resize) override;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    void drawTicksInRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    platform::Point tickStartPointForPoint(platform::Point point, double length) const override;
    platform::Point tickEndPointForPoint(platform::Point point, double length) const override;
    double baseTickHeight() const override { return 0.7 * thickness(); }
    void drawBorder(platform::GraphicsContext& context) override;
    void softUpdateRulerView() override;
    platform::Ref<platform::BezierPath> pathForMarker(const VLDRulerMarker& marker) const override;
    bool scaleDragWithStartPoint(platform::Point start, platform::Point current) const override;
    bool guideDragWithStartPoint(platform::Point start, platform::Point current) const override;
    platform::Point originFromStartOrigin(platform::Point origin, platform::Point start,
                                          platform::Point current) const override;
    platform::Ref<VLDGraphic> nuGuideLineWithPosition(platform::Point position) const override;

protected:
    double thickness() const override { return bounds().size.width; }
};

// Where the two rulers meet: the background and the tick-pattern stepper.
class VLDCornerRulerView : public VLDRulerView {
public:
    using VLDRulerView::VLDRulerView;
    static constexpr std::string_view kToolTip = "Use stepper to change tick pattern";
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    void refreshRulerView() override { setNeedsDisplay(true); }
    bool isRangeDifferentForStart(double, double) const override { return false; }
    void mouseDown(const platform::Event&) override {}
};
