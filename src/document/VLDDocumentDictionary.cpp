#include "document/VLDDocumentDictionary.h"

#include "document/DocumentHooks.h"
#include "document/DocumentOutputHooks.h"
#include "document/DocumentReading.h"
#include "document/DocumentTypes.h"
#include "document/LayerSelectModes.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "document/VLDDocumentVersionStrings.h"
#include "document/VLDDupArrayValues.h"
#include "document/VLDLayer.h"
#include "document/VLDNumerate.h"
#include "document/VLDPagesSpec.h"
#include "document/VLDPrintInfo.h"
#include "document/VLDProperties.h"

#include "attributes/VLDGridRef.h"
#include "attributes/VLDTablet.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDErrorCatalogue.h"
#include "foundation/VLDStoredTimeStamp.h"
#include "model/VLDGraphic.h"
#include "model/VLDGroupEdit.h"

#include "platform/ArchiveStream.h"
#include "platform/AttributedString.h"
#include "platform/BinaryPropertyList.h"
#include "platform/DrawingHeap.h"
#include "platform/FileWrapper.h"
#include "platform/LargeBuffer.h"
#include "platform/OperationQueue.h"
#include "platform/PropertyListSerialization.h"
#include "platform/Stretches.h"
#include "platform/WorkProgress.h"
#include "platform/XmlPropertyListReader.h"
#include "platform/XmlPropertyListWriter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <exception>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>

using platform::ErrorInfo;
using platform::PlistArray;
using platform::PlistData;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace fs = std::filesystem;

namespace {

// Of a save's progress: making the layers' dictionaries ends here, drawing the preview here, and laying out
// the file here; writing it takes the rest.
constexpr double kLayersShareOfSave = 0.35;
constexpr double kPreviewShareOfSave = 0.8;
constexpr double kLayingOutShareOfSave = 0.9;
// Of the layers' share, measuring the graphics before the workers make their dictionaries.
constexpr double kMeasuringShareOfLayers = 0.5;
// The least a graphic's stored form takes in any of the drawing's forms: a drawing whose graphics' forms come
// to a megabyte at that rate makes its save large work.
constexpr std::size_t kLeastStoredBytesPerGraphic = 100;

// The file read error in the slot, its failure reason the reader's own when it gave one.
bool fileReadErrorBecause(const Ref<const ErrorInfo>& why, Ref<const ErrorInfo>* slot) {
    Ref<const ErrorInfo> told;
    fileReadError(&told);
    if (why && told)
        told = ErrorInfo::make(told->domain(), told->code(), told->description(), why->failureReason(),
                               told->recoverySuggestion());
    return platform::storeFirstError(slot, std::move(told));
}

// Set once at start-up, before any save reads them (saves run on other threads only later).
struct ApplicationVersionTexts {
    std::optional<std::string> shortVersion;
    std::optional<std::string> build;
};
ApplicationVersionTexts& applicationVersionTexts() {
    static ApplicationVersionTexts texts;
    return texts;
}

constexpr std::string_view kDrawingInfoFileName = "DrawingInfo.vmddata";
constexpr std::string_view kLayerFileExtension = "vmdlayer";
constexpr std::string_view kQuickLookFolder = "QuickLook";
// The part of a layer file's name that stands for the layer's name stays within this many bytes: with
// the index, flag and extension the file's name stays well under the 255 bytes file systems allow.
constexpr std::size_t kMaxLayerFileNamePart = 160;
constexpr unsigned char kFirstPrintableByte = 0x20;
constexpr unsigned char kDeleteByte = 0x7F;
// Bytes 10xxxxxx continue a UTF-8 character.
constexpr unsigned char kUtf8ContinuationMask = 0xC0;
constexpr unsigned char kUtf8Continuation = 0x80;
constexpr std::string_view kVersionPrefix = "6.7.0 : ";
// Where a layer dictionary holds its graphics.
// The bytes PDF image graphics share, until the drawing has loaded.
constexpr std::string_view kDocDictSharedDataKey = "SharedData";
// Where a layer's dictionary stands in a drawing's: within the list of layers, within the drawing.
constexpr int kLayerDepthInDrawing = 2;
// The choices of the window's toolbar items, handed to the window the drawing opens in.
constexpr std::string_view kToolbarSelectedButtonPairsKey = "VLDToolbarSelectedButtonPairs";
// The words the spelling checker ignores in this drawing.
constexpr std::string_view kIgnoredSpellingWordsKey = "VLDIgnoredSpellingWords";
// Every key of the document dictionary that the program reads or writes; the others are kept and
// written back as they were read.
constexpr std::string_view kDocumentKeys[] = {
    "AAAA_CurrentOSXVersion", kDocDictDocumentVersionKey, "AAAA_VelonmarVersion", "AAAB_Build",
    "AAAB_Distribution", kDocDictLayersListKey, kDocDictSkeletonLayersListKey, kDocDictArchiveMatchStoreKey,
    kDocDictWindowStateKey, kDocDictPagesSpecKey, kDocDictPrintInfoKey, kDocDictTabletKey, "PinPosition",
    "VLDDisplayGraphicDetails", "VLDDocMasterLayerName", "VLDProperties", "VLDNumerate", "VLDCreateTimeStamp",
    kDupArrayDocumentKey,
    "VLDChangeTimeStamp", "VLDSaveTimeStamp", "VLDHideExtension", "IndependentLayers", "GroupEdit",
    "NumberColorsToListInContextMenu", "NumberPairColorsToListInContextMenu", kToolbarSelectedButtonPairsKey,
    kIgnoredSpellingWordsKey, kDocDictRulerStyleKey,
    // The two forms of the preview.
    "AAA_VLDQuicklookData", "BBB_VLDQuicklookData", kDocDictSharedDataKey};

// The export settings of the document's window; null without a window or export panel.
DocumentExportController* windowExportController(const VLDDocument& document) {
    const DocumentWindow* window = document.documentWindow();
    return window ? window->exportController() : nullptr;
}

bool isDocumentKey(std::string_view key) {
    return std::find(std::begin(kDocumentKeys), std::end(kDocumentKeys), key) != std::end(kDocumentKeys);
}

PlistValue dictionaryText(std::string_view value) {
    return PlistValue::string(value);
}

std::string integerText(std::int64_t value) {
    return std::to_string(value);
}

std::string operatingSystemText() {
    // Only the host system's own release names are written here, and ours has none: the text says so.
    static const std::string value = "Unknown: 0.000000";
    return value;
}

bool readWholeFile(const fs::path& path, PlistData* data) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    data->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool bundleError(Ref<const ErrorInfo>* error) {
    if (error != nullptr && !*error)
        *error = drawingBundlePreparationError();
    return false;
}

// A layer never built contributes the dictionary it was read with. Its shared values refer to the store
// of the file it came from: while that store is at hand, the layer's graphics are built once from it so
// that they refer to the store being written (or hold their values in full without one).
PlistValue unloadedLayerDictionary(const PlistValue& stored, VLDArchiveStore* readStore,
                                   VLDArchiveStore* store) {
    if (readStore == nullptr)
        return stored;
    Ref<VLDLayer> built = platform::make<VLDLayer>();
    built->loadSkeletonPropertyListRepresentation(stored);
    built->loadLayerGraphicsFromDictionaries(stored[VLDLayer::kGraphicsListKey], readStore);
    built->setLayerLoaded(true);
    return fullDictionariesForLayers({built}, store).front();
}

// One layer's file in a package: the dictionary to write, and its bytes once laid out.
struct LayerFileOutput {
    std::string fileName;
    PlistValue dictionary;
    // The dictionary a never-built layer was read with, written back unchanged.
    bool stored = false;
    std::optional<PlistData> data;
    // Whether data was laid out, or tried to be.
    bool encoded = false;

