/*
 * Shows the tool of the selected slot in two wells, its own image on the left and the user's
 * picture on the right, and changes that slot. A picture dropped on the right well or a tool
 * chosen from the plus button's menu is loaded into the target set here, after which the editor is
 * told to synchronise; the minus button leaves the removal to the editor. The wells are stored
 * rectangles, so layoutInspectUserToolView must run again when the bounds or the set's size
 * change, whereas the button rectangles are computed when asked for.
 */
#include "library/VLDInspectUserToolView.h"

#include "canvas/pasteboard/CanvasPasteboardHooks.h"
#include "foundation/VLDLocalization.h"
#include "library/VLDToolChoiceMenus.h"
#include "library/VLDUprightImage.h"
#include "library/VLDUserTools.h"
#include "library/VLDUserToolsWindowController.h"
#include "tools/VLDToolPalettes.h"
#include "tools/VLDToolPanel.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/DraggingSession.h"
#include "platform/Event.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"
#include "platform/Pasteboard.h"
#include "platform/PropertyListSerialization.h"
#include "platform/Sound.h"

#include <fstream>

using platform::Color;
using platform::Rect;
using platform::Ref;

namespace {

// Dropped files beyond this size are not read: no button picture needs them.
constexpr std::streamoff kMaxDroppedFileBytes = std::streamoff(64) << 20;
// Given to drawImageUpright for a disabled button's image, where an enabled one gets 1.0.
constexpr double kDisabledMinusFraction = 0.6;

struct UserToolInspectorColours {
    Ref<const Color> outline, buttonFill, buttonStroke, disabledStroke, disabledFill;
};

// The colours are made once, on the first call, and kept for later draws.
const UserToolInspectorColours& userToolInspectorColours() {
    static const UserToolInspectorColours colours{
        Color::calibratedRGB(160 / 255.0, 160 / 255.0, 164 / 255.0),
        Color::calibratedRGB(230 / 255.0, 230 / 255.0, 225 / 255.0),
        Color::calibratedRGB(130 / 255.0, 130 / 255.0, 124 / 255.0),
        Color::calibratedRGB(190 / 255.0, 190 / 255.0, 184 / 255.0),
        Color::calibratedRGB(220 / 255.0, 220 / 255.0, 214 / 255.0)};
    return colours;
}

void outlineInspectorRect(platform::GraphicsContext& context, const Rect& rect, const Color& color) {
    Ref<platform::BezierPath> path = platform::BezierPath::pathWithRect(rect);
    path->setLineWidth(1.2);
    path->setLineCapStyle(platform::LineCapStyle::round);
    path->setLineJoinStyle(platform::LineJoinStyle::round);
    context.strokePath(*path, color);
}

// Bytes that are empty, fail to decode or decode to an invalid image all come back as null, so
// callers have a single failure to test.
Ref<platform::Image> decodedDroppedImage(const std::vector<std::uint8_t>& data) {
    if (data.empty())
        return nullptr;
    Ref<platform::Image> image = platform::Image::imageWithData(data.data(), data.size());
    return image && image->isValid() ? image : nullptr;
}

// The file is opened at its end so that the position gives its size before any memory is taken. A
// failed tellg yields -1 and is refused along with an empty file; exactly 64 MiB is still read.
Ref<platform::Image> droppedImageInFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return nullptr;
    const std::streamoff size = in.tellg();
    if (size <= 0 || size > kMaxDroppedFileBytes)
        return nullptr;
    // Without going back to the start, the read would begin at the end of the file and get
    // nothing.
    in.seekg(0);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    // A file that has shrunk since it was measured fails the read, and its partly filled buffer is
    // not decoded.
    return in ? decodedDroppedImage(bytes) : nullptr;
}

