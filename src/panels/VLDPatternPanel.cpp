/*
 * Edits the pattern of the selected graphics or, with nothing selected, the default pattern for
 * new items. Patterns are immutable here: an action takes the lead graphic's pattern, changes a
 * mutable copy, freezes it and hands it to applyPattern, which swaps it into the graphics and
 * queues a sync. syncPanel then rebuilds the displayed state from the target. The focus pixel is
 * kept apart from that copying, so code that replaces a pattern and wants to keep the focus must
 * carry it over to the new object.
 */
#include "panels/VLDPatternPanel.h"

#include "attributes/VLDImageEdits.h"
#include "attributes/VLDImageExt.h"
#include "attributes/VLDImagePixels.h"
#include "attributes/VLDPattern.h"
#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "document/VLDPagesSpec.h"
#include "effects/VLDBlend.h"
#include "foundation/SystemHelpers.h"
#include "foundation/VLDColorDescriptions.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDColorSpaces.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"
#include "panels/VLDBlendPanel.h"
#include "panels/VLDOpenPatternList.h"
#include "panels/VLDPanelDefaults.h"
#include "panels/VLDPatternView.h"
#include "panels/VLDSavePatternList.h"
#include "shapes/VLDRadiusRectangle.h"
#include "tools/VLDPaletteWindow.h"

#include "platform/Alert.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>
#include <map>

using platform::Color;
using platform::Ref;

namespace {

// The getter and setter that swapImmutableObject uses to replace a graphic's pattern.
constexpr VLDGraphicPanel::Accessors<VLDPattern> kPatternAccessors{&VLDGraphic::graphicPattern,
                                                                   &VLDGraphic::setGraphicPattern};
// The pixel editor's size before the window lays it out.
constexpr double kPatternViewSide = 160;

// The colour spaces offered for a pattern image. The pop-up's titles, the handling of a chosen
// title and the display in syncPanel all go through this list, so a space added here reaches all
// three.
const std::vector<std::string_view>& colorSpaceNames() {
    static const std::vector<std::string_view> names{platform::kCalibratedRGBColorSpace,
                                                     platform::kDeviceCMYKColorSpace,
                                                     platform::kCalibratedWhiteColorSpace};
    return names;
}

// Drops the fraction, so a tile 15.9 points wide counts as 15 pixels.
std::int64_t sideOf(double points) {
    return static_cast<std::int64_t>(points);
}

} // namespace

// Accepts device CMYK, device RGB and calibrated RGB colours and returns them in calibrated RGB.
// Null means the colour cannot paint a pixel, as with a grey one in a white colour space, so
// callers can use the result as a test.
Ref<const Color> pixelColorForPatterns(const Color* color) {
    if (!color)
        return nullptr;
    const std::string& space = color->colorSpaceName();
    if (space != platform::kDeviceCMYKColorSpace && space != platform::kDeviceRGBColorSpace &&
        space != platform::kCalibratedRGBColorSpace)
        return nullptr;
    return color->colorUsingColorSpaceName(platform::kCalibratedRGBColorSpace);
}

VLDPatternPanel& VLDPatternPanel::sharedPanelController() {
    return sharedPanelInstance<VLDPatternPanel>();
}

bool VLDPatternPanel::sharedPanelVisible() {
    return sharedPanelController().windowShows();
}

Ref<const VLDPattern> VLDPatternPanel::defaultPanelTarget() {
    return defaultPattern();
}

// Null is ignored, so the default pattern is never cleared this way.
void VLDPatternPanel::loadDefaultPanelTarget(const Ref<const VLDPattern>& pattern) {
    if (pattern)
        defaultPatternSlot().set(pattern);
}

VLDPatternPanel::VLDPatternPanel()
    : pixelView(platform::make<VLDPatternView>(platform::makeRect(0, 0, kPatternViewSide, kPatternViewSide))),
      paintColor(Color::calibratedRGB(0, 0, 0)) {
    // The view works back on the panel, for its tools, colours and target, so it is given the
    // panel as soon as both exist.
    pixelView->setPatternPanel(this);
}

VLDPatternPanel::~VLDPatternPanel() = default;

