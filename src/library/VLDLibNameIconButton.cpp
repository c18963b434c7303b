/*
 * Draws one element's icon in a small bezel and replaces or removes that icon through clicks,
 * drops and a menu. Pasteboard content arrives through concludeDragOperation, which picks one
 * paste method by the types on offer. Pictures and files end in installIconFromImage, while copied
 * graphics go straight to the element. Each change works on the host view's focus element, looked
 * up anew, so without a host or a focus element nothing is altered. Storing an icon in the element
 * and showing a picture are separate: the shown picture changes only through setImage. Loading
 * from the panel and removing also mark the library changed through the host's palette.
 */
#include "library/VLDLibNameIconButton.h"

#include "attributes/VLDImageExt.h"
#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDErrorCatalogue.h"
#include "foundation/VLDLocalization.h"
#include "images/VLDImage.h"
#include "library/VLDLib.h"
#include "library/VLDLibElement.h"
#include "library/VLDLibNameView.h"
#include "library/VLDLibPalette.h"
#include "library/VLDLibPresentationView.h"
#include "preferences/VLDAppHooks.h"
#include "tools/VLDToolMatrix.h"

#include "platform/Alert.h"
#include "platform/ArchiveStream.h"
#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/DraggingSession.h"
#include "platform/FileLocations.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"
#include "platform/Menu.h"
#include "platform/Pasteboard.h"
#include "platform/SavePanel.h"

#include <fstream>
#include <iterator>
#include <system_error>

using platform::PlistArray;
using platform::PlistData;
using platform::PlistValue;
using platform::Ref;

namespace {

// Keys of the dictionary that copied graphics unarchive to: the list of graphics, and the store
// handed along when the first of them is rebuilt.
constexpr std::string_view kIconDropGraphicsKey = "GraphicsList";
constexpr std::string_view kIconDropStoreKey = "ArchiveMatchStore";
constexpr std::string_view kIconFileScheme = "file://";
// An icon file larger than this is not read: an icon is a small picture.
constexpr std::uintmax_t kIconLargestFile = 64u << 20;
// The files the open panel offers: what our image codecs read.
const std::vector<std::string> kIconFileTypes = {"png", "tiff", "tif", "jpg", "jpeg", "gif"};

// The value of one hexadecimal digit in either case, so 'b' and 'B' both give 11. Any other
// character gives -1, which callers must test before doing arithmetic with the result.
int iconURLHexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The path of a "file:" URL with its escapes decoded; none for a URL of a remote host or a bad escape.
std::optional<std::string> pathOfFileURL(std::string_view url) {
    // The URL must already be known to start with the scheme: its length is cut off unchecked, and
    // substr throws on a text shorter than that.
    std::string_view rest = url.substr(kIconFileScheme.size());
    if (rest.rfind("localhost/", 0) == 0)
        rest.remove_prefix(std::string_view("localhost").size());
    if (rest.empty() || rest.front() != '/')
        return std::nullopt;
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        // Both digits must lie inside the text: in "/a%2" the sign is at 2 and the size is 4, so 2
        // + 2 >= 4 refuses it before any read past the end.
        if (i + 2 >= rest.size() || iconURLHexValue(rest[i + 1]) < 0 || iconURLHexValue(rest[i + 2]) < 0)
            return std::nullopt;
        // "%20" gives 2 * 16 + 0 = 32, a space. Escapes are decoded byte by byte, so a character
        // of several UTF-8 bytes is put together from its successive escapes.
        path += static_cast<char>(iconURLHexValue(rest[i + 1]) * 16 + iconURLHexValue(rest[i + 2]));
        i += 2;
    }
    return path;
}

// The first line of a list of URLs or paths.
std::string iconFirstLine(std::string_view text) {
    // Without a line break end is npos, and substr then takes the whole text. A text that starts
    // with a break gives an empty line, which isLocalFileReference refuses.
    const std::size_t end = text.find_first_of("\r\n");
    return std::string(text.substr(0, end));
}

bool isLocalFileReference(std::string_view reference) {
    return reference.rfind(kIconFileScheme, 0) == 0 ? pathOfFileURL(reference).has_value()
                                                : !reference.empty() && reference.find("://") == std::string_view::npos;
}

} // namespace

VLDLibNameIconButton::VLDLibNameIconButton() = default;

VLDLibNameIconButton::~VLDLibNameIconButton() = default;

void VLDLibNameIconButton::setImage(Ref<platform::Image> image) {
    // Setting the picture already shown costs no redraw. The test is on the same image object, not
    // on equal pixels.
    if (image == shown)
        return;
    shown = std::move(image);
    setNeedsDisplay(true);
}