    void encode() {
        PlistData bytes;
        if (platform::PropertyListSerialization::dataFromPropertyList(
                dictionary, platform::PropertyListFormat::binary, &bytes, nullptr))
            data = std::move(bytes);
        encoded = true;
    }

    // The file of a layer with graphics: its settings, then its graphics made a few at a time as they are
    // laid out, so that the layer's whole tree never stands in memory.
    void encodeAsMade(const VLDLayer& layer) {
        dictionary = layer.skeletonPropertyListRepresentation();
        const VLDLayer::GraphicDictionariesMade graphics = layer.graphicDictionariesMade();
        PlistData bytes;
        if (platform::writeBinaryPropertyListWithItemsMade(dictionary, VLDLayer::kGraphicsListKey,
                                                           graphics.count, graphics.make, &bytes, nullptr))
            data = std::move(bytes);
        encoded = true;
    }
};

// Runs each work on a worker of its own while here runs on this thread, and returns when all are done.
// Saving lays out finished dictionaries this way while the previews are drawn: the works may only read
// values made before, since drawing touches the graphics, which stay on this thread. What any of them
// throws (running out of memory) is thrown here.
void layOutWhileDrawing(const std::vector<std::function<void()>>& works, const std::function<void()>& here) {
    std::mutex throwing;
    std::exception_ptr thrown;
    {
        const Ref<platform::OperationQueue> workers = platform::make<platform::OperationQueue>();
        workers->setName("Drawing layout");
        for (const std::function<void()>& work : works)
            workers->addOperation([&] {
                try {
                    work();
                } catch (...) {
                    const std::lock_guard hold(throwing);
                    if (!thrown)
                        thrown = std::current_exception();
                }
            });
        here();
        workers->waitUntilAllOperationsAreFinished();
    }
    if (thrown)
        std::rethrow_exception(thrown);
}

// A graphic finds its bounds on first asking and keeps them: found before the layers are made on threads,
// no graphic is measured by two threads at once should another layer's graphic ask for it.
void measureBoundsBeforeThreads(const std::vector<Ref<VLDLayer>>& layers) {
    std::size_t total = 0;
    for (const Ref<VLDLayer>& layer : layers)
        total += layer->layerGraphics().size();
    // The save's forms are made in fresh memory, which a drawing made rather than read has not had marked.
    platform::markHeapsForLargeWork(total * kLeastStoredBytesPerGraphic);
    std::size_t measured = 0;
    for (const Ref<VLDLayer>& layer : layers)
        for (const Ref<VLDGraphic>& graphic : layer->layerGraphics()) {
            graphic->hiddenBounds();
            platform::WorkProgress::reportShare(platform::WorkProgress::shareOf(++measured, total));
        }
}

// The layers' full dictionaries with no store, each built layer with graphics as its settings alone, its
// graphics made as archivedAsMade lays them out; returns once all are laid out, so that nothing else
// touches the graphics meanwhile.
PlistArray dictionariesForLayersArchivedAsMade(const std::vector<Ref<VLDLayer>>& layers,
                                               const LayerDictionaryMade& layerMade,
                                               platform::PartsLaidOutAhead& archivedAsMade) {
    {
        const platform::WorkProgress::Portion measuring(0, kMeasuringShareOfLayers);
        measureBoundsBeforeThreads(layers);
    }
    PlistArray dictionaries;
    dictionaries.reserve(layers.size());
    for (const Ref<VLDLayer>& layer : layers) {
        if (!layer->layerLoaded()) {
            dictionaries.push_back(layer->propertyListRepresentation());
        } else if (layer->layerGraphics().empty()) {
            dictionaries.push_back(layer->propertyListRepresentation());
            if (layerMade)
                layerMade(dictionaries.back());
        } else {
            dictionaries.push_back(layer->skeletonPropertyListRepresentation());
            // The graphics are made while they are laid out after the layer's settings.
            VLDLayer::GraphicDictionariesMade graphics = layer->graphicDictionariesMade();
            archivedAsMade.layOutWithItemsMade(dictionaries.back(), kLayerDepthInDrawing,
                                               std::string(VLDLayer::kGraphicsListKey), graphics.count,
                                               std::move(graphics.make));
        }
    }
    archivedAsMade.waitUntilAllFinished();
    return dictionaries;
}

// Runs work for each layer, a few layers at once on workers of their own, and done for each in order as
// soon as its work and those before it are done. Without a store nothing shared is numbered in the order
// it is written, so the layers need nothing of each other. What a work throws (running out of memory) is
// thrown here.
void runOnLayersSideBySide(const std::vector<Ref<VLDLayer>>& layers,
                           const std::function<void(std::size_t)>& work,
                           const std::function<void(std::size_t)>& done) {
    const std::size_t workerCount = std::min(layers.size(), platform::stretchesForThisMachine());
    if (workerCount < 2) {
        for (std::size_t index = 0; index < layers.size(); ++index) {
            work(index);
            done(index);
        }
        return;
    }
    measureBoundsBeforeThreads(layers);
    std::vector<std::exception_ptr> thrown(layers.size());
    const Ref<platform::OperationQueue> workers = platform::make<platform::OperationQueue>();
    workers->setName("Layer dictionaries");
    workers->setMaxConcurrentOperationCount(static_cast<int>(workerCount));
    std::vector<Ref<platform::Operation>> making;
    for (std::size_t index = 0; index < layers.size(); ++index)
        making.push_back(workers->addOperation([&, index] {
            try {
                work(index);
            } catch (...) {
                thrown[index] = std::current_exception();
            }
        }));
    for (std::size_t index = 0; index < layers.size(); ++index) {
        making[index]->waitUntilFinished();
        // Leaving drops the layers not yet begun and waits for those under way.
        if (thrown[index])
            std::rethrow_exception(thrown[index]);
        done(index);
    }
}

// Makes each layer's full dictionary with no store, a few layers at once, and hands them to made in order,
// each as soon as it and those before it are done.
void makeLayerDictionariesSideBySide(const std::vector<Ref<VLDLayer>>& layers,
                                     const std::function<void(std::size_t, PlistValue)>& made) {
    std::vector<PlistValue> dictionaries(layers.size());
    runOnLayersSideBySide(
        layers, [&](std::size_t index) { dictionaries[index] = layers[index]->propertyListRepresentation(); },
        [&](std::size_t index) { made(index, std::move(dictionaries[index])); });
}

// The layers' files, before anything draws the graphics: the dictionaries of those without graphics or
// left as read, and the laid-out files of those with graphics.
std::vector<LayerFileOutput> layerFileOutputs(VLDDocument& document) {
    std::vector<Ref<VLDLayer>> visible;
    document.loadVisibleLayers(&visible);
    const std::vector<Ref<VLDLayer>>& layers = document.layers();
    std::vector<LayerFileOutput> files(layers.size());
    std::vector<Ref<VLDLayer>> made;
    std::vector<std::size_t> madeIndexes;
    for (std::size_t index = 0; index < layers.size(); ++index) {
        const VLDLayer& layer = *layers[index];
        const std::string name = layer.layerName().value_or("");
        const bool shown = std::any_of(visible.begin(), visible.end(),
                                       [&](const Ref<VLDLayer>& each) { return each.get() == &layer; });
        LayerFileOutput& file = files[index];
        file.fileName = bundleLayerFileName(name, index, shown);
        const PlistValue* stored =
            layer.layerLoaded() ? nullptr : document.layerDictionaryWithLayerName(name);
        file.stored = stored != nullptr;
        if (stored) {
            file.dictionary = *stored;
        } else {
            made.push_back(layers[index]);
            madeIndexes.push_back(index);
        }
    }
    runOnLayersSideBySide(
        made,
        [&](std::size_t k) {
            LayerFileOutput& file = files[madeIndexes[k]];
            if (made[k]->layerGraphics().empty())
                file.dictionary = made[k]->propertyListRepresentation();
            else
                file.encodeAsMade(*made[k]);
        },
        [](std::size_t) {});
    return files;
}

// The preview a single-file drawing carries: its key and data, when the data is long enough to be a
// picture (shorter is a PDF or bitmap header alone).
std::optional<PlistDictionary::Entry> previewEntry(VLDDocument& document) {
    constexpr std::size_t kMinPreviewBytes = 50;
    std::string key;
    std::optional<PlistData> preview = document.quicklookDataLoadKey(&key);
    if (!preview || preview->size() <= kMinPreviewBytes)
        return std::nullopt;
    return PlistDictionary::Entry{std::move(key), PlistValue::data(std::move(*preview))};
}

} // namespace