// The image a drop carries: image data first, else the first URL when it names a local file (nothing is
// fetched over the network).
Ref<platform::Image> droppedImageOnPasteboard(platform::Pasteboard& pasteboard) {
    // The list's order is the order of preference. Image data that does not decode lets the search
    // go on to the next type, and so does a URL that names no local file.
    const std::vector<std::string>& types = VLDInspectUserToolView::dragTypesAllowed();
    for (const std::string& type : types) {
        if (type == platform::kPasteboardTypeURL || type == platform::kPasteboardTypeFileURL) {
            const std::vector<std::string> lines = linesOnPasteboard(pasteboard, type);
            const std::optional<std::string> path =
                lines.empty() ? std::nullopt : pathOfFileURL(lines.front());
            // A local file ends the search: if it cannot be read or decoded the drop has no image,
            // and later types are not tried.
            if (path)
                return droppedImageInFile(*path);
            continue;
        }
        if (const std::optional<std::vector<std::uint8_t>> data = pasteboard.dataForType(type))
            if (Ref<platform::Image> image = decodedDroppedImage(*data))
                return image;
    }
    return nullptr;
}

} // namespace

// No set is assigned yet, so this first layout uses the normal cell size.
VLDInspectUserToolView::VLDInspectUserToolView() {
    layoutInspectUserToolView();
}

VLDInspectUserToolView::~VLDInspectUserToolView() {
    hostEditor = nullptr;
    targetSet = nullptr;
    inspecting = nullptr;
}

// Serves both as the filter for an incoming drag and as the order in which a drop is read, so
// moving an entry changes which picture wins when several are offered. The URL types stand last to
// let image data go first.
const std::vector<std::string>& VLDInspectUserToolView::dragTypesAllowed() {
    static const std::vector<std::string> types{std::string(platform::kPasteboardTypeTIFF),
                                                std::string(platform::kPasteboardTypePNG),
                                                "public.jpeg",
                                                "com.compuserve.gif",
                                                "com.microsoft.bmp",
                                                std::string(platform::kPasteboardTypeURL),
                                                std::string(platform::kPasteboardTypeFileURL)};
    return types;
}

void VLDInspectUserToolView::layoutInspectUserToolView() {
    const platform::Size area = bounds().size;
    const platform::Size cell =
        userToolCellSize(targetSet ? targetSet->sizeUserTools() : VLDUserTools::kSizeNormal);
    // The width left by the two wells is split into three equal gaps. In an area 200 wide with
    // cells 40 wide the gap is 40, which puts the wells at x = 40 and x = 120.
    const double gap = (area.width - 2 * cell.width) / 3;
    // Centres the wells in the space above the button strip. For an area 120 high, a strip of 20
    // and a cell of 40, y is 50 + 20 - 20 = 50: the well spans 50 to 90, in the middle of 20 to
    // 120.
    const double y = (area.height - kButtonStripHeight) / 2 + kButtonStripHeight - cell.height / 2;
    toolWell = platform::makeRect(gap, y, cell.width, cell.height);
    userWell = platform::makeRect(cell.width + 2 * gap, y, cell.width, cell.height);
    setNeedsDisplay(true);
}

// The plus image sets the size of both buttons; a fixed square stands in when the palettes have no
// such image.
platform::Size VLDInspectUserToolView::buttonImageSize() const {
    const Ref<platform::Image> plus = VLDToolPalettes::current().imageNamed("VLDLayerPlusButton");
    return plus ? plus->size() : platform::Size{kFallbackButtonImageSide, kFallbackButtonImageSide};
}

// The 4 added to each side leaves a border of 2 around the image, which drawRect takes off again
// with its inset. An image 16 wide gives a button from 4 to 24, and the minus button then starts
// at 26.
Rect VLDInspectUserToolView::plusButtonRect() const {
    const platform::Size image = buttonImageSize();
    return platform::makeRect(4, 4, image.width + 4, image.height + 4);
}

Rect VLDInspectUserToolView::minusButtonRect() const {
    const Rect plus = plusButtonRect();
    return platform::makeRect(platform::maxX(plus) + 2, plus.origin.y, plus.size.width, plus.size.height);
}