const std::vector<std::string>& VLDLibNameIconButton::iconButtonDragTypes() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<std::string> types = {
        std::string(kCopyPasteboardType), std::string(platform::kPasteboardTypeURL),
        std::string(platform::kPasteboardTypeFileURL), std::string(platform::kPasteboardTypeTIFF),
        std::string(platform::kPasteboardTypePNG)};
    return types;
}

void VLDLibNameIconButton::markLibraryChanged() const {
    if (VLDLibPalette* palette = hostView ? hostView->hostLibPalette() : nullptr) {
        // The change is recorded first, then the palette brings its buttons and its current
        // presentation up to date.
        palette->updateChangeCount();
        palette->syncPalette();
    }
}

void VLDLibNameIconButton::removeIconButtonAction() {
    VLDLibElement* focus = hostView ? hostView->focusElement() : nullptr;
    if (!focus)
        return;
    focus->setIconLibElement(nullptr);
    setImage(nullptr);
    markLibraryChanged();
}

bool VLDLibNameIconButton::installIconFromImage(const Ref<platform::Image>& image) {
    // The pixel counts come from the image's best bitmap representation. An image without one
    // cannot be measured and is refused like a missing image.
    VLDLibElement* focus = hostView ? hostView->focusElement() : nullptr;
    const Ref<platform::BitmapImageRep> bitmap = image ? bestBitmapImageRep(*image) : nullptr;
    // A file that did not read leaves the icon the element has.
    if (!focus || !bitmap || bitmap->pixelsWide() <= 0 || bitmap->pixelsHigh() <= 0)
        return false;
    const auto wide = static_cast<double>(bitmap->pixelsWide());
    const auto high = static_cast<double>(bitmap->pixelsHigh());
    // The size is set on a copy, so the caller's image keeps its own. A picture of 64 by 64 pixels
    // that reports 32 by 32 points is stored as 64 by 64.
    const Ref<platform::Image> sized = image->copy();
    sized->setSize({wide, high});
    const Ref<VLDImage> graphic = platform::make<VLDImage>();
    graphic->setImagePoint({0, 0});
    // The bounds are given outright from the pixel size and marked valid, matching the image set
    // below.
    graphic->setHiddenBounds(platform::makeRect(0, 0, wide, high));
    graphic->setHiddenBoundsValid(true);
    graphic->setImage(sized);
    focus->setIconLibElement(graphic);
    setNeedsDisplay(true);
    return true;
}

// Each way a read can fail gives null, which installIconFromImage takes as "keep the present
// icon". Callers can therefore pass the result on without a test of their own.
Ref<platform::Image> VLDLibNameIconButton::imageWithLocalFile(const std::string& pathOrURL) {
    std::string path = pathOrURL;
    if (path.rfind(kIconFileScheme, 0) == 0) {
        const std::optional<std::string> local = pathOfFileURL(path);
        if (!local)
            return nullptr;
        path = *local;
    } else if (!isLocalFileReference(path)) {
        // Nothing is fetched from the network for an icon.
        return nullptr;
    }
    // With an error code the file system calls report failure through it instead of throwing. A
    // missing file or a folder simply fails the regular file test.
    std::error_code failed;
    const std::filesystem::path file(path);
    if (!std::filesystem::is_regular_file(file, failed))
        return nullptr;
    const std::uintmax_t size = std::filesystem::file_size(file, failed);
    // Checked before reading, so an oversized file never reaches memory. The limit is 64 *
    // 1,048,576 = 67,108,864 bytes, and a file of exactly that size is still read.
    if (failed || size == 0 || size > kIconLargestFile)
        return nullptr;
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. Stream buffer iterators take the bytes as they are, without skipping white
    // space.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened also ends here, as its stream yields no bytes.
    if (bytes.empty())
        return nullptr;
    return platform::Image::imageWithData(bytes.data(), bytes.size());
}

void VLDLibNameIconButton::pasteIconWithTIFFPasteboard(platform::Pasteboard& pasteboard) {
    // PNG is asked for only when the pasteboard returns no TIFF data at all.
    std::optional<PlistData> data = pasteboard.dataForType(platform::kPasteboardTypeTIFF);
    if (!data)
        data = pasteboard.dataForType(platform::kPasteboardTypePNG);
    if (data && !data->empty())
        installIconFromImage(platform::Image::imageWithData(data->data(), data->size()));
}

