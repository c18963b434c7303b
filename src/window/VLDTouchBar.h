#pragma once

#include "platform/Color.h"
#include "platform/Object.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDDocument;
class VLDDocumentView;
class VLDDocumentWindowController;
class VLDGraphic;

// Bar kinds and bar identifiers of the context strip; graphics state their kind (preferredTouchBar).
namespace touchbar {
inline constexpr std::string_view kDrawingCustomization = "com.velonmar.drawingTouchbarCustomizationID";
inline constexpr std::string_view kSelectOneCustomization = "com.velonmar.selectOneTouchbarCustomizationID";
inline constexpr std::string_view kRotatable = "com.velonmar.rotate.select.one.touchbarID";
inline constexpr std::string_view kAnnotatedPath = "com.velonmar.annotation.bezier.touchbarID";
inline constexpr std::string_view kTextArea = "com.velonmar.text.rotate.touchbarID";
inline constexpr std::string_view kTextGroup = "com.velonmar.text.group.touchbarID";
inline constexpr std::string_view kMixed = "com.velonmar.selectMultiple.touchbarID";
inline constexpr std::string_view kMixedText = "com.velonmar.selectMultiple.text.touchbarID";

inline constexpr std::string_view kFullScreen = "com.velonmar.drawing.fullscreen.touchbarID";
inline constexpr std::string_view kToggleTabBar = "com.velonmar.drawing.ToggleTabBar.touchbarID";
inline constexpr std::string_view kDuplicate = "com.velonmar.drawing.DuplicateDrawing.touchbarID";
inline constexpr std::string_view kLayers = "com.velonmar.drawing.Layers.touchbarID";
inline constexpr std::string_view kGraphicDetails = "com.velonmar.drawing.GraphicDetails.touchbarID";
inline constexpr std::string_view kDXFExport = "com.velonmar.drawing.dxf.export.touchbarID";
inline constexpr std::string_view kJPGExport = "com.velonmar.drawing.jpg.export.touchbarID";
inline constexpr std::string_view kPDFExport = "com.velonmar.drawing.pdf.export.touchbarID";
inline constexpr std::string_view kPNGExport = "com.velonmar.drawing.png.export.touchbarID";
inline constexpr std::string_view kSVGExport = "com.velonmar.drawing.svg.export.touchbarID";
inline constexpr std::string_view kTIFExport = "com.velonmar.drawing.tif.export.touchbarID";
inline constexpr std::string_view kNewFromClipboard = "com.velonmar.drawing.newFromClipboard.touchBarID";
inline constexpr std::string_view kZoom = "com.velonmar.drawing.zoom.touchbarID";
inline constexpr std::string_view kZoomClose = "com.velonmar.drawing.zoom.close.slider.touchBarID";
inline constexpr std::string_view kZoomSlider = "com.velonmar.drawing.zoom.slider.touchBarID";
inline constexpr std::string_view kFullScreenCursor = "com.velonmar.drawing.cursor.full.touchBarID";
inline constexpr std::string_view kReticle = "com.velonmar.drawing.reticle.touchBarID";
inline constexpr std::string_view kReadout = "com.velonmar.drawing.cursor.readout.touchBarID";
inline constexpr std::string_view kCursorGroup = "com.velonmar.drawing.cursor.group.touchBarID";
inline constexpr std::string_view kZoomSelection = "com.velonmar.selectOne.zoomSelection.touchbarID";
inline constexpr std::string_view kRotate = "com.velonmar.selectOne.rotateSelection.touchbarID";
inline constexpr std::string_view kRotateClose = "com.velonmar.selectOne.rotate.close.slider.touchBarID";
inline constexpr std::string_view kRotateSlider = "com.velonmar.selectOne.rotate.slider.touchBarID";
inline constexpr std::string_view kStrokeColor = "com.velonmar.selectOne.stroke.colorPicker.touchBarID";
inline constexpr std::string_view kFillColor = "com.velonmar.selectOne.fill.colorPicker.touchBarID";
inline constexpr std::string_view kTextColor = "com.velonmar.selectOne.text.colorPicker.touchBarID";
inline constexpr std::string_view kDrawsFill = "com.velonmar.draws.fill.button.touchBarID";
inline constexpr std::string_view kDrawsLine = "com.velonmar.draws.line.button.touchBarID";
inline constexpr std::string_view kFillGroup = "com.velonmar.draws.fill.button.touchBarItemID";
inline constexpr std::string_view kOutlineGroup = "com.velonmar.draws.line.button.touchBarItemID";
inline constexpr std::string_view kLineWidth = "com.velonmar.lineWidth.touchbarID";
inline constexpr std::string_view kLineWidthClose = "com.velonmar.lineWidth.close.slider.touchBarID";
inline constexpr std::string_view kLineWidthSlider = "com.velonmar.lineWidth.slider.touchBarID";
inline constexpr std::string_view kJoinGroup = "com.velonmar.linejoin.group.touchBarID";
inline constexpr std::string_view kMiterJoin = "com.velonmar.miter.linejoin.touchBarID";
inline constexpr std::string_view kRoundJoin = "com.velonmar.round.linejoin.touchBarID";
inline constexpr std::string_view kBevelJoin = "com.velonmar.bevel.linejoin.touchBarID";
inline constexpr std::string_view kCapGroup = "com.velonmar.linecap.group.touchBarID";
inline constexpr std::string_view kSquareCap = "com.velonmar.square.linecap.touchBarID";
inline constexpr std::string_view kRoundCap = "com.velonmar.round.linecap.touchBarID";
inline constexpr std::string_view kButtCap = "com.velonmar.butt.linecap.touchBarID";
} // namespace touchbar