// A drag reports its position over and over, so an unchanged state returns before it asks for a
// redraw.
void VLDInspectUserToolView::setUserWellActive(bool active) {
    if (active == userWellActive)
        return;
    userWellActive = active;
    setNeedsDisplayInRect(userWell);
}

// This looks at the offered types and does not decode anything, so a drag can be accepted here and
// still end in a beep when it is dropped. The pasteboard is tested before it is used.
platform::DragOperation VLDInspectUserToolView::draggingUpdated(const platform::DraggingInfo& info) {
    bool accepted = !info.fromSameWindow && info.sourceAllowsCopy && info.pasteboard &&
                    info.pasteboard->availableTypeFromArray(dragTypesAllowed());
    // The left well is no target: the tool's own image cannot be replaced by a drop.
    accepted =
        accepted && platform::pointInRect(convertPointFromView(info.locationInWindow, nullptr), userWell);
    setUserWellActive(accepted);
    return accepted ? platform::DragOperation::copy : platform::DragOperation::none;
}

void VLDInspectUserToolView::draggingExited() {
    setUserWellActive(false);
}

void VLDInspectUserToolView::concludeDragOperation(const platform::DraggingInfo& info) {
    setUserWellActive(false);
    if (!targetSet || !info.pasteboard)
        return;
    const Ref<platform::Image> image = droppedImageOnPasteboard(*info.pasteboard);
    if (!image) {
        platform::Sound::beep();
        return;
    }
    // An empty slot gets a tool of the picture alone.
    const Ref<const VLDUserTool> base = inspecting ? Ref<const VLDUserTool>::retaining(inspecting)
                                                   : Ref<const VLDUserTool>(platform::make<VLDUserTool>());
    // The reference in base holds the old tool while the new one is made from it. The plain
    // pointer is cleared before the set replaces the tool, so it is not left pointing at one that
    // may be gone.
    inspecting = nullptr;
    const std::int64_t slot = selectedUserToolSlot(*targetSet);
    // Takes the slot number as it is, unlike addUserToolAction, which splits it into across and
    // down.
    if (slot >= 0)
        targetSet->loadUserTool(VLDUserTool::withUserImage(*base, image), static_cast<std::uint64_t>(slot));
    if (hostEditor)
        hostEditor->syncUserToolsWindow();
    setNeedsDisplayInRect(userWell);
}

// Builds a fresh menu for each click, with one submenu per available palette and a last one for
// the other tools, so it is not empty even when no palette exists. Automatic enabling is off at
// each level, which leaves the items' state to the code that adds them.
Ref<platform::Menu> VLDInspectUserToolView::plusButtonMenu() {
    Ref<platform::Menu> menu = platform::make<platform::Menu>(std::string());
    menu->setAutoenablesItems(false);
    // The action holds a bare pointer to this view, so the menu must not be used after the view is
    // destroyed.
    const platform::MenuItem::Action action = [this](platform::MenuItem& item) {
        addUserToolAction(item.tag());
    };
    for (std::int32_t index = 0; index < kToolMenuPaletteCount; ++index) {
        // A palette that does not exist is passed over without renumbering the rest: titles and
        // items go by the palette's own index, not by its place in the menu.
        VLDToolController* palette = VLDToolPanel::toolPaletteControllerForIndex(index);
        if (!palette)
            continue;
        // The palette's tool matrix exists once its window has loaded.
        palette->loadWindow();
        Ref<platform::Menu> submenu =
            platform::make<platform::Menu>(VLDToolPanel::toolPaletteMenuTitle(index));
        submenu->setAutoenablesItems(false);
        appendPaletteToolMenuItems(*submenu, palette, index, action);
        Ref<platform::MenuItem> item =
            platform::make<platform::MenuItem>(VLDToolPanel::toolPaletteMenuTitle(index));
        item->setSubmenu(std::move(submenu));
        menu->addItem(std::move(item));
    }
    Ref<platform::Menu> others = platform::make<platform::Menu>(localizedAppString("Other"));
    others->setAutoenablesItems(false);
    appendOtherToolMenuItems(*others, action);
    Ref<platform::MenuItem> item = platform::make<platform::MenuItem>(localizedAppString("Other"));
    item->setSubmenu(std::move(others));
    menu->addItem(std::move(item));
    return menu;
}

