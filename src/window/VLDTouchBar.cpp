/*
 * Builds the Touch Bar for a document window from its selection and carries out what the items do.
 * vldMakeTouchBar picks the item lists by the kind of the selected graphics; items are then made
 * on demand by identifier, kept in a map and refreshed when requested. The first selected graphic
 * stands for the selection when states are shown, so a new selection needs a new bar. Changes go
 * through the action router, the installed hooks, or straight to the graphics, document and cursor
 * settings. Item closures may capture this object and must not run after it is destroyed.
 */
#include "window/VLDTouchBar.h"

#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/commands/MorphCommands.h"
#include "document/VLDDocument.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"
#include "model/VLDPivotInteractive.h"
#include "model/VLDTextTarget.h"
#include "preferences/VLDAppHooks.h"
#include "preferences/VLDCursorSettings.h"
#include "text/VLDTextArea.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDTouchBarHooks.h"

#include "platform/AttributedString.h"
#include "platform/Menu.h"
#include "platform/TextAttributes.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <array>
#include <utility>

using platform::Ref;
using Kind = VLDTouchBarItem::Kind;
namespace tb = touchbar;

namespace {

// The application-state entry of the cursor mode, and the reticle's pointer shape.
constexpr std::string_view kCursorModeStateKey = "CursorMode";
constexpr std::string_view kChangeAngleAction = "Change Angle";
constexpr std::int32_t kReticleShape = 1;

// Buttons that send an action by name to the application, the document or the window: they are
// enabled exactly when the application handles the action now.
struct RoutedButton {
    std::string_view identifier;
    const char* label;
    const char* action;
};
// buildItem takes the label and action from a row and refreshItem asks the router about the same
// action, so a new routed button needs a row here and a place in a bar's lists, but no branch in
// either method.
constexpr RoutedButton kRoutedButtons[] = {
    {tb::kToggleTabBar, "Toggle Tab Bar", "vldToggleTabBarAction:"},
    {tb::kDuplicate, "Duplicate Drawing", "duplicateDocument:"},
    {tb::kLayers, "Layers Inspector", "openLayersDrawerMenuAction"},
    {tb::kGraphicDetails, "Graphic Details", "openGraphicDetailsDrawerMenuAction"},
    {tb::kDXFExport, "DXF Export", "exportDXF:"},
    {tb::kJPGExport, "JPG Export", "exportJPG:"},
    {tb::kPDFExport, "PDF Export", "exportPDF:"},
    {tb::kPNGExport, "PNG Export", "exportPNG:"},
    {tb::kSVGExport, "SVG Export", "exportSVG:"},
    {tb::kTIFExport, "TIF Export", "exportTIF:"},
    {tb::kNewFromClipboard, "New From Clipboard", "vldNewFromClipboard:"},
    {tb::kZoomSelection, "Zoom Selection", "zoomGraphicAction:"},
    {tb::kFullScreen, "Enter Full Screen", "vldToggleFullScreen:"},
};

// Asks in two steps: whether the router responds to the action, then whether it accepts it now,
// through a throwaway untitled menu item that carries only the action's name. False without a
// router.
bool routerHandles(const char* action) {
    platform::MenuActionRouter* router = platform::Menu::actionRouter();
    if (!router || !router->respondsToAction(action))
        return false;
    const Ref<platform::MenuItem> item = platform::make<platform::MenuItem>(std::string());
    item->setActionName(action);
    return router->validateAction(*item);
}

// Does not validate again, so a press relies on the enabled state set at the last refresh. Without
// a router nothing happens.
void sendToRouter(const char* action) {
    platform::MenuActionRouter* router = platform::Menu::actionRouter();
    if (!router)
        return;
    const Ref<platform::MenuItem> item = platform::make<platform::MenuItem>(std::string());
    item->setActionName(action);
    router->performAction(*item);
}

// The mixed kinds are not listed, since this is asked of single graphics, not of a selection.
bool isTextKind(const std::optional<std::string>& kind) {
    return kind && (*kind == tb::kTextArea || *kind == tb::kAnnotatedPath || *kind == tb::kTextGroup);
}

std::vector<std::string> names(std::initializer_list<std::string_view> identifiers) {
    return std::vector<std::string>(identifiers.begin(), identifiers.end());
}

// A selection graphic's angle: a pivot graphic's turn, else its rotation (rotated rectangles and text
// areas keep theirs so).
double angleOf(const VLDGraphic& graphic) {
    return graphic.rotationRadians();
}

// Annotated paths and text groups count as not rotatable although their bars allow the rotate
// item; for them the slider opens at 0 and turns nothing.
bool isRotatable(const VLDGraphic& graphic) {
    const std::optional<std::string> kind = graphic.preferredTouchBar();
    return kind && (*kind == tb::kRotatable || *kind == tb::kTextArea);
}

// A pivot graphic takes the angle through its own setter; any other stores the rotation and then
// calls bezCreate. The bounds are invalidated last in both cases, when the new angle is in place.
void setAngle(VLDGraphic& graphic, double radians) {
    if (auto* pivot = dynamic_cast<VLDPivotInteractive*>(&graphic)) {
        pivot->setPivotAngle(radians);
    } else {
        graphic.setRotationRadians(radians);
        graphic.bezCreate();
    }
    graphic.invalidateBounds();
}

} // namespace

