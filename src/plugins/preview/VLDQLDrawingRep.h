#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class BitmapImageRep;
class GraphicsContext;
class PdfImageRep;
} // namespace platform

inline constexpr std::string_view VLDrawExtension = "vmdraw";
inline constexpr std::string_view VLDataExtension = "vmddata";
inline constexpr std::string_view VLDQuicklookDataKey = "AAA_VLDQuicklookData";
inline constexpr std::string_view VLDQuicklookBitmapDataKey = "BBB_VLDQuicklookData";
inline constexpr std::string_view LayersListKey = "VLDLayersList";
// The folder inside a drawing folder that holds the previews drawn when it was saved.
inline constexpr std::string_view kBundlePreviewFolder = "QuickLook";

// Files shorter than this hold no drawing worth reading.
inline constexpr std::size_t kMinPreviewFileBytes = 101;
// The width the information column adds beside the preview image.
inline constexpr double kPreviewInfoWidth = 200;

// One saved drawing read for one thumbnail or preview: the document dictionary, the preview image that
// the program stored in it (its PDF page, else its bitmap) and the facts the information column shows.
// What could not be read stays empty; the texts then take their absent forms.
class VLDQLDrawingRep : public platform::Object {
public:
    // The file's size and dates as the file system gives them; absent ones are shown as "??".
    struct FileFacts {
        std::optional<std::uint64_t> size;
        std::optional<std::int64_t> created;
        std::optional<std::int64_t> modified;
    };

    static platform::Ref<VLDQLDrawingRep> initWithPath(const std::string& path);
    // The same over bytes already read, for tests and the fuzz target; path gives the name and extension.
    static platform::Ref<VLDQLDrawingRep> initWithData(const std::string& path, platform::PlistData bytes,
                                                       FileFacts facts);

    bool hasDictionary() const { return dictionary.isDictionary(); }
    bool hasPreviewImage() const { return pdfImage || bitmapImage; }
    const platform::PlistValue& documentDictionary() const { return dictionary; }
    // Why nothing could be read, for the command's message.
    const std::string& readProblem() const { return problem; }
    const std::string& fileIconName() const { return iconName; }
    const std::string& fileTypeString() const { return typeText; }

    // The preview image's size in points; zero without one.
    platform::Size thumbnailSize() const;
    // The image's size, or the placeholder's, plus the information column's width.
    platform::Size previewSize() const;

    std::string sizeTextString() const;
    std::string createTextString() const;
    std::string lastModifiedTextString() const;
    std::string numberLayersTextString() const;
    std::string numberGraphicsTextString() const;
    std::string pagesTextString() const;
    std::string titleTextString() const;
    std::string fileNameString() const;

    // The preview image scaled to fit maxSide pixels on its long side; null without an image.
    platform::Ref<platform::BitmapImageRep> thumbnailBitmap(int maxSide) const;
    // The preview image with the information column beside it; never null for a sane canvas size.
    platform::Ref<platform::BitmapImageRep> previewBitmap() const;

    explicit VLDQLDrawingRep(std::string path);
    ~VLDQLDrawingRep() override;

private:
    void read(platform::PlistData bytes);
    void takePreviewImage();
    // A drawing saved as a folder: its dictionary from the layer files, its preview from the folder's.
    void readBundle();
    // The image drawn into the rectangle, upright.
    void drawPreviewImage(platform::GraphicsContext& context, const platform::Rect& rect) const;
    void drawInformationColumn(platform::GraphicsContext& context, double left, double imageHeight) const;
    double informationColumnHeight() const;

    std::string filePath;
    FileFacts facts;
    platform::PlistValue dictionary;
    platform::Ref<platform::PdfImageRep> pdfImage;
    platform::Ref<platform::BitmapImageRep> bitmapImage;
    std::string iconName;
    std::string typeText;
    std::string problem;
};