std::string documentVersionText(std::int32_t reverseCompatibility) {
    std::string_view name = "?V?";
    if (reverseCompatibility == kReverseCompatibility2001)
        name = "2001 v0";
    else if (reverseCompatibility == kReverseCompatibilityMobile)
        name = "Mobile Friendly";
    return std::string(kVersionPrefix) + std::string(name);
}

bool documentVersionAccepted(const PlistValue& dictionary) {
    const PlistValue version = dictionary[kDocDictDocumentVersionKey];
    if (version.isNull())
        return true;
    const std::string_view versionText = version.stringValue();
    if (versionText.find("2001 v0") != std::string_view::npos)
        return true;
    return !versionText.empty() && versionText.front() >= '3' && versionText.front() <= '7';
}

PlistArray fullDictionariesForLayers(const std::vector<Ref<VLDLayer>>& layers, VLDArchiveStore* store,
                                     const LayerDictionaryMade& layerMade,
                                     platform::PartsLaidOutAhead* archivedAsMade) {
    if (store == nullptr && archivedAsMade != nullptr && archivedAsMade->laysOutItemsMade())
        return dictionariesForLayersArchivedAsMade(layers, layerMade, *archivedAsMade);
    PlistArray dictionaries;
    dictionaries.reserve(layers.size());
    const auto made = [&](std::size_t index, PlistValue dictionary) {
        dictionaries.push_back(std::move(dictionary));
        if (layerMade && layers[index]->layerLoaded())
            layerMade(dictionaries.back());
    };
    if (store == nullptr) {
        makeLayerDictionariesSideBySide(layers, made);
        return dictionaries;
    }
    // The store numbers shared values in the order they are written: one layer after another.
    std::size_t total = 0;
    for (const Ref<VLDLayer>& layer : layers)
        total += layer->layerGraphics().size();
    std::size_t before = 0;
    for (std::size_t index = 0; index < layers.size(); ++index) {
        const std::size_t count = layers[index]->layerGraphics().size();
        const platform::WorkProgress::Portion layerPortion(platform::WorkProgress::shareOf(before, total),
                                                           platform::WorkProgress::shareOf(before + count, total));
        before += count;
        layers[index]->setArchiveStore(store);
        PlistValue dictionary = layers[index]->propertyListRepresentation();
        layers[index]->setArchiveStore(nullptr);
        made(index, std::move(dictionary));
    }
    return dictionaries;
}

void installApplicationVersionTexts(std::optional<std::string> shortVersion, std::optional<std::string> build) {
    ApplicationVersionTexts& installed = applicationVersionTexts();
    installed.shortVersion = std::move(shortVersion);
    installed.build = std::move(build);
}