VLDTouchBar::VLDTouchBar(VLDDocumentWindowController* windowController, VLDDocument* drawing,
                         VLDDocumentView* drawingView)
    : controller(windowController), document(drawing), view(drawingView) {}

VLDTouchBar::~VLDTouchBar() {
    cleanControllerTriad();
}

// After this no bar or item is made: vldMakeTouchBar and makeItemForIdentifier test the three
// pointers and answer with nothing. The reference to the selected graphic is released too.
void VLDTouchBar::cleanControllerTriad() {
    controller = nullptr;
    document = nullptr;
    view = nullptr;
    graphic = nullptr;
}

// Gives no kind for an empty selection or for one graphic without a kind. Several graphics give
// their common kind, else mixed text if at least one is text, else mixed: two rotatable graphics
// stay rotatable, a rotatable one with a text area is mixed text.
std::optional<std::string> VLDTouchBar::selectionKind(const std::vector<Ref<VLDGraphic>>& selection) {
    if (selection.empty())
        return std::nullopt;
    std::optional<std::string> first = selection.front()->preferredTouchBar();
    if (selection.size() == 1)
        return first;
    // Starting from has_value means that several graphics which all lack a kind count as mixed,
    // not as sharing an absent kind.
    bool same = first.has_value();
    bool anyText = false;
    for (const Ref<VLDGraphic>& each : selection) {
        const std::optional<std::string> kind = each->preferredTouchBar();
        same = same && kind == first;
        anyText = anyText || isTextKind(kind);
    }
    if (same)
        return first;
    return std::string(anyText ? tb::kMixedText : tb::kMixed);
}

// These items, or the members they gather, take colour, kind or state from the selected graphic
// when built, so a new bar starts them afresh. Erasing gives up the map's reference: a pointer to
// one of them from makeItemForIdentifier must not be used once the next bar is made.
void VLDTouchBar::dropSelectionItems() {
    for (std::string_view identifier : {tb::kStrokeColor, tb::kFillColor, tb::kFillGroup, tb::kOutlineGroup,
                                        tb::kDrawsFill, tb::kDrawsLine})
        if (const auto found = items.find(identifier); found != items.end())
            items.erase(found);
}

