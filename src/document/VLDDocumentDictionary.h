#pragma once

#include "foundation/ReverseCompatibleSetting.h"

#include "platform/ErrorInfo.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class VLDArchiveStore;
class VLDDocument;
class VLDLayer;
namespace platform {
class FileWrapper;
class PartsLaidOutAhead;
} // namespace platform

// The document dictionary: the one property list that holds a whole drawing in all three drawing
// formats (an XML property list, a typed archive stream, or the files of a package), with the version
// test a file must pass to be read and the loading of the document's settings from it.

// Reverse-compatibility settings of the application: 0 writes every attribute in full, any other value
// interns shared attribute values in an archive store.
inline constexpr std::int32_t kReverseCompatibility2001 = kReverseCompatibleDefault;
inline constexpr std::int32_t kReverseCompatibilityMobile = kReverseCompatibleMobileFriendly;

// Keys that readers outside the program depend on too.
inline constexpr std::string_view kDocDictDocumentVersionKey = "AAAA_VLDDocumentVersion";
inline constexpr std::string_view kDocDictLayersListKey = "VLDLayersList";
inline constexpr std::string_view kDocDictSkeletonLayersListKey = "VLDSkeletonLayersList";
inline constexpr std::string_view kDocDictArchiveMatchStoreKey = "ArchiveMatchStore";
inline constexpr std::string_view kDocDictWindowStateKey = "VLDWindowState";
inline constexpr std::string_view kDocDictPagesSpecKey = "VLDPagesSpec";
inline constexpr std::string_view kDocDictPrintInfoKey = "VLDPrintInfo";
inline constexpr std::string_view kDocDictTabletKey = "VLDTablet";
// The export settings of the drawing's window, written once they were used. A drawing without a window
// keeps the entry it was read with, as it keeps other keys it does not know.
inline constexpr std::string_view kDocDictExportSettingsKey = "VLDExportDoc";
inline constexpr std::string_view kDocDictGridsKey = "VLDGrids";
inline constexpr std::string_view kDocDictRulerStyleKey = "VLDDocumentRuler";

// What a save takes from the application and the window rather than from the document.
struct DocumentSaveSettings {
    // The setting the graphics' writers follow too.
    std::int32_t reverseCompatibility = reverseCompatible();
    // The application's short version and build texts; those installed at start-up when none, "???"
    // when none is installed either.
    std::optional<std::string> shortVersion;
    std::optional<std::string> build;
    // The window configuration; null when the document has none.
    platform::PlistValue windowConfiguration;
    // Whether the dictionary with layers carries the preview the document properties ask for.
    bool includePreview = true;
};

// The running program's short version and build texts, which every saved drawing records. The
// application installs them at start-up, before any drawing is saved; none stands for "???".
void installApplicationVersionTexts(std::optional<std::string> shortVersion, std::optional<std::string> build);

// "6.7.0 : " and the setting's stored name ("2001 v0", "Mobile Friendly", "?V?" for another value).
std::string documentVersionText(std::int32_t reverseCompatibility);
// Accepted without a version key, with "2001 v0" anywhere in it, or with a first character 3 to 7.
bool documentVersionAccepted(const platform::PlistValue& dictionary);

// Told each layer's full dictionary as soon as it is made, while the rest of the drawing is still being
// made; it may read the dictionary on another thread, which nothing changes from then on.
using LayerDictionaryMade = std::function<void(const platform::PlistValue& layer)>;

// The document dictionary. With layers: every layer's full dictionary (with an archive store under
// "ArchiveMatchStore" unless the setting is 0), and the skeleton list when there are two layers or more
// and fewer are visible. Without layers (a package's "DrawingInfo.vmddata"): the skeleton dictionaries
// and no store. Stamps the document's save time.
// With archivedAsMade (a single-file drawing's layers, when no store numbers shared values), each built layer
// with graphics stands in the dictionary with its settings alone, and its graphics are made while they are
// laid out there, a few at a time, so that the drawing's whole tree is never made.
platform::PlistValue documentDictionaryForDocument(VLDDocument& document, bool includeLayers,
                                                   const DocumentSaveSettings& settings,
                                                   const LayerDictionaryMade& layerMade = {},
                                                   platform::PartsLaidOutAhead* archivedAsMade = nullptr);
// The bytes of a single-file drawing (XML or typed archive) with the preview the settings ask for, in
// pieces to be written one after another: each layer's bytes stay the pieces it was laid out in, never
// joined with the rest. The preview is drawn while the layers of an XML drawing, or everything else of a
// typed archive, are laid out.
bool documentDataForDocument(VLDDocument& document, std::int32_t documentType,
                             const DocumentSaveSettings& settings, std::vector<platform::PlistData>* pieces,
                             platform::Ref<const platform::ErrorInfo>* error);
// One full dictionary per layer in order, each made with the store set on its layer; layerMade is told
// those of the layers that are built.
platform::PlistArray fullDictionariesForLayers(const std::vector<platform::Ref<VLDLayer>>& layers,
                                               VLDArchiveStore* store,
                                               const LayerDictionaryMade& layerMade = {},
                                               platform::PartsLaidOutAhead* archivedAsMade = nullptr);