PlistValue documentDictionaryForDocument(VLDDocument& document, bool includeLayers,
                                         const DocumentSaveSettings& settings,
                                         const LayerDictionaryMade& layerMade,
                                         platform::PartsLaidOutAhead* archivedAsMade) {
    PlistValue dictionary = PlistValue::dictionary();
    dictionary.set("AAAA_CurrentOSXVersion", dictionaryText(operatingSystemText()));
    dictionary.set(platform::PlistKey::constant(kDocDictDocumentVersionKey),
                   dictionaryText(documentVersionText(settings.reverseCompatibility)));
    const ApplicationVersionTexts& installed = applicationVersionTexts();
    dictionary.set("AAAA_VelonmarVersion",
                   dictionaryText(settings.shortVersion.value_or(installed.shortVersion.value_or("???"))));
    dictionary.set("AAAB_Build", dictionaryText(settings.build.value_or(installed.build.value_or("???"))));
    dictionary.set("AAAB_Distribution", dictionaryText("Free Market"));

    const std::vector<Ref<VLDLayer>>& layers = document.layers();
    PlistArray skeletons;
    for (const Ref<VLDLayer>& layer : layers)
        skeletons.push_back(layer->skeletonPropertyListRepresentation());
    if (includeLayers) {
        Ref<VLDArchiveStore> store;
        if (settings.reverseCompatibility != kReverseCompatibility2001)
            store = platform::make<VLDArchiveStore>();
        PlistArray full = fullDictionariesForLayers(layers, store.get(), layerMade, archivedAsMade);
        for (std::size_t index = 0; index < layers.size(); ++index) {
            if (layers[index]->layerLoaded())
                continue;
            if (const PlistValue* stored =
                    document.layerDictionaryWithLayerName(layers[index]->layerName().value_or("")))
                full[index] =
                    unloadedLayerDictionary(*stored, document.docLoadingArchiveStore(), store.get());
            if (layerMade)
                layerMade(full[index]);
        }
        if (store) {
            PlistValue storeList = store->propertyListRepresentation();
            if (!storeList.isNull())
                dictionary.set(platform::PlistKey::constant(kDocDictArchiveMatchStoreKey),
                               std::move(storeList));
        }
        if (!full.empty()) {
            std::vector<Ref<VLDLayer>> visible;
            document.loadVisibleLayers(&visible);
            if (full.size() >= 2 && visible.size() < full.size())
                dictionary.set(platform::PlistKey::constant(kDocDictSkeletonLayersListKey),
                               PlistValue::array(std::move(skeletons)));
        }
        dictionary.set(platform::PlistKey::constant(kDocDictLayersListKey),
                       PlistValue::array(std::move(full)));
    } else {
        dictionary.set(platform::PlistKey::constant(kDocDictLayersListKey),
                       PlistValue::array(std::move(skeletons)));
    }

    if (document.pinGridRefPosition() != kGridRefTopLeft)
        if (std::optional<std::string> pin =
                VLDGridRef::nameFromGridRefPosition(document.pinGridRefPosition(), false))
            dictionary.set("PinPosition", dictionaryText(*pin));
    dictionary.set("VLDDisplayGraphicDetails", document.displayDetails()->propertyListRepresentation());
    if (settings.windowConfiguration.isDictionary())
        dictionary.set(platform::PlistKey::constant(kDocDictWindowStateKey), settings.windowConfiguration);
    {
        const DocumentWindow* window = document.documentWindow();
        PlistValue pairs = window ? window->scanToolbarSelectedButtonPairs() : PlistValue();
        if (!pairs.isArray() || pairs.count() == 0)
            pairs = document.holdToolbarSelectedButtonPairs();
        if (pairs.isArray() && pairs.count() > 0)
            dictionary.set(platform::PlistKey::constant(kToolbarSelectedButtonPairsKey), std::move(pairs));
    }
    {
        const DocumentWindow* window = document.documentWindow();
        const std::vector<std::u16string> ignored =
            window ? window->ignoredSpellingWords() : document.holdIgnoredSpellingWords();
        if (!ignored.empty()) {
            std::vector<PlistValue> words;
            for (const std::u16string& word : ignored)
                words.push_back(PlistValue::string(platform::utf8FromUtf16(word)));
            dictionary.set(platform::PlistKey::constant(kIgnoredSpellingWordsKey),
                           PlistValue::array(std::move(words)));
        }
    }
    document.setSaveTimeStamp(platform::Date::now());
    if (const std::optional<std::string>& master = document.masterLayerName())
        dictionary.set("VLDDocMasterLayerName", dictionaryText(*master));
    if (const Ref<VLDProperties>& properties = document.docProperties()) {
        PlistValue list = properties->propertyListRepresentation();
        if (list.count() > 0)
            dictionary.set("VLDProperties", std::move(list));
    }
    // The numbering settings only once a numbering has run on the drawing.
    if (const Ref<VLDNumerate>& numerate = document.vldNumerate(); numerate && numerate->numerateUsedOnce())
        dictionary.set("VLDNumerate", numerate->propertyListRepresentation());
    if (VLDDupArrayValues& dupArray = document.dupArrayValues(); dupArray.saveWithDrawing())
        dictionary.set(platform::PlistKey::constant(kDupArrayDocumentKey),
                       dupArray.propertyListRepresentation());
    if (const Ref<VLDPagesSpec>& pages = document.pagesSpec())
        dictionary.set(platform::PlistKey::constant(kDocDictPagesSpecKey),
                       pages->propertyListRepresentation());
    if (const Ref<VLDPrintInfo>& printInfo = document.vldPrintInfo())
        dictionary.set(platform::PlistKey::constant(kDocDictPrintInfoKey),
                       printInfo->propertyListRepresentation());
    dictionary.set(platform::PlistKey::constant(kDocDictTabletKey),
                   document.vldTabletSettings()->propertyListRepresentation());
    dictionary.set("VLDCreateTimeStamp", dictionaryText(storedTimeStampString(document.createTimeStamp())));
    dictionary.set("VLDChangeTimeStamp", dictionaryText(storedTimeStampString(document.changeTimeStamp())));
    dictionary.set("VLDSaveTimeStamp", dictionaryText(storedTimeStampString(*document.saveTimeStamp())));
    dictionary.set("VLDHideExtension", dictionaryText(document.hideExtension() ? "YES" : "NO"));
    if (document.independentLayerScales())
        dictionary.set("IndependentLayers", dictionaryText("YES"));
    dictionary.set("GroupEdit", dictionaryText(groupEditName(document.groupEdit(), false).value_or("")));
    if (PlistValue shared = document.sharedData().sharedDataArchiveArray(); shared.isArray())
        dictionary.set(platform::PlistKey::constant(kDocDictSharedDataKey), std::move(shared));
    // A drawing without a grid pair keeps the stored one among the keys it writes back as read.
    if (const DocumentGridPair* grids = document.gridPair())
        if (PlistValue list = grids->propertyListRepresentation(); list.isDictionary())
            dictionary.set(platform::PlistKey::constant(kDocDictGridsKey), std::move(list));
    // The window's ruler style, once it was changed for this drawing.
    if (const DocumentWindow* window = document.documentWindow())
        if (PlistValue list = window->storedRulerStyle(); list.isDictionary())
            dictionary.set(platform::PlistKey::constant(kDocDictRulerStyleKey), std::move(list));
    dictionary.set("NumberColorsToListInContextMenu",
                   dictionaryText(integerText(static_cast<std::int64_t>(document.nColorsToListInContextMenu()))));
    dictionary.set("NumberPairColorsToListInContextMenu",
                   dictionaryText(integerText(static_cast<std::int64_t>(document.nPairColorsToListInContextMenu()))));
    if (DocumentExportController* exporter = windowExportController(document))
        if (PlistValue settings = exporter->exportSettingsForDrawing(); settings.isDictionary())
            dictionary.set(platform::PlistKey::constant(kDocDictExportSettingsKey), std::move(settings));
    if (PlistValue versions = documentIDVersionStringPairs(document); versions.isArray())
        dictionary.set(platform::PlistKey::constant(kDocDictVersionStringsKey), std::move(versions));
    document.storedExtraKeys().addMissingEntriesTo(&dictionary);
    // The preview stays the last entry.
    if (includeLayers && settings.includePreview)
        if (std::optional<PlistDictionary::Entry> preview = previewEntry(document))
            dictionary.set(std::move(preview->first), std::move(preview->second));
    return dictionary;
}