void VLDLibNameIconButton::pasteIconWithURLPasteboard(platform::Pasteboard& pasteboard) {
    if (const std::optional<std::string> url = pasteboard.stringForType(platform::kPasteboardTypeURL))
        installIconFromImage(imageWithLocalFile(iconFirstLine(*url)));
}

void VLDLibNameIconButton::pasteIconWithFilenamesPasteboard(platform::Pasteboard& pasteboard) {
    // Of several dropped files the first line alone is used, as the button holds one icon.
    const std::optional<std::string> files = pasteboard.stringForType(platform::kPasteboardTypeFileURL);
    if (files && !files->empty())
        installIconFromImage(imageWithLocalFile(iconFirstLine(*files)));
}

void VLDLibNameIconButton::pasteIconWithGraphicData(const PlistData& data) {
    VLDLibElement* focus = hostView ? hostView->focusElement() : nullptr;
    // The data comes from the pasteboard, so its shape is tested step by step: it must unarchive,
    // be a dictionary and hold a list with at least one graphic. Failing any of these leaves the
    // icon as it was.
    PlistValue dropped;
    if (!focus || !platform::unarchiveValue(data, &dropped, nullptr) || !dropped.isDictionary())
        return;
    const PlistArray* graphics = dropped[kIconDropGraphicsKey].asArray();
    if (!graphics || graphics->empty())
        return;
    // Stays null when the dictionary carries no store, and the graphic is then rebuilt without
    // one.
    Ref<VLDArchiveStore> store;
    if (const PlistValue& kept = dropped[kIconDropStoreKey]; kept.isDictionary()) {
        store = platform::make<VLDArchiveStore>();
        store->loadPropertyListRepresentation(kept);
    }
    // Of several graphics the first is the icon.
    focus->setIconLibElement(VLDGraphic::graphicWithPropertyListRepresentation(graphics->front(), store.get()));
    setNeedsDisplay(true);
}

// A remembered folder or library path that is present but empty counts as not set, and the next
// choice is tried.
std::filesystem::path VLDLibNameIconButton::startFolder() const {
    if (const VLDAppHooks* hooks = appHooks())
        if (const std::optional<std::string> last = hooks->libButtonsIconPath(); last && !last->empty())
            return *last;
    const VLDLib* lib = hostView ? hostView->library() : nullptr;
    if (lib && lib->pathLib() && !lib->pathLib()->empty())
        return *lib->pathLib();
    return platform::FileLocations::homeFolder();
}

void VLDLibNameIconButton::iconButtonLibNameViewAction() {
    VLDLibElement* focus = hostView ? hostView->focusElement() : nullptr;
    // The name is tested too because the panel's message below dereferences it.
    if (!focus || !focus->nameElement()) {
        platform::Alert::alertWithError(*userLibraryIconError())->runModal();
        return;
    }
    const Ref<platform::OpenPanel> panel = platform::make<platform::OpenPanel>();
    panel->setAllowedFileTypes(kIconFileTypes);
    panel->setAllowsMultipleSelection(false);
    panel->setCanChooseFiles(true);
    panel->setCanChooseDirectories(false);
    panel->setMessage(localizedAppString("Select a graphic file to use as the button icon for library element: ") +
                      *focus->nameElement() + ".");
    panel->setDirectory(startFolder());
    if (panel->runModal() != platform::kModalResponseOK || panel->urls().empty())
        return;
    const std::filesystem::path chosen = panel->urls().front();
    const std::string folder = chosen.parent_path().string();
    // "/" (1) and "/a" (2) are too short to be remembered, "/ab" (3) is long enough. The folder is
    // kept before the image is read, so it is remembered even if the chosen file gives no icon.
    if (folder.size() >= kLeastRememberedFolderLength)
        if (VLDAppHooks* hooks = appHooks())
            hooks->setLibButtonsIconPath(folder);
    // A file that gave no icon leaves the library unmarked.
    if (installIconFromImage(imageWithLocalFile(chosen.string())))
        markLibraryChanged();
}

