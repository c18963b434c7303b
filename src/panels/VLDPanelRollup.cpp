// The window shade of the panels: preset heights, cutting the window from the bottom, the icon.
#include "panels/VLDPanel.h"

#include "panels/PanelHandRollHooks.h"
#include "panels/VLDRollupArtwork.h"
#include "panels/VLDRollupView.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDShadeControlSet.h"
#include "tools/VLDToolPalettes.h"
#include "tools/VLDToolPanel.h"

#include "platform/HookSlot.h"
#include "platform/Image.h"

#include <algorithm>
#include <array>

using platform::Rect;
using platform::Ref;

namespace {

// How much of the full height the roll-up and shorten presets keep.
constexpr double kRollupMidFraction = 0.5;
// A fixed cut rather than a share: a panel 400 high shortens to 365 and one 200 high to 165.
constexpr double kRollupMaxCut = 35;

// ImageIndex follows the order of the names in each row of kNames, and FormSet the order of the
// rows. The three have to change together.
enum ImageIndex { longActive, longGray, medActive, medGray, shortActive, shortGray };
enum FormSet { oneForm, fullOfTwo, miniOfTwo };

// The twelve pictures (six of the mini form), loaded once for the program the first time a panel puts
// up its icon. Missing artwork gives a blank picture of the icon's size, distinct per name.
using ImageSet = std::array<Ref<platform::Image>, 6>;
// The static is filled by the first call and lives until the program ends, so the returned
// reference stays valid and later calls load nothing.
const std::array<ImageSet, 3>& rollupImages() {
    static const std::array<ImageSet, 3> images = [] {
        constexpr std::array<std::array<std::string_view, 6>, 3> kNames = {{
            {"VLDLion_LongRollup", "VLDLongGrayRollup", "VLDLion_MedRollup", "VLDMedGrayRollup",
             "VLDLion_ShortRollup", "VLDShortGrayRollup"},
            {"VLDLion_ArwDownLongRU", "VLDArwDownLongGrayRU", "VLDLion_ArwDownMedRU", "VLDArwDownMedGrayRU",
             "VLDLion_ArwDownShortRU", "VLDArwDownShortGrayRU"},
            {"VLDLion_ArwOverLongRU", "VLDArwOverLongGrayRU", "VLDLion_ArwOverMedRU", "VLDArwOverMedGrayRU",
             "VLDLion_ArwOverShortRU", "VLDArwOverShortGrayRU"},
        }};
        std::array<ImageSet, 3> loaded;
        for (std::size_t set = 0; set < loaded.size(); ++set)
            for (std::size_t i = 0; i < loaded[set].size(); ++i) {
                loaded[set][i] = VLDToolPalettes::current().imageNamed(kNames[set][i]);
                // No entry is left null, so repositionRollupIcon can ask a picture for its size
                // without a test.
                if (!loaded[set][i])
                    loaded[set][i] = platform::make<platform::Image>(kRollupIconSize);
            }
        return loaded;
    }();
    return images;
}

} // namespace

// ---- Heights

double VLDPanel::windowHeight() const {
    // 0 without a window, which the state tests below then compare like any other height.
    return window() ? window()->frame().size.height : 0;
}

// The height worth remembering: 250 for a window cut to 250 out of 400, and 0 for one at full
// height or above. initRollupState takes 0 as "leave the window alone".
double VLDPanel::grabPanelHeight() const {
    const double height = windowHeight();
    return height < fullSize.height ? height : 0;
}

// The smallest useful height: the title bar and the icon without its border. Before the icon view
// exists its standard size stands in.
double VLDPanel::rollupMinHeight() const {
    const double iconHeight = rollup ? rollup->frame().size.height : kRollupIconSize.height;
    return titleBarHeight() + iconHeight - VLDRollupView::kMinBorder;
}

double VLDPanel::rollupMidHeight() const {
    return fullSize.height * kRollupMidFraction;
}

double VLDPanel::rollupMaxHeight() const {
    return fullSize.height - kRollupMaxCut;
}

// The furl slot decides for all four preset heights: with it set and rows present they come from
// the rows, otherwise from the full size.
bool VLDPanel::shadeHasControlSets() const {
    return furlDividerSlot() != kNotFound && controlSetArray() && !controlSetArray()->empty();
}

double VLDPanel::furlHeight() const {
    return shadeHasControlSets() ? heightWithDividerSlot(furlDividerSlot()) : rollupMinHeight();
}