std::optional<VLDTouchBarBar> VLDTouchBar::vldMakeTouchBar() {
    // Cleared first, so that a bar made without a selection, or no bar at all, leaves no earlier
    // graphic for the actions to change.
    graphic = nullptr;
    dropSelectionItems();
    if (!view || !document || !controller)
        return std::nullopt;
    const std::vector<Ref<VLDGraphic>>& selection = view->selectedGraphics();
    const std::vector<std::string> drawing = names(
        {tb::kFullScreen, tb::kCursorGroup, tb::kZoom, tb::kDuplicate, tb::kGraphicDetails, tb::kPDFExport});
    // Each bar gives its customisation identifier, a default list and a longer list of allowed
    // items. In every bar here the second list contains the whole first one, a rule to keep when
    // adding an item.
    if (selection.empty())
        return VLDTouchBarBar{
            std::string(tb::kDrawingCustomization), drawing,
            names({tb::kFullScreen, tb::kCursorGroup, tb::kToggleTabBar, tb::kDuplicate, tb::kLayers,
                   tb::kGraphicDetails, tb::kDXFExport, tb::kJPGExport, tb::kPDFExport, tb::kPNGExport,
                   tb::kSVGExport, tb::kTIFExport, tb::kZoom, tb::kNewFromClipboard})};
    graphic = selection.front();
    const std::optional<std::string> kind = selectionKind(selection);
    const std::vector<std::string> allStyle = names(
        {tb::kZoomSelection, tb::kRotate, tb::kOutlineGroup, tb::kFillGroup, tb::kJoinGroup, tb::kCapGroup});
    // Only a single graphic without a kind gets here, since several graphics always yield a kind.
    if (!kind)
        return VLDTouchBarBar{
            std::string(tb::kSelectOneCustomization),
            names({tb::kZoomSelection, tb::kOutlineGroup, tb::kFillGroup}),
            names({tb::kZoomSelection, tb::kOutlineGroup, tb::kFillGroup, tb::kJoinGroup, tb::kCapGroup})};
    if (*kind == tb::kRotatable)
        return VLDTouchBarBar{
            *kind, names({tb::kZoomSelection, tb::kRotate, tb::kOutlineGroup, tb::kFillGroup}), allStyle};
    if (*kind == tb::kTextArea) {
        // Rearms undo for the text colour: the first colour picked on this bar is passed on as a
        // new step.
        textColorUndo = true;
        return VLDTouchBarBar{
            *kind, names({tb::kTextColor, tb::kRotate, tb::kOutlineGroup, tb::kFillGroup}),
            names({tb::kTextColor, tb::kZoomSelection, tb::kRotate, tb::kOutlineGroup, tb::kFillGroup})};
    }
    if (*kind == tb::kAnnotatedPath || *kind == tb::kTextGroup || *kind == tb::kMixedText) {
        textColorUndo = true;
        std::vector<std::string> allowed = allStyle;
        allowed.insert(allowed.begin(), std::string(tb::kTextColor));
        // Annotated paths customise under their own identifier, while mixed text shares the text
        // group's, so customising one of those two applies to both.
        return VLDTouchBarBar{std::string(*kind == tb::kAnnotatedPath ? tb::kAnnotatedPath : tb::kTextGroup),
                              names({tb::kTextColor, tb::kZoomSelection, tb::kOutlineGroup, tb::kFillGroup}),
                              allowed};
    }
    if (*kind == tb::kMixed) {
        textColorUndo = true;
        // Mixed selections customise under the text group's identifier.
        return VLDTouchBarBar{std::string(tb::kTextGroup),
                              names({tb::kZoomSelection, tb::kOutlineGroup, tb::kFillGroup}), allStyle};
    }
    // A kind that none of the branches knows gets no bar.
    return std::nullopt;
}

// ---- Items

VLDTouchBarItem* VLDTouchBar::madeItem(std::string_view identifier) {
    // A kept item is returned as it stands; refreshing is left to the caller.
    if (const auto found = items.find(identifier); found != items.end())
        return found->second.get();
    // Building a group comes back here for its members, so they enter the map before the group
    // does. An unknown identifier yields null and is not kept.
    Ref<VLDTouchBarItem> item = buildItem(identifier);
    if (!item)
        return nullptr;
    VLDTouchBarItem* made = item.get();
    items.emplace(std::string(identifier), std::move(item));
    return made;
}

// Refreshing on every request keeps a cached item current. Requesting a group does not refresh its
// members; they are refreshed when requested by their own identifiers.
VLDTouchBarItem* VLDTouchBar::makeItemForIdentifier(std::string_view identifier) {
    if (!view || !document || !controller)
        return nullptr;
    VLDTouchBarItem* item = madeItem(identifier);
    if (item)
        refreshItem(*item);
    return item;
}

// False too when nothing is selected or the graphic has no style.
bool VLDTouchBar::drawsLine() const {
    const Ref<const VLDGraphicStyle> style = graphic ? graphic->graphicStyle() : nullptr;
    return style && style->drawsLine();
}