// One item of the context strip as its face shows it.
class VLDTouchBarItem : public platform::Object {
public:
    enum class Kind { button, toggle, segmented, group, popover, slider, colorPicker };

    std::string identifier;
    std::string label;
    Kind kind = Kind::button;
    bool enabled = true;
    bool on = false;
    // A group's members and a popover's bar, by identifier.
    std::vector<std::string> members;
    // A colour picker's colour.
    platform::Ref<const platform::Color> color;
    // A slider's range and value.
    double minValue = 0;
    double maxValue = 1;
    double value = 0;
    // What pressing, sliding or picking does; the slider's value or the picked colour is passed along.
    std::function<void()> press;
    std::function<void(double)> slide;
    std::function<void(const platform::Color&)> pick;
};

// A bar: its customisation identifier, the items it shows and those the user may add.
struct VLDTouchBarBar {
    std::string customizationIdentifier;
    std::vector<std::string> defaultItems;
    std::vector<std::string> allowedItems;
};

// The context strip of one drawing window, shown below its toolbar: it follows the drawing's selection
// with the drawing bar (nothing selected) or a selection bar picked by the kind the selected graphics
// state, and makes the bars' items on request, keeping most of them between builds. Its actions change
// the selection through the colour and style panel (VLDTouchBarHooks), rotate it, zoom the drawing and
// toggle the extended cursor. Main thread only.
class VLDTouchBar {
public:
    // Line widths: the slider spans a sixth to six times the width; a line of no width gets this range.
    static constexpr double kLineWidthSliderFactor = 6;
    static constexpr double kNoWidthSliderMaximum = 6;
    static constexpr double kZoomSliderLow = 0.5;
    static constexpr double kZoomSliderHigh = 2;
    static constexpr double kFullTurn = 6.283185307179586;
    // Join and cap values of the graphic style.
    static constexpr unsigned kMiterJoin = 0, kRoundJoin = 1, kBevelJoin = 2;
    static constexpr unsigned kButtCap = 0, kRoundCap = 1, kSquareCap = 2;

    VLDTouchBar(VLDDocumentWindowController* controller, VLDDocument* document, VLDDocumentView* view);
    ~VLDTouchBar();
    // The window is going: every build and item request answers nothing from now on.
    void cleanControllerTriad();

    // A bar for the current selection; nothing without the window or for a kind no bar is made for.
    std::optional<VLDTouchBarBar> vldMakeTouchBar();
    // The item of an identifier, made on first request; null for an unknown identifier or without the
    // window. Items whose state follows the selection are brought up to date at every request.
    VLDTouchBarItem* makeItemForIdentifier(std::string_view identifier);
    // The kind the selection states; nullopt for one graphic with no kind of its own.
    static std::optional<std::string> selectionKind(const std::vector<platform::Ref<VLDGraphic>>& selection);

    // Called when the bar must be built again (a draws toggle, full screen).
    void setBarDropped(std::function<void()> dropped) { barDropped = std::move(dropped); }
    bool textColorUndoTrigger() const { return textColorUndo; }
    VLDGraphic* selectedGraphic() const { return graphic.get(); }

    // ---- Actions of the bar's controls
    void textColorTouchBarAction(const platform::Color& color);
    void capAction(unsigned cap);
    void joinAction(unsigned join);
    void openLineWidthSliderAction();
    void lineWidthInteractiveSliderTouchBarAction(double width);
    void closeLineWidthSliderAction() {}
    void toggleDrawsFillTouchBarAction();
    void toggleDrawsLineTouchBarAction();
    void openRotateSliderAction();
    void rotateInteractiveSliderTouchBarAction(double radians);
    void closeRotateSliderAction() {}
    void toggleCursorModeAction();
    void toggleReticleModeAction();
    void toggleRCursorReadoutModeAction();
    void openZoomSliderAction();
    void zoomInteractiveSliderTouchBarAction(double percent);
    void closeZoomSliderAction();

private:
    VLDTouchBarItem* madeItem(std::string_view identifier);
    platform::Ref<VLDTouchBarItem> buildItem(std::string_view identifier);
    void refreshItem(VLDTouchBarItem& item);
    // A cap or join button: the panel applies the value unless the graphic has it already.
    void styleButtonAction(bool join, unsigned value);
    void refreshCursorItems();
    void dropSelectionItems();
    void dropBar();
    bool drawsLine() const;

    VLDDocumentWindowController* controller;
    VLDDocument* document;
    VLDDocumentView* view;
    // Held, so that a graphic deleted between builds cannot leave the strip pointing at it.
    platform::Ref<VLDGraphic> graphic;
    std::map<std::string, platform::Ref<VLDTouchBarItem>, std::less<>> items;
    std::optional<double> zoomCenterX;
    std::optional<double> zoomCenterY;
    double initialZoom = 100;
    bool textColorUndo = false;
    std::function<void()> barDropped;
};