namespace {

// The archive of everything else is written while the preview is drawn, with room counted for the
// preview as the dictionary's last entry; without a preview the dictionary is written again whole.
bool archiveWhileDrawingPreview(VLDDocument& document, PlistValue* dictionary,
                                platform::PartsLaidOutAhead& laidOutLayers, std::vector<PlistData>* pieces,
                                Ref<const ErrorInfo>* error) {
    const PlistDictionary& entries = *dictionary->asDictionary();
    // Given up for the whole written again, the writer leaves the layers their bytes.
    platform::ArchiveWriter writer;
    writer.takePartsAhead(&laidOutLayers);
    std::optional<PlistDictionary::Entry> preview;
    layOutWhileDrawing({[&] {
                           writer.writeDictionaryHead(entries.size() + 1);
                           for (const auto& [key, value] : entries)
                               writer.writeDictionaryEntry(key, value);
                       }},
                       [&] { preview = previewEntry(document); });
    if (preview && !entries.contains(preview->first)) {
        writer.writeDictionaryEntry(preview->first, preview->second);
        return writer.finish(pieces, error);
    }
    if (preview)
        dictionary->set(std::move(preview->first), std::move(preview->second));
    return documentDataWithDictionary(*dictionary, kDocumentTypeBinary, pieces, error, &laidOutLayers);
}

// The freeing of the tree a save last handed over; saves run on the main thread.
Ref<platform::Operation>& lastTreeFreeing() {
    static Ref<platform::Operation> last;
    return last;
}

// A drawing's whole tree takes tens of milliseconds to free: the document's worker frees it while the
// file is written.
void freeOnDocumentWorker(VLDDocument& document, PlistValue tree) {
    lastTreeFreeing() = document.docOperationQueue().addOperation(
        [held = std::move(tree)]() mutable { held = PlistValue(); }, platform::OperationQueuePriority::low);
}

// A save builds its tree only once the last one is freed: building and freeing at once would fight over
// the allocator.
void waitForLastTreeFreeing() {
    if (Ref<platform::Operation>& last = lastTreeFreeing()) {
        last->waitUntilFinished();
        last = nullptr;
    }
}

// Hands the tree to the document's worker when the scope ends, whichever way it ends.
class FreedOnWorker {
public:
    FreedOnWorker(VLDDocument& document, PlistValue& tree) : document(document), tree(tree) {}
    ~FreedOnWorker() { freeOnDocumentWorker(document, std::move(tree)); }
    FreedOnWorker(const FreedOnWorker&) = delete;
    FreedOnWorker& operator=(const FreedOnWorker&) = delete;

private:
    VLDDocument& document;
    PlistValue& tree;
};

// The bytes of a single-file drawing in pieces; with layersMadeAsWritten, the graphics of its built layers
// are made while the layers are laid out, so that the drawing's whole tree is never made.
bool singleFileData(VLDDocument& document, std::int32_t documentType, const DocumentSaveSettings& settings,
                    bool layersMadeAsWritten, std::vector<PlistData>* pieces, Ref<const ErrorInfo>* error) {
    DocumentSaveSettings withoutPreview = settings;
    withoutPreview.includePreview = false;
    waitForLastTreeFreeing();
    PlistValue dictionary;
    const FreedOnWorker freed(document, dictionary);
    // Each layer is laid out as soon as it is made. The parts let go of the layers before the tree is
    // handed over, so that its freeing stays on the worker.
    const bool xml = documentType == kDocumentTypeGraphic;
    platform::PartsLaidOutAhead laidOutLayers(
        xml ? platform::layOutXmlPart : platform::ArchiveWriter::writePart,
        xml ? platform::layOutXmlPartWithItemsMade : platform::ArchiveWriter::writePartWithItemsMade);
    LayerDictionaryMade layOutAhead;
    if (xml || documentType == kDocumentTypeBinary)
        layOutAhead = [&laidOutLayers](const PlistValue& layer) {
            laidOutLayers.layOut(layer, kLayerDepthInDrawing);
        };
    platform::WorkProgress::beginStep(kLayersShareOfSave);
    dictionary = documentDictionaryForDocument(document, true, withoutPreview, layOutAhead,
                                               layersMadeAsWritten && layOutAhead ? &laidOutLayers : nullptr);
    platform::WorkProgress::beginStep(kPreviewShareOfSave);
    if (!settings.includePreview ||
        (documentType != kDocumentTypeGraphic && documentType != kDocumentTypeBinary))
        return documentDataWithDictionary(dictionary, documentType, pieces, error, &laidOutLayers);
    if (documentType == kDocumentTypeBinary)
        return archiveWhileDrawingPreview(document, &dictionary, laidOutLayers, pieces, error);
    // The layers are laid out still while the preview is drawn; it is the dictionary's last entry.
    if (std::optional<PlistDictionary::Entry> preview = previewEntry(document))
        dictionary.set(std::move(preview->first), std::move(preview->second));
    platform::WorkProgress::beginStep(kLayingOutShareOfSave);
    return documentDataWithDictionary(dictionary, documentType, pieces, error, &laidOutLayers);
}

} // namespace

bool documentDataForDocument(VLDDocument& document, std::int32_t documentType,
                             const DocumentSaveSettings& settings, std::vector<PlistData>* pieces,
                             Ref<const ErrorInfo>* error) {
    if (singleFileData(document, documentType, settings, true, pieces, error))
        return true;
    // An XML drawing with a string holding a NUL character is written in the binary form, which layers laid
    // out as XML with their graphics made meanwhile cannot go into: such a drawing is made again whole.
    if (documentType != kDocumentTypeGraphic)
        return false;
    if (error)
        *error = nullptr;
    return singleFileData(document, documentType, settings, false, pieces, error);
}