std::string VLDPatternPanel::panelNameForMenu() const {
    return localizedAppString(kPanelName);
}

bool VLDPatternPanel::panelAccepts(const VLDGraphic& graphic) const {
    return graphic.acceptsPattern();
}

platform::View* VLDPatternPanel::dragTargetView() const {
    return pixelView.get();
}

void VLDPatternPanel::showWindow(const void* sender) {
    pixelView->setMustDisplay();
    VLDGraphicPanel::showWindow(sender);
    // The editor draws from the panel's target: it is there at once, even while a tracking loop of the
    // caller (a picker's) holds the deferred refresh back.
    if (windowHasLoaded())
        syncPanel();
}

// The lead graphic stands for the whole selection: its pattern is the one shown and edited, even
// when other selected graphics have different ones. Without a lead, or when the lead has no
// pattern, the default takes its place. The result can still be null.
Ref<const VLDPattern> VLDPatternPanel::patternTarget() const {
    if (const Ref<VLDGraphic> lead = leadGraphic())
        if (Ref<const VLDPattern> own = lead->graphicPattern())
            return own;
    return defaultPanelTarget();
}

// Names the step the undo manager is currently collecting, so callers do this after applying the
// change. Without an undo manager nothing happens.
void VLDPatternPanel::nameUndoStep(std::string_view name) const {
    if (platform::UndoManager* undo = undoManager())
        undo->setActionName(localizedAppString(name));
}

void VLDPatternPanel::postColorSpaceChange() const {
    platform::NotificationCenter::defaultCenter().postNotificationName(kColorSpaceChangeNotification,
                                                                       inspectingDocument());
}

// ---- Applying

void VLDPatternPanel::applyPattern(const Ref<const VLDPattern>& pattern) {
    // A null pattern changes nothing; it does not remove the graphics' patterns.
    if (!pattern)
        return;
    const Graphics graphics = graphicsForProcessing();
    for (const Ref<VLDGraphic>& graphic : graphics) {
        swapImmutableObject(pattern, graphic, kPatternAccessors);
        graphic->didChange();
    }
    // With nothing to process, the pattern becomes the default for new items. Otherwise the
    // default stays as it was and only the panel's target moves.
    if (graphics.empty())
        loadDefaultPanelTarget(pattern);
    else
        setPanelTarget(pattern);
    queueSyncPanel();
}

// The common path for a single edit: copy, change, freeze, apply, name the undo step. The change
// runs before this returns, so a lambda may capture the caller's locals by reference. All
// processed graphics receive the same new pattern, based on the lead's, so their other pattern
// settings are replaced too. Returns null, without running the change, when there is no target.
Ref<const VLDPattern> VLDPatternPanel::changePattern(const std::function<void(VLDMutablePattern&)>& change,
                                                     std::string_view undoName) {
    const Ref<const VLDPattern> target = patternTarget();
    if (!target)
        return nullptr;
    const Ref<VLDMutablePattern> copy = VLDMutablePattern::withPattern(*target);
    change(*copy);
    Ref<const VLDPattern> changed = VLDPattern::withPattern(*copy);
    applyPattern(changed);
    nameUndoStep(undoName);
    return changed;
}

void VLDPatternPanel::turnPatternOff() {
    // Keyed by the old pattern object so that graphics sharing a pattern go on sharing its
    // replacement. With three graphics on one pattern and two on another, two new patterns are
    // made, not five.
    std::map<const VLDPattern*, Ref<const VLDPattern>> replacements;
    for (const Ref<VLDGraphic>& graphic : graphicsForProcessing()) {
        const Ref<const VLDPattern> pattern = graphic->graphicPattern();
        // Graphics that show no pattern are skipped, so they are not marked as changed.
        if (!pattern || (!pattern->patternFill() && !pattern->patternOverlay()))
            continue;
        Ref<const VLDPattern>& replacement = replacements[pattern.get()];
        if (!replacement) {
            const Ref<VLDMutablePattern> off = VLDMutablePattern::withPattern(*pattern);
            off->setPatternFill(false);
            off->setPatternOverlay(false);
            replacement = VLDPattern::withPattern(*off);
        }
        swapImmutableObject(replacement, graphic, kPatternAccessors);
        graphic->didChange();
    }
    // The blend panel is refreshed only when the lead graphic is a blend and that panel is on
    // screen.
    if (dynamic_cast<VLDBlend*>(leadGraphic().get()) && VLDBlendPanel::sharedPanelVisible())
        VLDBlendPanel::sharedPanelController().queueSyncPanel();
}

