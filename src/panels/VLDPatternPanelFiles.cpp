/*
 * Moves pattern tiles between the panel and the disk, either through the list sheets or as image
 * files. One access code for the whole process picks the route for both Open and Save. Reading
 * checks and decodes the file first, then edits a mutable copy of the target and hands the result
 * to applyPattern, so a failed read leaves the pattern as it was. Writing encodes the tile as
 * uncompressed TIFF data and replaces the contents of the chosen file. The methods that run a file
 * dialog only find the path; those that take a path do the work.
 */
#include "panels/VLDPatternPanel.h"

#include "attributes/VLDImagePixels.h"
#include "attributes/VLDPattern.h"
#include "foundation/VLDErrorCatalogue.h"
#include "foundation/VLDLocalization.h"
#include "panels/VLDOpenPatternList.h"
#include "panels/VLDPatternListFiles.h"
#include "panels/VLDSavePatternList.h"

#include "platform/Alert.h"
#include "platform/BitmapImageRep.h"
#include "platform/ErrorInfo.h"
#include "platform/FileLocations.h"
#include "platform/FileReplacement.h"
#include "platform/Image.h"
#include "platform/SavePanel.h"

#include <fstream>
#include <iterator>

using platform::Ref;

namespace {

std::int32_t& accessTarget() {
    static std::int32_t code = kPatternTargetLists;
    return code;
}

// Only filters what the open panel offers; readPatternImageFromFile goes by what the bytes decode
// to and never looks at the extension.
const std::vector<std::string> kImageFileTypes = {"tiff", "png", "jpg", "gif", "bmp"};

// A null error stands for a failure that nobody described, such as a pattern without an image, and
// gets the general save error.
void showError(const Ref<const platform::ErrorInfo>& error) {
    platform::Alert::alertWithError(error ? *error : *fileSaveError())->runModal();
}

} // namespace

std::int32_t VLDPatternPanel::accessPatternTarget() {
    return accessTarget();
}

void VLDPatternPanel::setAccessPatternTarget(std::int32_t code) {
    // Every code other than the image-file one becomes the lists code, so the getter can only
    // answer one of these two.
    accessTarget() = code == kPatternTargetImageFiles ? kPatternTargetImageFiles : kPatternTargetLists;
}

void VLDPatternPanel::accessPatternPopupAction(std::string_view title) {
    setAccessPatternTarget(VLDPattern::accessPatternTargetFromString(title, true));
    syncPanel();
}

VLDOpenPatternList& VLDPatternPanel::openPatternList() {
    if (!openList) {
        openList = platform::make<VLDOpenPatternList>();
        // The host is set before the list is handed out, so no caller gets a new list without its
        // panel.
        openList->setHostPatternPanel(this);
    }
    return *openList;
}

VLDSavePatternList& VLDPatternPanel::savePatternList() {
    if (!saveList) {
        saveList = platform::make<VLDSavePatternList>();
        saveList->setHostPatternPanel(this);
    }
    return *saveList;
}

void VLDPatternPanel::openPatternAction() {
    if (accessPatternTarget() == kPatternTargetImageFiles)
        readPatternImage();
    else
        openPatternList().runOpenPatternList();
    resetPatternTools();
}

void VLDPatternPanel::savePatternAction() {
    if (accessPatternTarget() == kPatternTargetImageFiles)
        writePatternToImageFile();
    else
        savePatternList().runSavePatternList();
    resetPatternTools();
}

std::optional<std::filesystem::path>& VLDPatternPanel::rememberedImageFolder() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

std::filesystem::path VLDPatternPanel::documentsFolder() {
    const std::filesystem::path home = platform::FileLocations::homeFolder();
    std::error_code code;
    // With the error_code overload a folder that can't be examined counts as absent instead of
    // throwing.
    return std::filesystem::is_directory(home / "Documents", code) ? home / "Documents" : home;
}

void VLDPatternPanel::readPatternImage() {
    const Ref<platform::OpenPanel> panel = platform::make<platform::OpenPanel>();
    panel->setCanChooseFiles(true);
    panel->setCanChooseDirectories(false);
    panel->setAllowsMultipleSelection(false);
    panel->setAllowedFileTypes(kImageFileTypes);
    if (!rememberedImageFolder())
        rememberedImageFolder() =
            VLDPatternListFiles::inspectedDocumentFolder(*this).value_or(documentsFolder());
    panel->setDirectory(*rememberedImageFolder());
    if (panel->runModal() == platform::kModalResponseOK && !panel->url().empty()) {
        // Stored before the read, so even a file that fails to decode moves the starting folder
        // for the next time.
        rememberedImageFolder() = panel->url().parent_path();
        readPatternImageFromFile(panel->url());
    }
    queueSyncPanel();
    resetPatternTools();
}