double VLDPanel::rollupHeight() const {
    return shadeHasControlSets() ? heightWithDividerSlot(rollupDividerSlot()) : rollupMidHeight();
}

double VLDPanel::shortenHeight() const {
    return shadeHasControlSets() ? heightWithDividerSlot(shortenDividerSlot()) : rollupMaxHeight();
}

// One slot past the number of rows; heightWithDividerSlot limits it to the row count, so all
// included rows are measured.
double VLDPanel::unfurlHeight() const {
    return shadeHasControlSets() ? heightWithDividerSlot(controlSetArray()->size() + 1) : fullSize.height;
}

// The height that shows the rows before the divider. An excluded row uses up a slot but adds no
// height: slot 2 with the second row excluded gives the height of the first row alone. The result
// is never below rollupMinHeight().
double VLDPanel::heightWithDividerSlot(std::uint64_t slot) const {
    double y = fullSize.height - kTopMarginControlSet;
    const ControlSets sorted = controlSetsInSlotOrder();
    // Very large slots, such as kNotFound or a saturated stored one, come down to the number of
    // rows and mean "all rows".
    const std::size_t rows = std::min<std::uint64_t>(slot, sorted.size());
    for (std::size_t i = 0; i < rows; ++i)
        if (sorted[i]->includeControlSet())
            y -= sorted[i]->heightControlSet() + VLDShadeControlSet::kYMargins;
    return std::max(rollupMinHeight(), fullSize.height - y);
}

// ---- Moves

void VLDPanel::cutToFrame(Rect frame) {
    // The content keeps its top in place: what is cut away is the bottom of the unrolled content.
    boundsY = fullSize.height - frame.size.height;
    // For a full height of 400 and a frame 150 high, boundsY is 250 at this point: the lowest 250
    // of the content lie outside the window.
    setPanelFrame(frame);
}

// The origin is the lower left corner, so the bottom is moved up by the height that is lost and
// the top edge stays put. From y 100 and height 400 to height 150: y becomes 350, and the top
// remains at 500. A greater height extends the window downwards in the same way.
void VLDPanel::rollupWithHeight(double height) {
    if (!window())
        return;
    Rect frame = window()->frame();
    frame.origin.y += frame.size.height - height;
    frame.size.height = height;
    cutToFrame(frame);
}

// Any window below its unfurled height opens, even if it stands at another preset; the given
// height is used only from the open state.
void VLDPanel::rollupToggleWithHeight(double height) {
    handRolled();
    rollupWithHeight(windowHeight() < unfurlHeight() ? unfurlHeight() : height);
}

// Makes the clicked height the new bottom edge: point.y 120 in a window 400 high leaves 280, with
// the bottom raised by 120.
void VLDPanel::rollupWithHitPoint(platform::Point point) {
    if (!window())
        return;
    handRolled();
    Rect frame = window()->frame();
    frame.origin.y += point.y;
    frame.size.height -= point.y;
    cutToFrame(frame);
}

// Opens to fullSize, not to unfurlHeight(), and restores the full width too. A window already that
// high is left as it is.
void VLDPanel::unfurl() {
    if (!window() || fullSize.height <= windowHeight())
        return;
    Rect frame = window()->frame();
    // Must come before the size is replaced, since it needs the old height to keep the top edge in
    // place.
    frame.origin.y -= fullSize.height - frame.size.height;
    frame.size = fullSize;
    boundsY = 0;
    setPanelFrame(frame);
}

// The moves above all end here, which keeps the icon's picture and the recorded panel states in
// step with the window.
void VLDPanel::setPanelFrame(const Rect& frame) {
    if (!window())
        return;
    window()->setFrame(frame, true);
    // After setFrame, because the picture is chosen by the window's new height.
    if (rollup)
        rollup->syncRollupImage();
    VLDToolPalettes::recordPanelStates();
}

// ---- States

bool VLDPanel::fullyRolledup() const {
    return windowHeight() <= furlHeight();
}

// Both ends belong to the range, here and in shortened(), so a window exactly at rollupHeight() is
// in both states.
bool VLDPanel::rolledUp() const {
    const double height = windowHeight();
    return furlHeight() <= height && height <= rollupHeight();
}

bool VLDPanel::shortened() const {
    const double height = windowHeight();
    return rollupHeight() <= height && height <= shortenHeight();
}

// Has no lower end: a fully rolled-up window counts as partially rolled up too.
bool VLDPanel::partiallyRolledup() const {
    return windowHeight() <= shortenHeight();
}

bool VLDPanel::isUnfurled() const {
    return unfurlHeight() <= windowHeight();
}

