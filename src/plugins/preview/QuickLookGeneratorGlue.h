#pragma once

#include "plugins/common/PlugInInstance.h"

#include "platform/Object.h"

#include <string>
#include <string_view>

namespace platform {
class BitmapImageRep;
}

// The thumbnail and preview generator as a component: its factory, identifiers and interface table, whose
// slots 4 to 7 hold the four entry points once the generator interface is asked for.

inline constexpr std::string_view kQuickLookGeneratorFactoryID = "867BB1DE-D10F-434E-95CB-A4A5A44205BA";
inline constexpr std::string_view kQuickLookGeneratorTypeID = "5E2D9680-5022-40FA-B806-43349622E5B9";
inline constexpr std::string_view kQuickLookGeneratorInterfaceID = "865AF5E0-6D30-4345-951B-D37105754F2D";
inline constexpr std::size_t kGenerateThumbnailSlot = 4;
inline constexpr std::size_t kCancelThumbnailSlot = 5;
inline constexpr std::size_t kGeneratePreviewSlot = 6;
inline constexpr std::size_t kCancelPreviewSlot = 7;

// One request: what the entry point drew, or why nothing.
struct PreviewRequest {
    platform::Ref<platform::BitmapImageRep> image;
    std::string problem;
};

// The entry points answer 0 in every case; the request tells what came of it.
using GenerateThumbnailFunction = std::int32_t (*)(PlugInInstance* instance, PreviewRequest* request,
                                                   const std::string& path, std::string_view contentType,
                                                   int maxSide);
using GeneratePreviewFunction = std::int32_t (*)(PlugInInstance* instance, PreviewRequest* request,
                                                 const std::string& path, std::string_view contentType);
using CancelGenerationFunction = void (*)(PlugInInstance* instance, PreviewRequest* request);

const PlugInKind& quickLookGeneratorKind();
PlugInInstance* QuickLookGeneratorPluginFactory(const PlugInUUID& requestedType);

std::int32_t GenerateThumbnailForURL(PlugInInstance* instance, PreviewRequest* request,
                                     const std::string& path, std::string_view contentType, int maxSide);
std::int32_t GeneratePreviewForURL(PlugInInstance* instance, PreviewRequest* request, const std::string& path,
                                   std::string_view contentType);
// A started request always runs to its end, so there is nothing to cancel.
void CancelThumbnailGeneration(PlugInInstance* instance, PreviewRequest* request);
void CancelPreviewGeneration(PlugInInstance* instance, PreviewRequest* request);