Ref<VLDTouchBarItem> VLDTouchBar::buildItem(std::string_view identifier) {
    Ref<VLDTouchBarItem> item = platform::make<VLDTouchBarItem>();
    item->identifier = std::string(identifier);
    // The helpers below fill the new item through this reference. The closures stored in the item
    // do not capture it, which is why refreshItem can copy them to another item.
    VLDTouchBarItem& made = *item;
    const auto toggle = [&made](const char* label, std::function<void()> press) {
        made.kind = Kind::toggle;
        made.label = localizedAppString(label);
        made.press = std::move(press);
    };
    const auto group = [&](const char* label, std::initializer_list<std::string_view> members) -> bool {
        made.kind = Kind::group;
        made.label = localizedAppString(label);
        for (std::string_view member : members) {
            // A group with a member that cannot be made is given up whole; the members made before
            // it stay in the map.
            if (!madeItem(member))
                return false;
            made.members.emplace_back(member);
        }
        return true;
    };
    const auto slider = [&made](const char* label, std::function<void(double)> slide) {
        made.kind = Kind::slider;
        made.label = localizedAppString(label);
        made.slide = std::move(slide);
    };
    for (const RoutedButton& routed : kRoutedButtons) {
        if (routed.identifier != identifier)
            continue;
        made.kind = identifier == tb::kFullScreen ? Kind::segmented : Kind::button;
        made.label = localizedAppString(routed.label);
        // Points to a literal in the static table, so the closure can keep the bare pointer.
        const char* action = routed.action;
        // Full screen calls the barDropped handler after its action; the other routed buttons only
        // send theirs.
        const bool dropsBar = identifier == tb::kFullScreen;
        made.press = [this, action, dropsBar] {
            sendToRouter(action);
            if (dropsBar)
                dropBar();
        };
        return item;
    }
    // Unlike a group, a popover lists its members by name without making them. Its slider is made
    // when the press action sets the range, or earlier if requested.
    if (identifier == tb::kZoom || identifier == tb::kRotate || identifier == tb::kLineWidth) {
        made.kind = Kind::popover;
        if (identifier == tb::kZoom) {
            made.label = localizedAppString("Zoom Interactive");
            made.members = names({tb::kZoomClose, tb::kZoomSlider});
            made.press = [this] { openZoomSliderAction(); };
        } else if (identifier == tb::kRotate) {
            made.label = localizedAppString("Rotate Interactive");
            made.members = names({tb::kRotateClose, tb::kRotateSlider});
            made.press = [this] { openRotateSliderAction(); };
        } else {
            made.label = localizedAppString("Line Width");
            made.members = names({tb::kLineWidthClose, tb::kLineWidthSlider});
            made.press = [this] { openLineWidthSliderAction(); };
        }
        return item;
    }
    if (identifier == tb::kZoomClose || identifier == tb::kRotateClose || identifier == tb::kLineWidthClose) {
        made.label = localizedAppString("Close");
        // Closing the zoom slider has a centre to forget. The other two get an empty action, so
        // that press can be called on them as well.
        made.press = identifier == tb::kZoomClose ? std::function<void()>([this] { closeZoomSliderAction(); })
                                                  : std::function<void()>([] {});
        return item;
    }
    if (identifier == tb::kZoomSlider) {
        slider("Zoom", [this](double value) { zoomInteractiveSliderTouchBarAction(value); });
        return item;
    }
    if (identifier == tb::kRotateSlider) {
        slider("Rotate", [this](double value) { rotateInteractiveSliderTouchBarAction(value); });
        return item;
    }
    if (identifier == tb::kLineWidthSlider) {
        slider("Line Width", [this](double value) { lineWidthInteractiveSliderTouchBarAction(value); });
        return item;
    }
    if (identifier == tb::kFullScreenCursor) {
        toggle("Full Screen Cursor", [this] { toggleCursorModeAction(); });
        return item;
    }
    if (identifier == tb::kReticle) {
        toggle("Reticle Cursor", [this] { toggleReticleModeAction(); });
        return item;
    }
    if (identifier == tb::kReadout) {
        toggle("Cursor Readout", [this] { toggleRCursorReadoutModeAction(); });
        return item;
    }
    if (identifier == tb::kCursorGroup)
        return group("Extended Cursor", {tb::kFullScreenCursor, tb::kReticle, tb::kReadout}) ? item : nullptr;
    if (identifier == tb::kJoinGroup)
        return group("Line Join", {tb::kMiterJoin, tb::kRoundJoin, tb::kBevelJoin}) ? item : nullptr;
    if (identifier == tb::kCapGroup)
        return group("Line Cap", {tb::kSquareCap, tb::kRoundCap, tb::kButtCap}) ? item : nullptr;
    if (identifier == tb::kFillGroup)
        return group("Fill", {tb::kDrawsFill, tb::kFillColor}) ? item : nullptr;
    if (identifier == tb::kOutlineGroup)
        return group("Outline", {tb::kDrawsLine, tb::kStrokeColor, tb::kLineWidth}) ? item : nullptr;
    struct StyleButton {
        std::string_view identifier;
        const char* label;
        bool join;
        unsigned value;
    };
    static constexpr StyleButton kStyleButtons[] = {
        {tb::kMiterJoin, "Miter", true, kMiterJoin}, {tb::kRoundJoin, "Round", true, kRoundJoin},
        {tb::kBevelJoin, "Bevel", true, kBevelJoin}, {tb::kSquareCap, "Square", false, kSquareCap},
        {tb::kRoundCap, "Round", false, kRoundCap},  {tb::kButtCap, "Butt", false, kButtCap},
    };
    for (const StyleButton& button : kStyleButtons) {
        if (button.identifier != identifier)
            continue;
        // Copied, so that the stored closure owns its values and does not refer to the loop
        // variable.
        const StyleButton chosen = button;
        toggle(chosen.label,
               [this, chosen] { chosen.join ? joinAction(chosen.value) : capAction(chosen.value); });
        return item;
    }
    if (identifier == tb::kTextColor) {
        made.kind = Kind::colorPicker;
        made.label = localizedAppString("Text Color");
        made.pick = [this](const platform::Color& color) { textColorTouchBarAction(color); };
        return item;
    }
    // From here on the items show the style of the first selected graphic; without a graphic they
    // come out off or disabled.
    const Ref<const VLDGraphicStyle> style = graphic ? graphic->graphicStyle() : nullptr;
    if (identifier == tb::kStrokeColor) {
        made.label = localizedAppString("Outline Color");
        if (style && style->drawsLine()) {
            made.kind = Kind::colorPicker;
            made.color = style->lineColor();
            made.pick = [](const platform::Color& color) {
                if (VLDTouchBarHooks* hooks = touchBarHooks())
                    hooks->lineColor(color);
            };
        } else {
            // With the outline off there is no colour to pick: the entry is disabled and carries
            // the outline toggle in place of a picker action.
            made.enabled = false;
            made.press = [this] { toggleDrawsLineTouchBarAction(); };
        }
        return item;
    }
    const Ref<const VLDGradientFill> gradient = graphic ? graphic->gradientFill() : nullptr;
    // A nonzero gradient type counts as a fill of another sort. A graphic that draws its fill with
    // type 1 therefore shows Draws Fill off and disabled, and its colour entry is no picker.
    const bool otherGradient = gradient && gradient->gradientFillType() != 0;
    if (identifier == tb::kFillColor) {
        made.label = localizedAppString("Fill Color");
        if (style && style->drawsFill() && !otherGradient) {
            made.kind = Kind::colorPicker;
            made.color = style->fillColor();
            made.pick = [](const platform::Color& color) {
                if (VLDTouchBarHooks* hooks = touchBarHooks())
                    hooks->fillColor(color);
            };
        } else {
            made.enabled = false;
            made.press = [this] { toggleDrawsFillTouchBarAction(); };
        }
        return item;
    }
    if (identifier == tb::kDrawsFill) {
        toggle("Draws Fill", [this] { toggleDrawsFillTouchBarAction(); });
        made.on = style && style->drawsFill() && !otherGradient;
        made.enabled = !otherGradient;
        return item;
    }
    if (identifier == tb::kDrawsLine) {
        toggle("Draws Outline", [this] { toggleDrawsLineTouchBarAction(); });
        made.on = style && style->drawsLine();
        return item;
    }
    // No branch knows the identifier; madeItem passes the null on, and a group with such a member
    // fails.
    return nullptr;
}