bool VLDPatternPanel::readPatternImageFromFile(const std::filesystem::path& file) {
    Ref<const platform::ErrorInfo> error;
    Ref<platform::Image> image;
    // file_size answers the largest uintmax_t value on an error, so a file whose size can't be
    // found fails the limit below and isn't decoded.
    std::error_code code;
    // Larger files would pass the bitmap limits whatever they hold.
    if (std::filesystem::is_regular_file(file, code) &&
        std::filesystem::file_size(file, code) <= platform::BitmapImageRep::kMaxBytes) {
        std::ifstream stream(file, std::ios::binary);
        const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(stream), {}};
        image = platform::Image::imageWithData(bytes.data(), bytes.size(), &error);
    }
    const platform::Size size = image ? image->size() : platform::Size{};
    if (!image || size.width < 1 || size.height < 1 || size.width > kMaxPatternSide ||
        size.height > kMaxPatternSide) {
        // An error from the decoder is kept. This one covers the cases that have none, such as a
        // folder, too large a file or a decoded tile 40000 wide.
        if (!error)
            error = platform::ErrorInfo::platform(platform::PlatformErrorCode::fileRead,
                                                  localizedAppString("The image cannot be read."),
                                                  file.filename().string());
        platform::Alert::alertWithError(*error)->runModal();
        return false;
    }
    const Ref<const VLDPattern> target = patternTarget();
    if (!target)
        return false;
    const Ref<VLDMutablePattern> copy = VLDMutablePattern::withPattern(*target);
    copy->setImagePattern(image);
    // Overlay is kept only for an image that supports transparency; with any other image the
    // pattern changes to fill, so it stays switched on.
    if (!imageSupportsTransparency(*image) && copy->patternOverlay()) {
        copy->setPatternOverlay(false);
        copy->setPatternFill(true);
    }
    // Only the last extension is dropped: brick.red.png gives the name brick.red.
    copy->setPatternColorName(file.stem().string());
    applyPattern(VLDPattern::withPattern(*copy));
    // applyPattern leaves the undo name to its caller, so each change needs this call after it.
    nameUndoStep("Read Pattern From File ");
    VLDPatternListFiles::recordColorListFolder(file.parent_path());
    postColorSpaceChange();
    return true;
}

// The list Warm and the colour Brick give Warm_Brick, to which writePatternToImageFile adds .tiff.
std::string VLDPatternPanel::proposedImageFileName() const {
    const Ref<const VLDPattern> target = patternTarget();
    if (!target || !target->patternColorList() || !target->patternColorName())
        return {};
    return *target->patternColorList() + "_" + *target->patternColorName();
}

std::filesystem::path VLDPatternPanel::imageFileStartFolder() const {
    if (std::optional<std::filesystem::path> folder = VLDPatternListFiles::colorListFolder())
        return *folder;
    return VLDPatternListFiles::inspectedDocumentFolder(*this).value_or(documentsFolder());
}

void VLDPatternPanel::writePatternToImageFile() {
    const Ref<platform::SavePanel> panel = platform::make<platform::SavePanel>();
    panel->setAllowedFileTypes({"tiff"});
    if (const std::string name = proposedImageFileName(); !name.empty())
        panel->setNameFieldStringValue(name + ".tiff");
    panel->setDirectory(imageFileStartFolder());
    if (panel->runModal() == platform::kModalResponseOK && !panel->url().empty())
        writePatternImageToFile(panel->url());
    queueSyncPanel();
    resetPatternTools();
}

bool VLDPatternPanel::writePatternImageToFile(const std::filesystem::path& file) {
    const Ref<const VLDPattern> target = patternTarget();
    const Ref<platform::Image> image = target ? target->imagePattern() : nullptr;
    Ref<const platform::ErrorInfo> error;
    std::vector<unsigned char> data;
    if (image)
        data = platform::BitmapImageRep::TIFFRepresentationOfImageReps(
            image->representations(), platform::TiffCompression::none, &error);
    bool written = false;
    // The data is empty when there is no target, no image or no successful encoding; the file on
    // disk is then left untouched.
    if (!data.empty()) {
        std::string reason;
        written = platform::FileReplacement::replaceContents(file, data, &reason);
        if (!written)
            error =
                platform::ErrorInfo::platform(platform::PlatformErrorCode::fileWrite,
                                              localizedAppString("The image could not be written."), reason);
    }
    VLDPatternListFiles::recordColorListFolder(file.parent_path());
    if (!written)
        showError(error);
    return written;
}