void VLDPatternPanel::togglePattern() {
    const Ref<const VLDPattern> target = patternTarget();
    // A pattern used as overlay has its fill off, so toggling it switches to fill.
    setFillPattern(!(target && target->patternFill()));
}

void VLDPatternPanel::setFillPattern(bool on) {
    const Ref<const VLDPattern> target = patternTarget();
    if (!target)
        return;
    // The target may already be in the wanted state while other selected graphics are not, so it
    // is still applied: with a filled lead and an unfilled second graphic, switching fill on gives
    // the second the lead's pattern. For an overlay pattern, switching fill off ends here and
    // leaves the overlay on.
    if (target->patternFill() == on) {
        applyPattern(target);
        nameUndoStep("Change Pattern Fill");
        return;
    }
    changePattern(
        [on](VLDMutablePattern& p) {
            // Fill and overlay exclude each other, so overlay is cleared whichever way fill goes.
            p.setPatternOverlay(false);
            p.setPatternFill(on);
        },
        "Change Pattern Fill");
}

void VLDPatternPanel::setOverlayPattern(bool on) {
    const Ref<const VLDPattern> target = patternTarget();
    if (!target)
        return;
    // As with fill, an unchanged state is still applied to bring the rest of the selection in line
    // with the lead.
    if (target->patternOverlay() == on) {
        applyPattern(target);
        nameUndoStep("Change Pattern Overlay");
        return;
    }
    changePattern(
        [on](VLDMutablePattern& p) {
            p.setPatternFill(false);
            p.setPatternOverlay(on);
        },
        "Change Pattern Overlay");
}

// ---- The image

void VLDPatternPanel::transparencyPatternCheckboxAction(bool on) {
    const Ref<const VLDPattern> target = patternTarget();
    if (!target || !target->imagePattern())
        return;
    VLDDocument* document = inspectingDocument();
    // The page's background colour is passed to the conversion as the transparent colour; it is
    // null when there is no document, page specification or background.
    const Color* background =
        document && document->pagesSpec() ? document->pagesSpec()->backgroundColor().get() : nullptr;
    const Ref<platform::Image> image = on ? transparentImageWithTransparentColor(target->imagePattern(), background)
                                          : opaqueImageWithTransparentColor(target->imagePattern(), background);
    if (image) {
        const bool overlay = target->patternOverlay();
        changePattern(
            [&](VLDMutablePattern& p) {
                p.setImagePattern(image);
                // Overlay is offered only for images with an alpha channel, so a pattern that was
                // an overlay becomes a fill when its image is made opaque.
                if (!on && overlay) {
                    p.setPatternOverlay(false);
                    p.setPatternFill(true);
                }
            },
            "Change Pattern Transparency");
    }
    // Posted even when the conversion gave no image and the pattern stayed as it was.
    postColorSpaceChange();
}

void VLDPatternPanel::colorSpacePatternPopupAction(std::string_view title) {
    const Ref<const VLDPattern> target = patternTarget();
    const Ref<platform::BitmapImageRep> bitmap =
        target && target->imagePattern() ? bestBitmapImageRep(*target->imagePattern()) : nullptr;
    if (!bitmap)
        return;
    for (std::string_view space : colorSpaceNames()) {
        if (colorSpaceShortName(space) != title)
            continue;
        // Compared by display name, so two identifiers shown under the same name count as the same
        // space. Choosing the current space makes no undo step.
        if (colorSpaceDisplayName(bitmap->colorSpaceName()) == colorSpaceDisplayName(space))
            return;
        const Ref<const VLDPattern> mapped = target->mapToColorSpace(space);
        // Null or the unchanged target means there is nothing to apply, so no undo step is named.
        if (mapped && mapped != target) {
            applyPattern(mapped);
            nameUndoStep("Change Pattern Color Space");
        }
        return;
    }
}