void VLDTouchBar::refreshItem(VLDTouchBarItem& item) {
    const std::string_view identifier = item.identifier;
    // Runs before the branches below because the clipboard button narrows this result further.
    for (const RoutedButton& routed : kRoutedButtons)
        if (routed.identifier == identifier)
            item.enabled = routerHandles(routed.action);
    if (identifier == tb::kFullScreen) {
        item.on = controller && controller->areWeInFullScreenMode();
        // The strip shows words where the bar shows the enter or exit picture: they follow the state alike.
        item.label = localizedAppString(item.on ? "Exit Full Screen" : "Enter Full Screen");
    } else if (identifier == tb::kNewFromClipboard) {
        const VLDTouchBarHooks* hooks = touchBarHooks();
        // Both must hold: the router accepts the action and the pasteboard offers something to
        // draw from. Without hooks the button is disabled.
        item.enabled = item.enabled && hooks && hooks->pasteboardOffersNewDrawing();
    } else if (identifier == tb::kFullScreenCursor || identifier == tb::kReticle ||
               identifier == tb::kReadout) {
        // Updates the three cursor items together, as two of them depend on the first. The item
        // passed in is already in the map, so it is among them.
        refreshCursorItems();
    } else if (identifier == tb::kLineWidth) {
        item.enabled = drawsLine();
    } else if (item.kind == Kind::toggle && identifier.find("line") != std::string_view::npos &&
               identifier != tb::kDrawsLine) {
        // A join or cap member.
        const Ref<const VLDGraphicStyle> style = graphic ? graphic->graphicStyle() : nullptr;
        // Hooks are required as well, since styleButtonAction has no other way to apply the value.
        item.enabled = style && style->drawsLine() && touchBarHooks();
        // This choice and the branch itself rest on the identifiers' spelling: those of joins and
        // caps must contain "line", those of joins "linejoin". A new one has to keep to that.
        const bool join = identifier.find("linejoin") != std::string_view::npos;
        // The last value of each three is the fallback: a join that is neither miter nor round is
        // taken as bevel, a cap that is neither square nor round as butt.
        const unsigned value = join ? (identifier == tb::kMiterJoin   ? kMiterJoin
                                       : identifier == tb::kRoundJoin ? kRoundJoin
                                                                      : kBevelJoin)
                                    : (identifier == tb::kSquareCap  ? kSquareCap
                                       : identifier == tb::kRoundCap ? kRoundCap
                                                                     : kButtCap);
        item.on = style && (join ? style->lineJoinStyle() : style->lineCapStyle()) == value;
    } else if (identifier == tb::kStrokeColor || identifier == tb::kFillColor ||
               identifier == tb::kDrawsFill || identifier == tb::kDrawsLine) {
        // The style panel changes the selection's style without a new bar: the item is made again from it.
        const Ref<VLDTouchBarItem> now = buildItem(identifier);
        item.kind = now->kind;
        item.enabled = now->enabled;
        item.on = now->on;
        item.color = now->color;
        item.press = now->press;
        item.pick = now->pick;
    } else if (identifier == tb::kTextColor) {
        // The first character's colour stands for the whole text, and the length is tested because
        // index 0 needs a character. With no text or no colour set, the picker starts at black.
        Ref<const platform::Color> color;
        if (const VLDTextTarget* target = graphic ? graphic->textTargetInterface() : nullptr)
            if (const Ref<const platform::AttributedString> text = target->textContents();
                text && text->length())
                color = text->attributesAtIndex(0).color(platform::kForegroundColorAttributeName);
        item.color = color ? color : platform::Color::calibratedWhite(0);
    }
}

