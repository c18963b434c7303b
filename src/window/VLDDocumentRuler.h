#pragma once

#include "canvas/CanvasRuler.h"
#include "window/VLDRulerView.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"
#include "platform/View.h"

class VLDDocument;
class VLDDocumentView;
class VLDDocumentWindowController;
class VLDRulerStyle;
namespace platform {
class Font;
class Stepper;
class View;
} // namespace platform

// The rulers of a drawing window: the window's ruler style, the horizontal, vertical and corner ruler
// views with the tick-pattern stepper while the rulers are on (exactly while the horizontal view
// exists), their layout over the scroll view, the selection markers and the grid's link to the
// numbering. Every forwarding call does nothing while the rulers are off. Main thread only.
class VLDDocumentRuler : public platform::Object, public CanvasRuler {
public:
    static constexpr double kStepperWidth = 13;
    static constexpr double kStepperHeight = 15;
    // The major grid spacing while the horizontal ruler shows fewer than two labels.
    static constexpr double kUnlabelledGridSpacing = 10;

    VLDDocumentRuler(VLDDocumentWindowController* controller, VLDDocument* document, VLDDocumentView* view);
    ~VLDDocumentRuler() override;

    void cleanControllerTriad();
    VLDDocumentWindowController* graphicController() const { return controller; }

    VLDHorizRulerView* horizRulerView() const { return horizontal.get(); }
    VLDVertRulerView* vertRulerView() const { return vertical.get(); }
    VLDCornerRulerView* cornerRulerView() const { return corner.get(); }
    platform::Stepper* tickStepper() const { return stepper.get(); }

    VLDRulerStyle& rulerStyle() const { return *style; }
    const platform::Ref<VLDRulerStyle>& rulerStyleRef() const { return style; }
    void setRulerStyle(platform::Ref<VLDRulerStyle> newStyle);

    // The stepper chose a tick pattern: the style takes it, the rulers relabel, and the ruler and grid
    // panels re-sync. The drawing counts the change and can undo it.
    void tickStepperAction(int code);
    // The font label's font became the rulers' font, counted on the drawing like the stepper.
    void changeRulerFontFromLabel(const platform::Ref<const platform::Font>& font);
    void setupTickStepper();
    void setShouldLiveResizeOptimize(bool value);

    bool isRulerOn() const { return static_cast<bool>(horizontal); }
    void setRulerOn(bool on);

    // Layout, in the scroll view's coordinates.
    platform::View* hostView() const;
    platform::Rect hostViewRect() const;
    platform::Rect cornerRulerRect() const;
    platform::Rect tickStepperRect() const;
    platform::Rect horizontalRulerRect() const;
    platform::Rect verticalRulerRect() const;
    void hostWindowDidResize() override;

    // Grid link.
    double majorSpacingForGrid() const override;
    double minorGridSpacing() const override;
    void linkGrid();
    // Grid snapping just switched on while the rulers show: both grids are linked to the rulers and take
    // their spacing, so points land on the lines the rulers label.
    void linkGridForSnapping();
    // Linked to the rulers, and shown or snapping.
    bool gridsLinkedAndOn() const;
    void checkGrids();

    void invalidateGraphicRulers();
    void softUpdateRulers();
    void softUpdateRulerTextColor();
    void refreshRulers();

    // Markers of the selection.
    void clearMarkersForGraphic(VLDGraphic& graphic) override;
    void clearMarkersForGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics) override;
    void loadMarkersForGraphic(VLDGraphic& graphic) override;
    void updateTickleMarkersForGraphic(VLDGraphic& graphic);
    void updateMarkersForGraphic(VLDGraphic& graphic) override;
    void updateMarkersForGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics) override;
    // Both views mark graphic's markers for display.
    void invalidateMarkersForGraphic(const VLDGraphic& graphic);

    // Why the rulers redraw: kRulerUpdateLiveResize, kRulerUpdateOverHorizontalScroller,
    // kRulerUpdateOverVerticalScroller or kRulerUpdateOther.
    int rulerUpdateCause() const;
    // What the cause depends on; the pointer and the window frame in window coordinates, y upward.
    struct RulerUpdateInputs {
        bool eventInOtherWindow = false;
        bool liveResize = false;
        int paletteTool = 0;
        platform::Point pointer{};
        platform::Rect windowFrame{};
        double verticalScrollerWidth = 0;
        double horizontalScrollerHeight = 0;
    };
    static int rulerUpdateCauseFor(const RulerUpdateInputs& inputs);
    void clearRulerStyleEditing();

    // The style as the drawing stores it under "VLDDocumentRuler": null until the style was changed for
    // this drawing.
    platform::PlistValue storedRulerStyle() const;
    // A stored style read with the drawing; it counts as the drawing's own from now on.
    void loadStoredRulerStyle(const platform::PlistValue& list);

private:
    void removeRulerViews();
    // The change counted on the drawing with an undo step back to before.
    void registerStyleChange(const platform::Ref<VLDRulerStyle>& before);

    VLDDocumentWindowController* controller;
    VLDDocument* document;
    VLDDocumentView* view;
    platform::Ref<VLDRulerStyle> style;
    platform::Ref<VLDHorizRulerView> horizontal;
    platform::Ref<VLDVertRulerView> vertical;
    platform::Ref<VLDCornerRulerView> corner;
    platform::Ref<platform::Stepper> stepper;
    // The layer whose scale changes the rulers follow.
    const platform::Object* observedLayer = nullptr;
};
