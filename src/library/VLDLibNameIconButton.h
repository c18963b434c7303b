#pragma once

#include "platform/Object.h"
#include "platform/PlistValue.h"
#include "platform/View.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class VLDLibNameView;
namespace platform {
class Image;
class Pasteboard;
} // namespace platform

// The focus element's icon in the corner of the name presentation's preview pane: the small picture
// that stands for the element among the library's buttons. It shows the icon, takes dropped graphics,
// image files and TIFF or PNG pictures as the icon, loads one from a chosen image file and removes it
// from its menu. Only local files are read: a URL of anywhere else is refused.
class VLDLibNameIconButton : public platform::View {
public:
    // The icon drawn at this share of the button.
    static constexpr double kIconShare = 0.75;
    // Folders with shorter paths (the root) are not remembered as the place icons come from.
    static constexpr std::size_t kLeastRememberedFolderLength = 3;

    VLDLibNameIconButton();
    ~VLDLibNameIconButton() override;

    bool isFlipped() const override { return true; }
    void setHostNameLibView(VLDLibNameView* host) { hostView = host; }
    // The picture the button shows: the focus element's icon; none without one.
    const platform::Ref<platform::Image>& image() const { return shown; }
    void setImage(platform::Ref<platform::Image> image);

    // The types taken, in order of preference.
    static const std::vector<std::string>& iconButtonDragTypes();

    // Clears the focus element's icon and marks the library changed.
    void removeIconButtonAction();
    // An image as the focus element's icon, as an image graphic of its pixel size; false (and the icon as
    // it was) for no image or one without pixels. Does not mark the library changed.
    bool installIconFromImage(const platform::Ref<platform::Image>& image);
    void pasteIconWithTIFFPasteboard(platform::Pasteboard& pasteboard);
    void pasteIconWithURLPasteboard(platform::Pasteboard& pasteboard);
    void pasteIconWithFilenamesPasteboard(platform::Pasteboard& pasteboard);
    // The first graphic of copied graphics as the icon.
    void pasteIconWithGraphicData(const platform::PlistData& data);
    // Loads the icon from an image file chosen in an open panel; without a focus element, the error alert.
    void iconButtonLibNameViewAction();
    // The image in a local file (a path or a "file:" URL), read through our codecs; null otherwise.
    static platform::Ref<platform::Image> imageWithLocalFile(const std::string& pathOrURL);

    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    void mouseDown(const platform::Event& event) override;
    platform::DragOperation draggingUpdated(const platform::DraggingInfo& info) override;
    void concludeDragOperation(const platform::DraggingInfo& info) override;
    platform::Ref<platform::Menu> menuForEvent(const platform::Event& event) override;
    // "Load Icon" and "Remove Icon" (enabled only when there is an icon to remove).
    platform::Ref<platform::Menu> iconMenu();

private:
    // The folder the open panel starts in: the one icons came from last, the library's, else home.
    std::filesystem::path startFolder() const;
    void markLibraryChanged() const;

    VLDLibNameView* hostView = nullptr;
    platform::Ref<platform::Image> shown;
};