void loadPrimaryProperties(VLDDocument& document, const PlistValue& dictionary) {
    StoredExtraKeys extras;
    extras.keepUnknownEntries(dictionary, isDocumentKey);
    document.setStoredExtraKeys(std::move(extras));
    const PlistValue window = dictionary[kDocDictWindowStateKey];
    if (const std::string* select = window["LayerSelect"].asString())
        document.setLayerSelect(layerSelectForName(*select, false));
    if (const std::string* above = window["LayerActiveAbove"].asString())
        document.setLayerShowActiveAbove(*above == "YES");
    if (const std::string* master = dictionary["VLDDocMasterLayerName"].asString())
        document.setMasterLayerName(*master);
    else
        document.setMasterLayerName(std::nullopt);
    auto stamp = [&](std::string_view key) {
        return storedTimeStampFromString(dictionary[key].stringValue());
    };
    if (std::optional<platform::Date> created = stamp("VLDCreateTimeStamp"))
        document.setCreateTimeStamp(*created);
    if (std::optional<platform::Date> changed = stamp("VLDChangeTimeStamp"))
        document.setChangeTimeStamp(*changed);
    if (std::optional<platform::Date> saved = stamp("VLDSaveTimeStamp"))
        document.setSaveTimeStamp(*saved);
    if (const std::string* independent = dictionary["IndependentLayers"].asString())
        document.setIndependentLayerScales(*independent == "YES");
    if (const std::string* groupEdit = dictionary["GroupEdit"].asString())
        document.setGroupEdit(groupEditFromString(*groupEdit, false));
    if (const std::string* hide = dictionary["VLDHideExtension"].asString())
        document.setHideExtension(*hide == "YES");
    if (const std::string* colors = dictionary["NumberColorsToListInContextMenu"].asString())
        document.setNColorsToListInContextMenu(
            static_cast<std::uint64_t>(std::max<std::int64_t>(0, platform::stringIntegerValue(*colors))));
    if (const std::string* pairs = dictionary["NumberPairColorsToListInContextMenu"].asString())
        document.setNPairColorsToListInContextMenu(
            static_cast<std::uint64_t>(std::max<std::int64_t>(0, platform::stringIntegerValue(*pairs))));
    document.sharedData().loadSharedDataFromArchiveArray(dictionary[kDocDictSharedDataKey]);
    if (const std::string* pin = dictionary["PinPosition"].asString())
        document.setPinGridRefPosition(VLDGridRef::gridRefPositionFromName(*pin, false));
    // Loaded into the drawing's own details, which keep whatever the stored list does not name.
    document.displayDetails()->loadPropertyListRepresentation(dictionary["VLDDisplayGraphicDetails"]);
    {
        // Strings only, a bounded number of bounded words: anything else in the list is passed over.
        std::vector<std::u16string> ignored;
        if (const PlistValue words = dictionary[kIgnoredSpellingWordsKey]; words.isArray())
            for (std::size_t i = 0;
                 i < words.count() && ignored.size() < VLDDocument::kMaxIgnoredSpellingWords; ++i)
                if (const std::string* word = words.at(i).asString()) {
                    std::u16string dictionaryText = platform::utf16FromUtf8(*word);
                    if (!dictionaryText.empty() && dictionaryText.size() <= VLDDocument::kMaxIgnoredSpellingWordLength)
                        ignored.push_back(std::move(dictionaryText));
                }
        document.setHoldIgnoredSpellingWords(std::move(ignored));
    }
    // Held as read; the window keeps only the pairs it can use.
    if (const PlistValue pairs = dictionary[kToolbarSelectedButtonPairsKey]; pairs.isArray())
        document.setHoldToolbarSelectedButtonPairs(pairs);
    else
        document.clearHoldToolbarSelectedButtonPairs();
}

void loadControllerProperties(VLDDocument& document, const PlistValue& dictionary) {
    if (const PlistValue list = dictionary[kDupArrayDocumentKey]; list.isDictionary())
        document.dupArrayValues().loadPropertyListRepresentation(list);
    if (const PlistValue list = dictionary["VLDNumerate"]; list.isDictionary()) {
        if (!document.vldNumerate())
            document.setVLDNumerate(platform::make<VLDNumerate>());
        document.vldNumerate()->loadPropertyListRepresentation(list);
    }
    if (const PlistValue list = dictionary["VLDProperties"]; list.isDictionary()) {
        if (!document.docProperties())
            document.setDocProperties(platform::make<VLDProperties>());
        document.docProperties()->loadPropertyListRepresentation(list);
    }
    if (const PlistValue list = dictionary[kDocDictPagesSpecKey]; list.isDictionary()) {
        if (!document.pagesSpec())
            document.setPagesSpec(platform::make<VLDPagesSpec>());
        document.pagesSpec()->loadPropertyListRepresentation(list);
    }
    if (const PlistValue list = dictionary[kDocDictPrintInfoKey]; list.isDictionary()) {
        if (!document.vldPrintInfo())
            document.setVLDPrintInfo(platform::make<VLDPrintInfo>());
        document.vldPrintInfo()->loadPropertyListRepresentation(list);
    }
    if (const PlistValue list = dictionary[kDocDictGridsKey]; list.isDictionary())
        if (DocumentGridPair* grids = document.gridPair())
            grids->loadPropertyListRepresentation(list);
    if (const PlistValue list = dictionary[kDocDictTabletKey]; list.isDictionary())
        document.vldTabletSettings()->loadPropertyListRepresentation(list);
    if (const PlistValue list = dictionary[kDocDictExportSettingsKey]; list.isDictionary())
        if (DocumentExportController* exporter = windowExportController(document))
            exporter->loadExportSettingsFromDrawing(list);
    if (const PlistValue list = dictionary[kDocDictRulerStyleKey]; list.isDictionary())
        if (DocumentWindow* window = document.documentWindow())
            window->loadStoredRulerStyle(list);
}

bool loadLayersFromDocumentDictionary(VLDDocument& document, const PlistValue& dictionary) {
    std::vector<Ref<VLDLayer>> layers = document.pasteData().layersFromDocumentDictionary(dictionary);
    if (layers.empty())
        return false;
    document.setLayers(std::move(layers));
    return true;
}