// With the cursor mode off, the reticle and readout show off and disabled whatever the settings
// hold, and show the settings again once the mode is on. Only items already made are touched;
// nothing is built here.
void VLDTouchBar::refreshCursorItems() {
    const bool cursorOn = document && document->cursorMode() != 0;
    const Ref<VLDCursorSettings> settings = appHooks() ? appHooks()->cursorSettings() : nullptr;
    if (const auto found = items.find(tb::kFullScreenCursor); found != items.end())
        found->second->on = cursorOn;
    if (const auto found = items.find(tb::kReticle); found != items.end()) {
        found->second->enabled = cursorOn;
        found->second->on = cursorOn && settings && settings->extendedCursorCursor() == kReticleShape;
    }
    if (const auto found = items.find(tb::kReadout); found != items.end()) {
        found->second->enabled = cursorOn;
        found->second->on = cursorOn && settings && settings->readOuts();
    }
}

// The handler is optional, and without one nothing happens. This object's own items and state are
// not changed.
void VLDTouchBar::dropBar() {
    if (barDropped)
        barDropped();
}

// ---- Actions

void VLDTouchBar::textColorTouchBarAction(const platform::Color& color) {
    // A null graphic means that the last bar was made without a selection. The colour goes to each
    // selected graphic that offers a text target and passes over the rest.
    if (!graphic || !view)
        return;
    const Ref<const platform::Color> picked = Ref<const platform::Color>::retaining(&color);
    for (const Ref<VLDGraphic>& each : view->selectedGraphics())
        if (VLDTextTarget* target = each->textTargetInterface()) {
            // The flag is cleared only after the loop: with three text graphics the first pick
            // passes true to all three, the next pick false to all three.
            target->touchBarSetTextColor(picked, textColorUndo);
            view->invalidateGraphic(*each);
        }
    // Only the first change after a build is one undo step; the picker's later changes join it.
    textColorUndo = false;
}