void VLDPatternPanel::resize(std::int64_t value, bool wide) {
    const Ref<const VLDPattern> target = patternTarget();
    // A negative or oversized side keeps the tile as it is.
    if (!target || !target->imagePattern() || value < 0 || value > kMaxPatternSide)
        return;
    // Zero passes the check above and becomes 1, so a tile keeps at least one pixel on the edited
    // side.
    value = std::max<std::int64_t>(value, 1);
    std::uint64_t x = 0, y = 0;
    focusPixelForPattern(target.get(), &x, &y);
    std::uint64_t& focus = wide ? x : y;
    // Keeps the focus inside the tile on the side being changed: with the focus at x = 11, a new
    // width of 8 moves it to 7. The other coordinate is left alone.
    focus = std::min<std::uint64_t>(focus, static_cast<std::uint64_t>(value - 1));
    const platform::Size old = target->imageSizePattern();
    // Only one side takes the new value; the other keeps its size, rounded down to whole pixels.
    const platform::Size size = wide ? platform::Size{static_cast<double>(value), std::floor(old.height)}
                                     : platform::Size{std::floor(old.width), static_cast<double>(value)};
    const Ref<platform::Image> image = resizeImage(target->imagePattern(), size);
    if (!image)
        return;
    const Ref<VLDMutablePattern> copy = VLDMutablePattern::withPattern(*target);
    copy->setImagePattern(image);
    const Ref<const VLDPattern> changed = VLDPattern::withPattern(*copy);
    // The focus belongs to the pattern object, so it is set on the new one before applyPattern
    // makes that the target. This is why resizing does not go through changePattern.
    setFocusPixelForPattern(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), changed);
    applyPattern(changed);
    nameUndoStep(wide ? "Pattern Width" : "Pattern Height");
    resetPatternTools();
}

void VLDPatternPanel::pixelsWidePatternAction(std::int64_t value) {
    resize(value, true);
}

void VLDPatternPanel::pixelsHighPatternAction(std::int64_t value) {
    resize(value, false);
}

// ---- Focus pixel and phase

void VLDPatternPanel::xFocusDisplayPatternAction(std::int64_t value) {
    // Moves the focus without changing the pattern, so there is no undo step. Stepping past a side
    // wraps into the neighbouring row: in a 16 by 16 tile at row 3, column 16 becomes column 0 of
    // row 4, and column -1 becomes column 15 of row 2. From the last row it goes on to row 0, and
    // from row 0 back to the last.
    const Ref<const VLDPattern> target = patternTarget();
    if (!target)
        return;
    std::uint64_t x = 0, y = 0;
    focusPixelForPattern(target.get(), &x, &y);
    const platform::Size size = target->imageSizePattern();
    // At least 1, so that a pattern without a size still gives column 0 and row 0 instead of -1.
    const std::int64_t w = std::max<std::int64_t>(sideOf(size.width), 1);
    const std::int64_t h = std::max<std::int64_t>(sideOf(size.height), 1);
    std::int64_t row = static_cast<std::int64_t>(y);
    std::int64_t column = value;
    if (value >= w) {
        column = 0;
        row = row + 1 >= h ? 0 : row + 1;
    } else if (value < 0) {
        column = w - 1;
        row = row - 1 < 0 ? h - 1 : row - 1;
    }
    setFocusPixelForPattern(static_cast<std::int32_t>(column), static_cast<std::int32_t>(row), target);
    pixelView->setNeedsDisplay(true);
    syncPanel();
}

void VLDPatternPanel::yFocusDisplayPatternAction(std::int64_t value) {
    const Ref<const VLDPattern> target = patternTarget();
    if (!target)
        return;
    std::uint64_t x = 0, y = 0;
    focusPixelForPattern(target.get(), &x, &y);
    const std::int64_t h = sideOf(target->imageSizePattern().height);
    // Unlike the column, a row out of range goes to 0 and leaves the column unchanged: in a tile
    // 16 high, both 16 and -1 give row 0.
    const std::int64_t row = value >= 0 && value < h ? value : 0;
    setFocusPixelForPattern(static_cast<std::int32_t>(x), static_cast<std::int32_t>(row), target);
    syncPanel();
    resetPatternTools();
    pixelView->setNeedsDisplay(true);
    syncPanel();
}