namespace {

// The writer of a single-file form into data, one buffer or pieces, with the layers laid out ahead as
// that writer takes them.
template <class Parts, class Data>
bool singleFileFormData(const PlistValue& dictionary, std::int32_t documentType, Data* data,
                        Ref<const ErrorInfo>* error, Parts* laidOutLayers) {
    if (documentType == kDocumentTypeGraphic)
        return platform::PropertyListSerialization::dataFromPropertyList(
            dictionary, platform::PropertyListFormat::xml, data, error, laidOutLayers);
    if (documentType == kDocumentTypeBinary)
        return platform::archivedDataWithValue(dictionary, data, error, laidOutLayers);
    if (error != nullptr && !*error)
        *error = drawingArchivePreparationError();
    return false;
}

} // namespace

bool documentDataWithDictionary(const PlistValue& dictionary, std::int32_t documentType, PlistData* data,
                                Ref<const ErrorInfo>* error) {
    return singleFileFormData<const platform::PartsLaidOutAhead>(dictionary, documentType, data, error,
                                                                 nullptr);
}

bool documentDataWithDictionary(const PlistValue& dictionary, std::int32_t documentType,
                                std::vector<PlistData>* pieces, Ref<const ErrorInfo>* error,
                                platform::PartsLaidOutAhead* laidOutLayers) {
    return singleFileFormData(dictionary, documentType, pieces, error, laidOutLayers);
}

namespace {

// The version test and the layer renaming of a decoded drawing dictionary.
bool acceptDocumentDictionary(PlistValue decoded, PlistValue* dictionary, Ref<const ErrorInfo>* error,
                              std::vector<std::string>* renamedLayers) {
    if (!decoded.isDictionary())
        return fileReadError(error);
    if (!documentVersionAccepted(decoded))
        return newVersionFormatError(error);
    std::vector<std::string> renamed = makeLayerNamesDistinct(&decoded);
    if (renamedLayers != nullptr)
        *renamedLayers = std::move(renamed);
    *dictionary = std::move(decoded);
    return true;
}

// Reads either own form; with fileMapped the data is the file mapped, whose pages the typed archive's read
// gives back as it goes.
bool decodeDocumentDictionary(std::span<const std::uint8_t> data, std::int32_t documentType,
                              PlistValue* dictionary, Ref<const ErrorInfo>* error,
                              std::vector<std::string>* renamedLayers, bool fileMapped) {
    PlistValue decoded;
    if (data.empty())
        return fileReadError(error);
    if (documentType == kDocumentTypeBinary) {
        // The file read error, with the archive's own words for where the contents stopped making sense
        // (where a file was cut short, say).
        Ref<const ErrorInfo> archiveError;
        if (!platform::unarchiveValue(data, &decoded, &archiveError, fileMapped))
            return fileReadErrorBecause(archiveError, error);
    } else if (documentType == kDocumentTypeGraphic) {
        if (!platform::PropertyListSerialization::propertyListFromData(data, &decoded, nullptr, error))
            return false;
    } else {
        return fileTypeNotSupportedError(error);
    }
    return acceptDocumentDictionary(std::move(decoded), dictionary, error, renamedLayers);
}

} // namespace

bool documentDictionaryFromData(std::span<const std::uint8_t> data, std::int32_t documentType,
                                PlistValue* dictionary, Ref<const ErrorInfo>* error,
                                std::vector<std::string>* renamedLayers) {
    return decodeDocumentDictionary(data, documentType, dictionary, error, renamedLayers, false);
}

bool documentDictionaryFromSpentData(std::span<const std::uint8_t> data, std::int32_t documentType,
                                     PlistValue* dictionary, Ref<const ErrorInfo>* error,
                                     std::vector<std::string>* renamedLayers, bool* readAgain,
                                     bool fileMapped) {
    *readAgain = false;
    if (documentType != kDocumentTypeGraphic || data.empty())
        return decodeDocumentDictionary(data, documentType, dictionary, error, renamedLayers, fileMapped);
    PlistValue decoded;
    if (!platform::PropertyListSerialization::propertyListFromSpentData(data, &decoded, readAgain, error,
                                                                        fileMapped))
        return false;
    return acceptDocumentDictionary(std::move(decoded), dictionary, error, renamedLayers);
}

std::string bundleLayerFileName(std::string_view layerName, std::uint64_t index, bool visible) {
    // Bytes that would leave the package, make a folder of it or trouble a listing are escaped as "%XX",
    // and the escape itself; the name is cut to leave room for the rest under the file system's limit. The
    // index keeps files of similar names apart, and the drawing file keeps the name whole.
    std::string part;
    for (const char c : layerName) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < kFirstPrintableByte || byte == kDeleteByte || c == '/' || c == '\\' || c == '%')
            part += fmt::format("%{:02X}", byte);
        else
            part += c;
        if (part.size() > kMaxLayerFileNamePart)
            break;
    }
    if (part.size() > kMaxLayerFileNamePart) {
        std::size_t cut = kMaxLayerFileNamePart;
        // Never within a character or an escape.
        while (cut > 0 &&
               (static_cast<unsigned char>(part[cut]) & kUtf8ContinuationMask) == kUtf8Continuation)
            --cut;
        if (const std::size_t escape = part.rfind('%', cut); escape != std::string::npos && cut - escape < 3)
            cut = escape;
        part.resize(cut);
    }
    return part + "_" + std::to_string(index) + (visible ? "_v." : "_n.") + std::string(kLayerFileExtension);
}

std::optional<BundleLayerFile> bundleLayerFileFromName(std::string_view fileName) {
    // A package's members end in the extension; the name itself follows the reader's rule.
    const std::string dotted = "." + std::string(kLayerFileExtension);
    if (fileName.size() < dotted.size() || fileName.substr(fileName.size() - dotted.size()) != dotted)
        return std::nullopt;
    BundleLayerFile file;
    std::optional<std::string> layerName = parseLayerFileName(fileName, &file.layerIndex, &file.visible);
    if (!layerName)
        return std::nullopt;
    file.fileName = std::string(fileName);
    file.layerName = std::move(*layerName);
    return file;
}

Ref<platform::FileWrapper> bundleFileWrapper(VLDDocument& document, const DocumentSaveSettings& settings,
                                             const BundlePreviews& previews, Ref<const ErrorInfo>* error) {
    return bundleFileWrapper(
        document, settings, [&previews] { return previews; }, error);
}