// Compares with the first selected graphic's style and returns when the value is already in force,
// so pressing the button that is on sends nothing and leaves the states alone.
void VLDTouchBar::styleButtonAction(bool join, unsigned value) {
    const Ref<const VLDGraphicStyle> style = graphic ? graphic->graphicStyle() : nullptr;
    VLDTouchBarHooks* hooks = touchBarHooks();
    if (!style || !hooks || (join ? style->lineJoinStyle() : style->lineCapStyle()) == value)
        return;
    if (join)
        hooks->joinStyle(value);
    else
        hooks->capStyle(value);
    // The pressed button is on, the other two of its group off.
    const std::array<std::pair<std::string_view, unsigned>, 3> group =
        join ? std::array<std::pair<std::string_view, unsigned>, 3>{{{tb::kMiterJoin, kMiterJoin},
                                                                     {tb::kRoundJoin, kRoundJoin},
                                                                     {tb::kBevelJoin, kBevelJoin}}}
             : std::array<std::pair<std::string_view, unsigned>, 3>{
                   {{tb::kSquareCap, kSquareCap}, {tb::kRoundCap, kRoundCap}, {tb::kButtCap, kButtCap}}};
    // A button not made yet is skipped; it gets its state from refreshItem when it is first
    // requested.
    for (const auto& [identifier, member] : group)
        if (const auto found = items.find(identifier); found != items.end())
            found->second->on = member == value;
}

void VLDTouchBar::capAction(unsigned cap) {
    styleButtonAction(false, cap);
}

void VLDTouchBar::joinAction(unsigned join) {
    styleButtonAction(true, join);
}

// Sets the range by ratio around the width found at opening: a width of 4 runs from 4 /
// kLineWidthSliderFactor to 4 × kLineWidthSliderFactor. The range then stays fixed while the
// slider moves.
void VLDTouchBar::openLineWidthSliderAction() {
    const Ref<const VLDGraphicStyle> style = graphic ? graphic->graphicStyle() : nullptr;
    VLDTouchBarItem* slider = madeItem(tb::kLineWidthSlider);
    if (!style || !slider)
        return;
    const double width = style->lineWidth();
    // A line of no width would give the range 0 to 0: the slider could never leave it.
    if (width > 0) {
        slider->minValue = width / kLineWidthSliderFactor;
        slider->maxValue = width * kLineWidthSliderFactor;
    } else {
        slider->minValue = 0;
        slider->maxValue = kNoWidthSliderMaximum;
    }
    slider->value = width;
}

// The width goes to the hooks unchanged; neither the graphics nor the slider item are written
// here.
void VLDTouchBar::lineWidthInteractiveSliderTouchBarAction(double width) {
    if (VLDTouchBarHooks* hooks = touchBarHooks())
        hooks->lineWidth(width);
}

// The first selected graphic decides the new value, the opposite of its own. The bar is dropped
// even when nothing was sent; the fill colour entry changes between picker and disabled entry with
// this flag.
void VLDTouchBar::toggleDrawsFillTouchBarAction() {
    const Ref<const VLDGraphicStyle> style = graphic ? graphic->graphicStyle() : nullptr;
    if (style)
        if (VLDTouchBarHooks* hooks = touchBarHooks())
            hooks->setFill(!style->drawsFill());
    dropBar();
}

// Works like the fill toggle. The colour, line width, join and cap items all depend on this flag
// for being enabled.
void VLDTouchBar::toggleDrawsLineTouchBarAction() {
    const Ref<const VLDGraphicStyle> style = graphic ? graphic->graphicStyle() : nullptr;
    if (style)
        if (VLDTouchBarHooks* hooks = touchBarHooks())
            hooks->setLine(!style->drawsLine());
    dropBar();
}

// Must run before the slider moves: sliding writes the angle straight to the graphic and registers
// no undo, so the angle to return to can be read only now.
void VLDTouchBar::openRotateSliderAction() {
    VLDTouchBarItem* slider = madeItem(tb::kRotateSlider);
    if (!slider || !view)
        return;
    double angle = 0;
    if (graphic && isRotatable(*graphic)) {
        // The slider runs from 0 to a full turn, so the graphic's rotation is normalised before it
        // becomes the slider's value.
        angle = normalizedAngle(angleOf(*graphic));
        // The whole slide is one step back to the angle the graphic had when the slider opened, taken
        // through the view's own angle entry so that the step can be redone as well.
        if (platform::UndoManager* undo = document ? document->undoManager() : nullptr) {
            // The reference keeps the graphic alive while the step is on the undo stack; its type
            // picks the command that sets the angle.
            const Ref<VLDGraphic> rotated = graphic;
            // A local copy of the pointer, so that the closure does not capture this object, which
            // may be cleaned or destroyed while the step still exists.
            VLDDocumentView* drawingView = view;
            undo->registerUndo(drawingView, [rotated, angle, drawingView] {
                if (dynamic_cast<VLDPivotInteractive*>(rotated.get()))
                    MorphCommands(*drawingView).rotatePivotToRadians(angle);
                else if (dynamic_cast<VLDTextArea*>(rotated.get()))
                    MorphCommands(*drawingView).rotateTextAreaToRadians(angle);
                else
                    MorphCommands(*drawingView).rotRectAngleTextFieldAction(angle);
            });
            undo->setActionName(localizedAppString(kChangeAngleAction));
        }
    }
    slider->minValue = 0;
    slider->maxValue = kFullTurn;
    slider->value = angle;
}