void VLDPatternPanel::xPhaseStartPatternAction(std::int64_t value) {
    const Ref<const VLDPattern> target = patternTarget();
    if (!target)
        return;
    const std::int64_t w = sideOf(target->imageSizePattern().width);
    // Keeps the start within the tile: for a width of 16, -3 gives 0, 9 stays 9, and 15 or 20 give
    // 15. A width of 0 gives 0.
    const std::int64_t start = value < 0 ? 0 : (value + 1 >= w ? std::max<std::int64_t>(w - 1, 0) : value);
    // An unchanged start is not applied, so confirming the field again leaves no undo step; the
    // notification below is still sent.
    if (static_cast<std::uint64_t>(start) != target->xPhaseStart())
        changePattern([start](VLDMutablePattern& p) { p.setXPhaseStart(static_cast<std::uint64_t>(start)); },
                      "Change Pattern Start");
    postColorSpaceChange();
}

void VLDPatternPanel::yPhaseStartPatternAction(std::int64_t value) {
    const Ref<const VLDPattern> target = patternTarget();
    if (!target)
        return;
    const std::int64_t h = sideOf(target->imageSizePattern().height);
    // The same limits along the height: for 8 rows, a start of 9 becomes 7.
    const std::int64_t start = value < 0 ? 0 : (value + 1 >= h ? std::max<std::int64_t>(h - 1, 0) : value);
    if (static_cast<std::uint64_t>(start) != target->yPhaseStart())
        changePattern([start](VLDMutablePattern& p) { p.setYPhaseStart(static_cast<std::uint64_t>(start)); },
                      "Change Pattern Start");
    postColorSpaceChange();
}

// ---- Colours

void VLDPatternPanel::warnColorCantBeUsedForPixels(std::string_view colorSpaceDisplayName) {
    const Ref<platform::Alert> alert = platform::make<platform::Alert>();
    alert->setAlertStyle(platform::AlertStyle::informational);
    alert->setMessageText(localizedAppString("Invalid Color"));
    // The localized name's character pointer comes from a temporary string, which lives until this
    // whole call has finished formatting.
    alert->setInformativeText(
        formatWithObjects(localizedAppString("This color cannot be used for coloring individual pattern pixels, "
                                           "it is a %@ color."),
                        {localizedAppString(colorSpaceDisplayName).c_str()}));
    alert->addButtonWithTitle(localizedAppString("OK"));
    alert->runModal();
}

void VLDPatternPanel::focusPixelPatternColorWellAction(const Ref<const Color>& color) {
    // While syncPanel is filling the controls, a colour well may report the colour it was just
    // given; acting on that would turn a refresh into an edit.
    if (holdoffSync())
        return;
    const Ref<const VLDPattern> target = patternTarget();
    if (const Ref<const Color> usable = pixelColorForPatterns(color.get()); usable && target) {
        std::uint64_t x = 0, y = 0;
        focusPixelForPattern(target.get(), &x, &y);
        const Ref<VLDMutablePattern> copy = VLDMutablePattern::withPattern(*target);
        // The colour goes in as chosen; the converted one serves only as the test above.
        copy->setFocusPixelColor(*color, x, y);
        const Ref<const VLDPattern> changed = VLDPattern::withPattern(*copy);
        // Carried over to the new pattern before it is applied, so the focus stays on the pixel
        // just coloured.
        setFocusPixelForPattern(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), changed);
        applyPattern(changed);
        nameUndoStep("Pattern Pixel Color");
    } else if (color) {
        warnColorCantBeUsedForPixels(colorSpaceDisplayNameOfColor(color.get()));
    }
    // The tool returns to the arrow whether or not the colour was accepted.
    resetPatternTools();
}

void VLDPatternPanel::paintColorWellAction(const Ref<const Color>& color) {
    // A null colour keeps the current paint colour. The queued sync then matches the new one to
    // the image.
    if (color)
        paintColor = color;
    queueSyncPanel();
}

// ---- Tools