Ref<platform::FileWrapper> bundleFileWrapper(VLDDocument& document, const DocumentSaveSettings& settings,
                                             const std::function<BundlePreviews()>& makePreviews,
                                             Ref<const ErrorInfo>* error) {
    waitForLastTreeFreeing();
    PlistData info;
    if (!platform::PropertyListSerialization::dataFromPropertyList(
            documentDictionaryForDocument(document, false, settings), platform::PropertyListFormat::binary,
            &info, error)) {
        bundleError(error);
        return nullptr;
    }
    std::vector<LayerFileOutput> layerFiles = layerFileOutputs(document);
    BundlePreviews made;
    // Each layer's file is laid out apart.
    std::vector<std::function<void()>> encodings;
    for (LayerFileOutput& file : layerFiles)
        if (!file.encoded)
            encodings.emplace_back([&file] { file.encode(); });
    layOutWhileDrawing(encodings, [&] { made = makePreviews(); });
    PlistArray laidOut;
    for (LayerFileOutput& file : layerFiles)
        laidOut.push_back(std::move(file.dictionary));
    freeOnDocumentWorker(document, PlistValue::array(std::move(laidOut)));
    Ref<platform::FileWrapper> bundle = platform::FileWrapper::directory();
    bundle->addRegularFile(std::string(kDrawingInfoFileName), std::move(info));
    const std::vector<Ref<VLDLayer>>& layers = document.layers();
    for (std::size_t index = 0; index < layerFiles.size(); ++index) {
        LayerFileOutput& file = layerFiles[index];
        // A stored dictionary that cannot be written gives way to the layer's own.
        if (!file.data && file.stored)
            file.data = layers[index]->propertyListData();
        if (!file.data || !bundle->addRegularFile(file.fileName, std::move(*file.data))) {
            bundleError(error);
            return nullptr;
        }
    }
    if (!made.preview.empty() || !made.thumbnail.empty()) {
        Ref<platform::FileWrapper> quickLook = platform::FileWrapper::directory();
        if (!made.preview.empty())
            quickLook->addRegularFile("Preview." + made.previewExtension, std::move(made.preview));
        if (!made.thumbnail.empty())
            quickLook->addRegularFile("Thumbnail.png", std::move(made.thumbnail));
        bundle->addFileWrapper(std::string(kQuickLookFolder), std::move(quickLook));
    }
    return bundle;
}

bool writeDocumentBundle(VLDDocument& document, const fs::path& folder, const DocumentSaveSettings& settings,
                         const BundlePreviews& previews, Ref<const ErrorInfo>* error) {
    Ref<platform::FileWrapper> bundle = bundleFileWrapper(document, settings, previews, error);
    if (!bundle || !bundle->replaceItemAtPath(folder, error))
        return bundleError(error);
    return true;
}

bool bundleMemberInside(const fs::path& folder, std::string_view member) {
    if (member.empty() || member == "." || member == ".." || member.find('/') != std::string_view::npos ||
        member.find('\\') != std::string_view::npos || member.find('\0') != std::string_view::npos)
        return false;
    std::error_code failure;
    const fs::path root = fs::weakly_canonical(folder, failure);
    if (failure)
        return false;
    const fs::path resolved = fs::weakly_canonical(folder / std::string(member), failure);
    if (failure)
        return false;
    // The resolved path must be the package itself followed by more.
    auto rootPart = root.begin();
    auto memberPart = resolved.begin();
    for (; rootPart != root.end(); ++rootPart, ++memberPart)
        if (memberPart == resolved.end() || *rootPart != *memberPart)
            return false;
    return memberPart != resolved.end();
}

bool readDocumentBundle(const fs::path& folder, ReadBundle* bundle, Ref<const ErrorInfo>* error) {
    std::error_code failure;
    if (!fs::is_directory(folder, failure))
        return fileReadError(error);
    ReadBundle result;
    bool sawInfo = false;
    for (fs::directory_iterator entry(folder, failure), end; !failure && entry != end;
         entry.increment(failure)) {
        const std::string name = entry->path().filename().string();
        if (name == kQuickLookFolder || name == "Thumbnail" || name == "Preview")
            continue;
        const std::string extension = entry->path().extension().string();
        if (extension != ".vmddata" && extension != ".vmdraw" && extension != ".vmdlayer")
            continue;
        if (!bundleMemberInside(folder, name))
            return fileReadError(error);
        PlistData data;
        if (name == kDrawingInfoFileName) {
            if (!readWholeFile(entry->path(), &data) ||
                !platform::PropertyListSerialization::propertyListFromData(data, &result.drawingInfo, nullptr,
                                                                           error))
                return fileReadError(error);
            if (!documentVersionAccepted(result.drawingInfo))
                return newVersionFormatError(error);
            sawInfo = true;
            continue;
        }
        std::optional<BundleLayerFile> layerFile = bundleLayerFileFromName(name);
        if (!layerFile)
            continue;
        PlistValue layerDictionary;
        if (!readWholeFile(entry->path(), &data) ||
            !platform::PropertyListSerialization::propertyListFromData(data, &layerDictionary, nullptr,
                                                                       error) ||
            !layerDictionary.isDictionary())
            return fileReadError(error);
        result.layerFiles.push_back(std::move(*layerFile));
        result.layerDictionaries.push_back(std::move(layerDictionary));
    }
    if (failure || !sawInfo)
        return fileReadError(error);
    // The drawing file holds the layers' names whole; a layer file's name only stands for it.
    makeLayerNamesDistinct(&result.drawingInfo);
    for (std::size_t i = 0; i < result.layerFiles.size(); ++i)
        if (std::optional<std::string> listed =
                bundleLayerNameAt(result.drawingInfo, result.layerFiles[i].layerIndex)) {
            result.layerFiles[i].layerName = *listed;
            result.layerDictionaries[i].set("LayerName", PlistValue::string(std::move(*listed)));
        }
    // Directory order is arbitrary: order the layers by their stored index.
    std::vector<std::size_t> order(result.layerFiles.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return result.layerFiles[a].layerIndex < result.layerFiles[b].layerIndex;
    });
    ReadBundle sorted;
    sorted.drawingInfo = std::move(result.drawingInfo);
    for (std::size_t i : order) {
        sorted.layerFiles.push_back(std::move(result.layerFiles[i]));
        sorted.layerDictionaries.push_back(std::move(result.layerDictionaries[i]));
    }
    *bundle = std::move(sorted);
    return true;
}

PlistValue documentDictionaryFromBundle(const ReadBundle& bundle) {
    PlistValue dictionary = bundle.drawingInfo;
    if (const PlistValue skeletons = dictionary[kDocDictLayersListKey]; skeletons.isArray())
        dictionary.set(platform::PlistKey::constant(kDocDictSkeletonLayersListKey), skeletons);
    dictionary.set(platform::PlistKey::constant(kDocDictLayersListKey),
                   PlistValue::array(bundle.layerDictionaries));
    return dictionary;
}