// Turns the first selected graphic only, and does nothing when that one is not rotatable.
void VLDTouchBar::rotateInteractiveSliderTouchBarAction(double radians) {
    if (!graphic || !view || !isRotatable(*graphic))
        return;
    // Marked before and after the turn: first the area the graphic leaves, so that its old picture
    // is erased, then the area it takes up now.
    view->setNeedsDisplayInRect(graphic->selectedBounds());
    setAngle(*graphic, radians);
    view->setNeedsDisplayInRect(graphic->selectedBounds());
}

void VLDTouchBar::toggleCursorModeAction() {
    if (!document || !view)
        return;
    // Any mode other than 0 counts as on: 0 becomes 1, while 1 or 2 becomes 0.
    const std::int32_t mode = document->cursorMode() == 0 ? 1 : 0;
    // Stored before the items are refreshed, because refreshCursorItems reads the mode back from
    // the document.
    document->setCursorMode(mode);
    view->crossHairs().loadCursorMode();
    view->setNeedsDisplay(true);
    refreshCursorItems();
    // The mode is recorded by its name, not its number. Without application hooks the document and
    // view still change, but nothing is recorded.
    if (VLDAppHooks* app = appHooks())
        app->recordAppState(platform::PlistValue::string(VLDDocument::nameFromCursorMode(mode, false)),
                            kCursorModeStateKey);
}

namespace {

// Stores the settings' whole property list plus one marker, written as the string "YES" and not as
// a boolean. Without hooks the change stays in the settings object only.
void storeCursorSettings(const VLDCursorSettings& settings) {
    platform::PlistValue stored = settings.propertyListRepresentation();
    stored.set(platform::PlistKey::constant(kUseCursorSettingsKey), platform::PlistValue::string("YES"));
    if (VLDTouchBarHooks* hooks = touchBarHooks())
        hooks->storeCursorSettings(stored);
}

} // namespace

void VLDTouchBar::toggleReticleModeAction() {
    const Ref<VLDCursorSettings> settings = appHooks() ? appHooks()->cursorSettings() : nullptr;
    if (!settings)
        return;
    // Shape 1 goes to 0 and any other shape goes to 1, so a shape of 2 is not brought back by a
    // second press.
    settings->setExtendedCursorCursor(settings->extendedCursorCursor() == kReticleShape ? 0 : kReticleShape);
    // Reads the settings just changed, so it has to follow the change.
    refreshCursorItems();
    storeCursorSettings(*settings);
}

void VLDTouchBar::toggleRCursorReadoutModeAction() {
    const Ref<VLDCursorSettings> settings = appHooks() ? appHooks()->cursorSettings() : nullptr;
    if (!settings)
        return;
    // Keeps the order of the reticle toggle: change the setting, show it in the items, then store
    // it.
    settings->setReadOuts(!settings->readOuts());
    refreshCursorItems();
    storeCursorSettings(*settings);
}

// Fixes centre and range for one opening of the slider. Each step then zooms about the middle of
// the area visible now; taking the middle anew at each step could let the drawing drift, as
// zooming changes the visible area.
void VLDTouchBar::openZoomSliderAction() {
    VLDTouchBarItem* slider = madeItem(tb::kZoomSlider);
    if (!slider || !view || !document)
        return;
    const platform::Rect visible = view->visibleRect();
    zoomCenterX = platform::midX(visible);
    zoomCenterY = platform::midY(visible);
    initialZoom = document->zoomPercent();
    // The limits are multiples of the zoom at opening, so a slide means the same ratio at any
    // zoom: opened at 200 percent, both limits are twice what they are at 100.
    slider->minValue = initialZoom * kZoomSliderLow;
    slider->maxValue = initialZoom * kZoomSliderHigh;
    slider->value = initialZoom;
}

// Needs the document but no view, since the centre was taken at opening.
void VLDTouchBar::zoomInteractiveSliderTouchBarAction(double percent) {
    if (document)
        document->setZoomPercent(percent, zoomCenterX, zoomCenterY, false);
}

// Zoom calls made after this carry no centre until the slider is opened again. The zoom reached is
// kept.
void VLDTouchBar::closeZoomSliderAction() {
    zoomCenterX.reset();
    zoomCenterY.reset();
}