void VLDPatternPanel::buttonsPatternAction(Tool chosen) {
    tool = chosen;
    // The view tracks the mouse for painting only while a tool other than the arrow is chosen.
    if (chosen == Tool::arrow)
        pixelView->stopTrackingPatternView();
    else
        pixelView->beginTrackingPatternView();
    // Every choice through here starts unstuck, whatever the previous tool was.
    stick = false;
}

void VLDPatternPanel::resetPatternTools() {
    tool = Tool::arrow;
    stick = false;
    pixelView->stopTrackingPatternView();
}

// ---- Sync

void VLDPatternPanel::syncPanel() {
    const Ref<const Color> paint = paintColor;
    // Held on while the target is set and the new state is gathered, so that control actions set
    // off meanwhile are ignored.
    setHoldoffSync(true);
    const Ref<const VLDPattern> target = patternTarget();
    setPanelTarget(target);
    VLDPatternPanelState shown;
    const platform::Ref<platform::Image>& image = target ? target->imagePattern() : nullptr;
    const Ref<platform::BitmapImageRep> bitmap = image ? bestBitmapImageRep(*image) : nullptr;
    // An alpha channel is enough to offer overlay, while the transparency box is ticked only when
    // imageHasTransparency confirms it. An opaque image with an alpha channel thus has overlay
    // enabled and the box clear.
    if (bitmap && bitmap->hasAlpha()) {
        shown.overlayEnabled = true;
        shown.transparency = imageHasTransparency(*image);
    }
    shown.overlay = target && target->patternOverlay();
    shown.access = VLDPattern::accessPatternTargetName(accessPatternTarget(), true).value_or(std::string());
    shown.focusColor = target ? target->focusPixelColor() : nullptr;
    // Without a target or a focus colour, the well shows white instead of nothing.
    if (!shown.focusColor)
        shown.focusColor = Color::white();
    shown.focusColorTip = colorDescription(shown.focusColor.get());
    std::uint64_t x = 0, y = 0;
    focusPixelForPattern(target.get(), &x, &y);
    shown.focusX = static_cast<std::int64_t>(x);
    shown.focusY = static_cast<std::int64_t>(y);
    const platform::Size size = target ? target->imageSizePattern() : platform::Size{};
    shown.width = sideOf(size.width);
    shown.height = sideOf(size.height);
    shown.fillEnabled = target != nullptr;
    shown.xPhase = target ? static_cast<std::int64_t>(target->xPhaseStart()) : 0;
    shown.yPhase = target ? static_cast<std::int64_t>(target->yPhaseStart()) : 0;
    shown.fill = target && target->patternFill();
    if (bitmap) {
        const std::string_view display = colorSpaceDisplayName(bitmap->colorSpaceName());
        // Matches by display name, because the bitmap's space may carry another identifier than
        // the one listed. Without a match the shown colour space stays at its initial value.
        for (std::string_view space : colorSpaceNames())
            if (colorSpaceDisplayName(space) == display)
                shown.colorSpace = colorSpaceShortName(space);
    }
    setHoldoffSync(false);
    // Brings the paint colour in line with the image, so the well and its tip show what painting
    // will give. The old colour stays when no match is returned.
    if (paint && target)
        if (const Ref<const Color> matched = target->copyColorMatchedToImageWithColor(*paint))
            paintColor = matched;
    shown.paintColorTip = localizedAppString("Color used when painting.\n Cmd click for eye-dropper action.\n") +
                          colorDescription(paintColor.get());
    // Replaced in one go once everything is gathered, so readers never see a half-filled state.
    state = std::move(shown);
    pixelView->generateToolTip();
    // The view is redrawn only when it reports that this pattern needs it.
    if (pixelView->needsDisplayWithPattern(target.get()))
        pixelView->setNeedsDisplay(true);
    if (window())
        window()->controlsDidChange();
}

// ---- Drag and defaults

std::optional<platform::PlistValue> VLDPatternPanel::propertyDragData() const {
    const Ref<const VLDPattern> target = patternTarget();
    if (!target)
        return std::nullopt;
    // A pattern that is switched off is dragged as a filled copy, since it would otherwise show
    // nothing where it is dropped. The target itself is not changed.
    if (target->patternFill() || target->patternOverlay())
        return target->propertyListRepresentation();
    const Ref<VLDMutablePattern> filled = VLDMutablePattern::withPattern(*target);
    filled->setPatternFill(true);
    return VLDPattern::withPattern(*filled)->immutablePropertyList();
}