void VLDLibNameIconButton::drawRect(platform::GraphicsContext& context, const platform::Rect&) {
    static const Ref<const platform::Color> face = platform::Color::calibratedRGB(0.96, 0.96, 0.94);
    static const Ref<const platform::Color> edge = platform::Color::calibratedRGB(0.45, 0.45, 0.45);
    platform::BezierPath bezel;
    // A line of width 1 is centred on its path, so the inset of half a point puts its outer side
    // on the button's edge. In a button 40 wide the path runs from 0.5 to 39.5 and the stroke
    // covers 0 to 40.
    bezel.appendRect(platform::makeRect(0.5, 0.5, bounds().size.width - 1, bounds().size.height - 1));
    bezel.setLineWidth(1);
    context.fillPath(bezel, *face);
    context.strokePath(bezel, *edge);
    if (!shown)
        return;
    const platform::Size size = shown->size();
    // Centred at its own size, with no scaling here: a picture 48 wide in a button 64 wide starts
    // at (64 - 48) / 2 = 8.
    context.drawImage(*shown,
                      platform::makeRect((bounds().size.width - size.width) / 2,
                                         (bounds().size.height - size.height) / 2, size.width, size.height));
}

void VLDLibNameIconButton::mouseDown(const platform::Event& event) {
    // The press is followed to its end first, and only one that ends as a click opens the panel.
    if (VLDToolMatrix::followPress(*this, event) == VLDToolMatrix::PressOutcome::click)
        iconButtonLibNameViewAction();
}

platform::DragOperation VLDLibNameIconButton::draggingUpdated(const platform::DraggingInfo& info) {
    // The icon is always taken as a copy, so a source that does not allow copying is refused, as
    // is any drag while there is no element to receive it.
    if (!hostView || !hostView->focusElement() || !info.pasteboard || !info.sourceAllowsCopy)
        return platform::DragOperation::none;
    const std::optional<std::string> type = info.pasteboard->availableTypeFromArray(iconButtonDragTypes());
    if (!type)
        return platform::DragOperation::none;
    if (*type == kCopyPasteboardType) {
        // Copied graphics are judged by their content during the drag, by the same test the
        // presentation views offer for their drops.
        const std::optional<PlistData> data = info.pasteboard->dataForType(*type);
        return data ? VLDLibPresentationView::canDropWithGraphicsData(*data) : platform::DragOperation::none;
    }
    if (*type == platform::kPasteboardTypeURL) {
        // A URL is tested before the drop so that the pointer shows no copy for an address that
        // imageWithLocalFile would refuse.
        const std::optional<std::string> url = info.pasteboard->stringForType(*type);
        return url && isLocalFileReference(iconFirstLine(*url)) ? platform::DragOperation::copy
                                                            : platform::DragOperation::none;
    }
    return platform::DragOperation::copy;
}

void VLDLibNameIconButton::concludeDragOperation(const platform::DraggingInfo& info) {
    platform::Pasteboard* pasteboard = info.pasteboard.get();
    if (!pasteboard)
        return;
    const std::vector<std::string> offered = pasteboard->types();
    const auto offers = [&offered](std::string_view type) {
        return std::find(offered.begin(), offered.end(), type) != offered.end();
    };
    // Exactly one branch runs. Copied graphics come first because they keep the graphic itself and
    // not just a picture of it, and if their data is missing no other type is tried.
    if (offers(kCopyPasteboardType)) {
        if (const std::optional<PlistData> data = pasteboard->dataForType(kCopyPasteboardType))
            pasteIconWithGraphicData(*data);
    } else if (offers(platform::kPasteboardTypeFileURL)) {
        pasteIconWithFilenamesPasteboard(*pasteboard);
    } else if (offers(platform::kPasteboardTypeURL)) {
        pasteIconWithURLPasteboard(*pasteboard);
    } else {
        pasteIconWithTIFFPasteboard(*pasteboard);
    }
}

Ref<platform::Menu> VLDLibNameIconButton::menuForEvent(const platform::Event&) {
    return iconMenu();
}

// Built anew for each request, since whether an icon can be removed depends on the focus element
// of the moment. The items' actions capture this button, so they must not run after it is gone.
Ref<platform::Menu> VLDLibNameIconButton::iconMenu() {
    const Ref<platform::Menu> menu = platform::make<platform::Menu>(std::string());
    // Automatic enabling is off so that the state set on "Remove Icon" below holds.
    menu->setAutoenablesItems(false);
    menu->addItem(platform::make<platform::MenuItem>(localizedAppString("Load Icon"),
                                                     [this](platform::MenuItem&) { iconButtonLibNameViewAction(); }));
    const Ref<platform::MenuItem> remove = platform::make<platform::MenuItem>(
        localizedAppString("Remove Icon"), [this](platform::MenuItem&) { removeIconButtonAction(); });
    VLDLibElement* focus = hostView ? hostView->focusElement() : nullptr;
    remove->setEnabled(focus && focus->iconLibElement());
    menu->addItem(remove);
    return menu;
}