// ---- Icon

namespace {

const ImageSet& imageSetOf(const VLDPanel& panel) {
    const FormSet set = !panel.hasMultipleForms()                       ? oneForm
                        : panel.panelForm() == VLDPanel::kPanelFormFull ? fullOfTwo
                                                                        : miniOfTwo;
    return rollupImages()[set];
}

} // namespace

Ref<platform::Image> VLDPanel::longRollupImage() const {
    return imageSetOf(*this)[longActive];
}
Ref<platform::Image> VLDPanel::medRollupImage() const {
    return imageSetOf(*this)[medActive];
}
Ref<platform::Image> VLDPanel::shortRollupImage() const {
    return imageSetOf(*this)[shortActive];
}
Ref<platform::Image> VLDPanel::longGrayRollupImage() const {
    return imageSetOf(*this)[longGray];
}
Ref<platform::Image> VLDPanel::medGrayRollupImage() const {
    return imageSetOf(*this)[medGray];
}
Ref<platform::Image> VLDPanel::shortGrayRollupImage() const {
    return imageSetOf(*this)[shortGray];
}

// With the presets of a panel 400 high (shorten 365, roll-up 200) a window of 400 shows the long
// picture, 300 the medium one and 200 the short one. A window exactly at a preset takes the
// shorter picture.
Ref<platform::Image> VLDPanel::rollupImage() const {
    const double height = windowHeight();
    return height > shortenHeight()  ? longRollupImage()
           : height > rollupHeight() ? medRollupImage()
                                     : shortRollupImage();
}

Ref<platform::Image> VLDPanel::grayRollupImage() const {
    const double height = windowHeight();
    return height > shortenHeight()  ? longGrayRollupImage()
           : height > rollupHeight() ? medGrayRollupImage()
                                     : shortGrayRollupImage();
}

// Makes a new icon view on each call. It is positioned before it gets its picture, and starts with
// the gray one.
void VLDPanel::installRollupIcon() {
    if (!window())
        return;
    rollupImages();
    rollup = platform::make<VLDRollupView>(Rect{}, this);
    repositionRollupIcon();
    rollup->setImage(grayRollupImage());
}

// Puts the icon in the top right corner of the content, whose height is the frame without the
// title bar. The long picture gives the size whatever picture is shown.
void VLDPanel::repositionRollupIcon() {
    if (!rollup || !window())
        return;
    const platform::Size image = longRollupImage()->size();
    const Rect frame = window()->frame();
    const double contentHeight = frame.size.height - titleBarHeight();
    rollup->setFrame(platform::makeRect(frame.size.width - image.width, contentHeight - image.height,
                                        image.width, image.height));
}

void VLDPanel::initRollupState() {
    if (restoredHeight > 0 && restoredHeight < fullSize.height)
        rollupWithHeight(restoredHeight);
}

// The order of the tests decides where areas overlap. A Command-click in the right strip cuts at
// the pointer, even on a fully rolled-up window; otherwise any click opens a fully rolled-up
// window; a Command-click in the top strip then toggles. The coordinates are the window's, from
// its lower left corner.
void VLDPanel::backgroundMouseDown(platform::Point point, platform::ModifierFlags flags) {
    if (!hijacked() && window()) {
        const Rect frame = window()->frame();
        const bool command = (flags & platform::kCommandKeyFlag) != 0;
        if (command && point.x > frame.size.width - kRollupControlWidth)
            rollupWithHitPoint(point);
        else if (fullyRolledup()) {
            handRolled();
            unfurl();
        } else if (command && point.y > frame.size.height - kRollupControlWidth - titleBarHeight())
            rollupToggleWithHeight(rollupMinHeight());
    }
    // Runs for every click, also when the panel is hijacked or nothing was rolled, provided the
    // tool panel exists.
    if (VLDToolPanel* tools = VLDToolPalettes::current().existingToolPanel())
        tools->setToolPaletteToolToArrowSelectTool();
}

namespace {

HookSlot<PanelHandRollHooks> handRollHooksSlot;

} // namespace

void installPanelHandRollHooks(PanelHandRollHooks* hooks) {
    handRollHooksSlot.install(hooks);
}

// Reports a move made by the user; without installed hooks it does nothing. rollupWithHeight does
// not call it, so fitting the window to its rows is not reported as a move by hand.
void VLDPanel::handRolled() {
    if (PanelHandRollHooks* hooks = handRollHooksSlot.installed())
        hooks->panelRolledByHand();
}