Ref<platform::Image> VLDPatternPanel::propertyDraggingImage() const {
    Ref<const VLDPattern> pattern = patternTarget();
    if (!pattern)
        return nullptr;
    // The same switch to fill as in propertyDragData, so the picture shows what the drop will
    // carry.
    if (!pattern->patternFill() && !pattern->patternOverlay()) {
        const Ref<VLDMutablePattern> filled = VLDMutablePattern::withPattern(*pattern);
        filled->setPatternFill(true);
        pattern = VLDPattern::withPattern(*filled);
    }
    const Ref<VLDRadiusRectangle> card = VLDRadiusRectangle::propertyHolderRadiusRectangle({60, 36});
    card->setGraphicPattern(pattern);
    const platform::Rect bounds = card->visibleBounds();
    // Rounded up so that a partly covered edge pixel is not cut off, and at least 1 so that empty
    // bounds still give a bitmap: 60.5 points need 61 pixels.
    const int wide = std::max(1, static_cast<int>(std::ceil(bounds.size.width)));
    const int high = std::max(1, static_cast<int>(std::ceil(bounds.size.height)));
    const Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(wide, high, 8, 4, true, false, platform::kDeviceRGBColorSpace);
    if (!bitmap)
        return nullptr;
    bitmap->setSize(bounds.size);
    if (const Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextWithBitmapImageRep(bitmap)) {
        constexpr double kDragFraction = 0.6;
        // The card is drawn into a layer and faded as a whole, so its overlapping parts do not
        // show through one another.
        context->beginTransparencyLayer(kDragFraction);
        // Moves the corner of the visible bounds to the bitmap's origin. Bounds starting at -2, -2
        // are shifted by 2, 2; without this, that edge would be cut off.
        context->concatenate(platform::AffineTransform::translation(-bounds.origin.x, -bounds.origin.y));
        card->drawWithRect(*context, bounds, VLDColorModification::noColorMod(), true);
        context->endTransparencyLayer();
        context->flushGraphics();
    }
    Ref<platform::Image> image = platform::Image::imageWithBitmapImageRep(bitmap);
    // The bitmap has whole pixels, so the image is given the exact, possibly fractional, size of
    // the bounds.
    image->setSize(bounds.size);
    return image;
}

void VLDPatternPanel::helpPatternAction() const {
    openHelpAnchor(std::string(kHelpAnchor));
}

void VLDPatternPanel::useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) {
    const Ref<VLDGraphic> lead = leadGraphic();
    // Takes the lead graphic's own pattern, not patternTarget, which would fall back to the
    // default itself. Without a lead, null is passed on. The click's modifier flags decide whether
    // the default is also a permanent one.
    useCurrentForNewItems(defaultPatternSlot(), kPatternDefaultsKey, lead ? lead->graphicPattern() : nullptr,
                          isPermanentDefaultClick(optionFlags));
    queueSyncPanel();
}

void VLDPatternPanel::useDefaultForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) {
    // Works on the same slot and defaults key as the button above, in the other direction: the
    // stored default becomes the one for new items.
    useStoredDefaultForNewItems(defaultPatternSlot(), kPatternDefaultsKey, isPermanentDefaultClick(optionFlags));
    queueSyncPanel();
}

void VLDPatternPanel::restoreFactoryDefaults() {
    restoreFactoryDefaultForNewItems(defaultPatternSlot(), kPatternDefaultsKey);
    queueSyncPanel();
}

// colorSpacePatternPopupAction compares the chosen title with these same short names, so a menu
// must hand them back unaltered; a title that matches none is ignored.
std::vector<std::string> VLDPatternPanel::colorSpaceTitles() {
    std::vector<std::string> titles;
    for (std::string_view space : colorSpaceNames())
        titles.push_back(colorSpaceShortName(space));
    return titles;
}

std::vector<std::string> VLDPatternPanel::accessTitles() {
    return VLDPattern::accessPatternTargetNameStrings();
}