// The tag leads to a serialised property list, which must decode to a dictionary before a tool is
// made from it. If any step fails the set is left untouched.
void VLDInspectUserToolView::addUserToolAction(std::int64_t tag) {
    const std::optional<platform::PlistData> data = toolForMenuTag(tag);
    platform::PlistValue list;
    if (!targetSet || !data ||
        !platform::PropertyListSerialization::propertyListFromData(*data, &list, nullptr, nullptr) ||
        !list.asDictionary())
        return;
    // The slot number is split row by row: slot 9 with four across becomes across 1, down 2. The
    // test below keeps a negative slot from being cast to unsigned and a width of zero from being
    // divided by.
    const std::int64_t slot = selectedUserToolSlot(*targetSet);
    const auto across = static_cast<std::int64_t>(targetSet->nAcrossUserTools());
    if (slot < 0 || across <= 0)
        return;
    targetSet->loadUserTool(VLDUserTool::withCreateToolDictionary(*list.asDictionary()),
                            static_cast<std::uint64_t>(slot % across),
                            static_cast<std::uint64_t>(slot / across));
    setSelectedUserToolSlot(slot, *targetSet);
    if (hostEditor)
        hostEditor->syncUserToolsWindow();
}

// Clicks outside both buttons, on the wells too, go to the base class.
void VLDInspectUserToolView::mouseDown(const platform::Event& event) {
    const platform::Point point = convertPointFromView(event.locationInWindow(), nullptr);
    if (platform::pointInRect(point, plusButtonRect())) {
        popUpContextMenu(plusButtonMenu(), event);
        return;
    }
    // Drawn disabled or not, the button empties the slot: an empty slot stays empty.
    if (platform::pointInRect(point, minusButtonRect())) {
        // Without a host the click is still consumed but removes nothing.
        if (hostEditor)
            hostEditor->removeUserTool();
        return;
    }
    View::mouseDown(event);
}

void VLDInspectUserToolView::drawRect(platform::GraphicsContext& context, const Rect& dirtyRect) {
    const UserToolInspectorColours& colours = userToolInspectorColours();
    outlineInspectorRect(context, platform::insetRect(bounds(), 2, 2), *colours.outline);
    // The first pass draws the tool's own image and the second the user's picture. With nothing
    // inspected, or no picture of that kind, the well is just an outline.
    for (const bool userSide : {false, true}) {
        const Rect well = userSide ? userWell : toolWell;
        if (!platform::intersectsRect(well, dirtyRect))
            continue;
        outlineInspectorRect(context, well, *colours.outline);
        const platform::Image* image = !inspecting ? nullptr
                                       : userSide  ? inspecting->userImageUserTool().get()
                                                   : inspecting->imageUserTool().get();
        if (image)
            drawImageUpright(context, *image, well);
    }
    VLDToolPalettes& palettes = VLDToolPalettes::current();
    // A button whose image is missing is still filled and outlined, so it remains visible where
    // mouseDown expects it.
    const auto drawButton = [&](const Rect& rect, const char* imageName, bool enabled) {
        if (!platform::intersectsRect(rect, dirtyRect))
            return;
        context.fillRect(rect, enabled ? *colours.buttonFill : *colours.disabledFill);
        outlineInspectorRect(context, rect, enabled ? *colours.buttonStroke : *colours.disabledStroke);
        if (const Ref<platform::Image> image = palettes.imageNamed(imageName))
            drawImageUpright(context, *image, platform::insetRect(rect, 2, 2),
                             enabled ? 1.0 : kDisabledMinusFraction);
    };
    drawButton(plusButtonRect(), "VLDLayerPlusButton", true);
    drawButton(minusButtonRect(), "VLDLayerMinusButton", minusEnabled);
}