// The settings of a document dictionary that the document reads before its layers are built; missing
// keys keep their values (except the master layer name, which a missing key clears).
void loadPrimaryProperties(VLDDocument& document, const platform::PlistValue& dictionary);
// The page layout, print settings and document properties that are present, each into the document's
// object (made when the document has none).
void loadControllerProperties(VLDDocument& document, const platform::PlistValue& dictionary);
// Builds the document's layers from "VLDLayersList" with the file's archive store; false (and the
// document unchanged) when the list holds no layer.
bool loadLayersFromDocumentDictionary(VLDDocument& document, const platform::PlistValue& dictionary);

// Single-file forms: 78547 as an XML property list, 78548 as a typed archive stream.
bool documentDataWithDictionary(const platform::PlistValue& dictionary, std::int32_t documentType,
                                platform::PlistData* data, platform::Ref<const platform::ErrorInfo>* error);
// The same in pieces, in order, the bytes of the layers laid out ahead taken over from them.
bool documentDataWithDictionary(const platform::PlistValue& dictionary, std::int32_t documentType,
                                std::vector<platform::PlistData>* pieces,
                                platform::Ref<const platform::ErrorInfo>* error,
                                platform::PartsLaidOutAhead* laidOutLayers);
// Decodes such data (an XML or binary property list for 78547) and applies the version test; on failure
// no dictionary and the error. Layers that share a name with an earlier one are renamed
// (makeLayerNamesDistinct); renamedLayers, when given, receives their new names.
bool documentDictionaryFromData(std::span<const std::uint8_t> data, std::int32_t documentType,
                                platform::PlistValue* dictionary,
                                platform::Ref<const platform::ErrorInfo>* error,
                                std::vector<std::string>* renamedLayers = nullptr);
// The same for bytes read from a file (or the file mapped) and not needed afterwards: the XML form's text
// is spent as it is read (PropertyListSerialization::propertyListFromSpentData). readAgain set: the text
// was spent before it turned out to need the full reader, and the caller reads the file anew for
// documentDictionaryFromData. With fileMapped the bytes are the file mapped: the pages read go back to the
// system in either form, the file giving them again, and nothing needs reading anew.
bool documentDictionaryFromSpentData(std::span<const std::uint8_t> data, std::int32_t documentType,
                                     platform::PlistValue* dictionary,
                                     platform::Ref<const platform::ErrorInfo>* error,
                                     std::vector<std::string>* renamedLayers, bool* readAgain,
                                     bool fileMapped = false);

// One layer file of a package, by its name "<layer name>_<index>_<v or n>.vmdlayer". The name part stands
// for the layer's: the package's drawing file, listing the layers in index order, names them.
struct BundleLayerFile {
    std::string fileName;
    std::string layerName;
    std::uint64_t layerIndex = 0;
    bool visible = true;
};
// The package's file name of a layer: its name with separators, control characters and "%" escaped as
// "%XX" and cut to a length every file system takes, so any name gives a file inside the package.
std::string bundleLayerFileName(std::string_view layerName, std::uint64_t index, bool visible);
// Nothing when the name is no layer file's.
std::optional<BundleLayerFile> bundleLayerFileFromName(std::string_view fileName);

// Writes a package at folder: "DrawingInfo.vmddata", one file per layer and, when previews are given,
// "QuickLook/Preview.<extension>" and "QuickLook/Thumbnail.png".
struct BundlePreviews {
    platform::PlistData preview;
    std::string previewExtension;
    platform::PlistData thumbnail;
};
// The package as a directory wrapper; a layer never built is written from the data it was read with.
platform::Ref<platform::FileWrapper> bundleFileWrapper(VLDDocument& document,
                                                       const DocumentSaveSettings& settings,
                                                       const BundlePreviews& previews,
                                                       platform::Ref<const platform::ErrorInfo>* error);
// The same, the previews made by makePreviews while the layers' files are laid out.
platform::Ref<platform::FileWrapper> bundleFileWrapper(VLDDocument& document,
                                                       const DocumentSaveSettings& settings,
                                                       const std::function<BundlePreviews()>& makePreviews,
                                                       platform::Ref<const platform::ErrorInfo>* error);
// Puts the package at folder in place of what is there, whole or not at all.
bool writeDocumentBundle(VLDDocument& document, const std::filesystem::path& folder,
                         const DocumentSaveSettings& settings, const BundlePreviews& previews,
                         platform::Ref<const platform::ErrorInfo>* error);

// A package read back: its "DrawingInfo.vmddata" and its layer files in index order, each layer named
// as the drawing file lists it (layers sharing a name renamed, as makeLayerNamesDistinct does).
struct ReadBundle {
    platform::PlistValue drawingInfo;
    std::vector<BundleLayerFile> layerFiles;
    std::vector<platform::PlistValue> layerDictionaries;
};
// Reads a package. Entries that are no layer file or drawing file are skipped; an entry that is a link
// leading outside the package, or a listed name that would leave it, fails the read.
bool readDocumentBundle(const std::filesystem::path& folder, ReadBundle* bundle,
                        platform::Ref<const platform::ErrorInfo>* error);
// Whether a member name read from a package names a file inside folder: no separators, no "." or "..",
// not absolute, and no link whose target lies outside the package.
bool bundleMemberInside(const std::filesystem::path& folder, std::string_view member);
// The document dictionary a package stands for: the drawing file's dictionary with the layer files'
// dictionaries as its layer list.
platform::PlistValue documentDictionaryFromBundle(const ReadBundle& bundle);
