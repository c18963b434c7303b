#include "canvas/commands/PasteCommands.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/PasteTagCensus.h"
#include "model/TagChanges.h"
#include "model/ValidTagStrings.h"
#include "text/VLDEditTextView.h"

#include "annotations/VLDConnector.h"
#include "attributes/VLDTransfer.h"
#include "canvas/VLDTransferApplication.h"
#include "canvas/commands/ForeignContentCommands.h"
#include "canvas/pasteboard/CanvasPasteboardHooks.h"
#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "canvas/pasteboard/LibraryElementHooks.h"
#include "canvas/pasteboard/VLDPasteMemory.h"
#include "document/DocumentHooks.h"
#include "document/DocumentOutputHooks.h"
#include "document/VLDDocument.h"
#include "document/VLDDocumentDictionary.h"
#include "document/VLDDocumentFileInsertion.h"
#include "document/VLDDocumentOnScreen.h"
#include "document/VLDLayer.h"
#include "document/VLDLayersPasteboard.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"
#include "model/VLDGraphicNotifications.h"
#include "preferences/VLDCopyPastePref.h"
#include "shapes/VLDWallMateBatch.h"

#include "platform/NotificationCenter.h"
#include "platform/Pasteboard.h"
#include "platform/PropertyListSerialization.h"
#include "platform/Sound.h"
#include "platform/WorkProgress.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Whether graphics pasted go in at the end of the graphics walls mate with: none is a guide line (which
// goes to a layer of its own) and the active layer's list comes last of those the walls look among.
bool pastedLastOfMates(const VLDDocument& document, const VLDDocumentView::Graphics& graphics) {
    if (document.activeLayer() == nullptr ||
        std::any_of(graphics.begin(), graphics.end(),
                    [](const Ref<VLDGraphic>& graphic) { return graphic->isGuideLine(); }))
        return false;
    const VLDDocumentLayerGraphics::GraphicLists lists =
        document.layerGraphics().listsForSelectionCheckIncludeGuides(false);
    return !lists.empty() && lists.back() == &document.activeLayer()->layerGraphics();
}

using Data = std::vector<std::uint8_t>;
using Graphics = VLDDocumentView::Graphics;

// How much of a paste's time goes to reading the copy back into graphics; putting them in takes the rest.
constexpr double kReadingShareOfPaste = 0.6;
// A snap of the placed graphics smaller than this is rounding, not a move.
constexpr double kSnapSlack = 1e-4;
// What a library palette hands over in place of graphics.
constexpr std::string_view kLibraryActionToolKey = "VLDActionTool";
// Where a single file pasted by name lands.
constexpr Point kFilePastePoint{50, 50};

Point rectCenter(const Rect& rect) {
    return {rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2};
}

} // namespace

// ---- Accepted types

std::vector<std::string> PasteCommands::typesWeCanPaste(const VLDDocumentView&) {
    std::vector<std::string> types;
    const auto add = [&types](std::string_view type) {
        if (std::find(types.begin(), types.end(), type) == types.end())
            types.emplace_back(type);
    };
    for (const std::string_view type :
         {kLayersPasteboardType, kCopyPasteboardType, kPatternPasteboardType, kHatchPasteboardType,
          kColorPasteboardType, platform::kPasteboardTypeFileURL, kBezierPathPasteboardType})
        add(type);
    // The user's order of the foreign types comes before the fixed places.
    const CanvasCopySettings* settings = canvasCopySettings();
    const Ref<VLDCopyPastePref> defaults = settings ? nullptr : platform::make<VLDCopyPastePref>();
    for (const std::string& type : (settings ? settings->copyPastePref() : *defaults).pasteTypesArray())
        add(type);
    for (const std::string_view type : kReadableImagePasteboardTypes)
        add(type);
    for (const std::string_view type : {kRTFDPasteboardType, platform::kPasteboardTypeRTF,
                                        platform::kPasteboardTypeString, platform::kPasteboardTypeURL})
        add(type);
    return types;
}

bool PasteCommands::canPaste(const VLDDocumentView& view) {
    const Ref<platform::Pasteboard> pasteboard = platform::Pasteboard::generalPasteboard();
    return pasteboard && pasteboard->availableTypeFromArray(typesWeCanPaste(view)).has_value();
}

Point PasteCommands::pastePoint(const VLDDocumentView& view) {
    const Rect shown = view.onScreen().documentVisibleRect();
    if (platform::pointInRect(view.lastFocusClickPoint(), shown))
        return view.lastFocusClickPoint();
    return rectCenter(shown);
}

// ---- Paste

void PasteCommands::paste() {
    // While a text is edited in place the command is the editor's.
    if (VLDEditTextView* editor = view.activeEditTextView()) {
        editor->paste();
        return;
    }
    const Ref<platform::Pasteboard> pasteboard = platform::Pasteboard::generalPasteboard();
    const std::optional<std::string> type =
        pasteboard ? pasteboard->availableTypeFromArray(typesWeCanPaste(view)) : std::nullopt;
    if (!type || view.document() == nullptr) {
        platform::Sound::beep();
        return;
    }
    const Point point = pastePoint(view);
    bool pasted = false;
    if (*type == kLayersPasteboardType) {
        pasteLayersFromPasteboard(*pasteboard);
    } else if (*type == platform::kPasteboardTypeRTF || *type == platform::kPasteboardTypeString) {
        ForeignContentCommands(view).addTextAreaFromPasteBoard(*pasteboard);
    } else if (*type == kCopyPasteboardType) {
        if (const std::optional<Data> data = pasteboard->dataForType(*type))
            pasteGraphicsWithData(*data, pasteboard->changeCount());
    } else {
        bool done = false;
        // A list of files, then of other URLs: one file lands at a fixed place, several at the paste point.
        if (*type == platform::kPasteboardTypeFileURL || *type == platform::kPasteboardTypeURL) {
            const std::vector<std::string> urls = linesOnPasteboard(*pasteboard, *type);
            const std::optional<std::string> path =
                urls.size() == 1 ? pathOfFileURL(urls.front()) : std::nullopt;
            if (path)
                done = ForeignContentCommands(view).makeNewImageFromContentsOfFile(*path, kFilePastePoint);
            else if (urls.size() > 1)
                done = ForeignContentCommands(view).insertURLs(urls, point);
        }
        const std::optional<Data> equations =
            done ? std::nullopt : pasteboard->dataForType(kLatexitEquationsPasteboardType);
        if (done) {
            view.setUndoActionName(localizedAppString("Paste from file"));
        } else if (equations) {
            // Equations win over the PDF the editor offers beside them; their paste names no action.
            ForeignContentCommands(view).pasteLatexitWithData(*equations, point);
        } else if (*type == platform::kPasteboardTypePDF) {
            if (const std::optional<Data> data = pasteboard->dataForType(*type))
                pasted = ForeignContentCommands(view).buildMultiPagePDFWithData(*data, point);
        } else if (*type == platform::kPasteboardTypeEPS) {
            if (const std::optional<Data> data = pasteboard->dataForType(*type))
                pasted = ForeignContentCommands(view).buildEPSWithData(*data, point);
        } else if (*type == kBezierPathPasteboardType) {
            pasted = ForeignContentCommands(view).makeNewBezierFromPasteboard(*pasteboard, point);
        } else if (*type == platform::kPasteboardTypeTIFF) {
            if (const std::optional<Data> data = pasteboard->dataForType(*type))
                pasted = ForeignContentCommands(view).makeNewImageFromTIFFData(*data, point);
        } else if (std::find(std::begin(kReadableImagePasteboardTypes),
                             std::end(kReadableImagePasteboardTypes),
                             *type) != std::end(kReadableImagePasteboardTypes)) {
            if (const std::optional<Data> data = pasteboard->dataForType(*type))
                pasted = ForeignContentCommands(view).makeNewImageFromTIFFData(*data, point);
        }
    }
    if (pasted)
        view.setUndoActionName(localizedAppString("Paste"));
    flushDeferredPanelSync();
}

void PasteCommands::pasteLayersFromPasteboard(platform::Pasteboard& pasteboard) {
    if (view.document() == nullptr)
        return;
    if (CanvasWindow* window = view.canvasWindow(); window && window->pasteDroppedLayers(pasteboard))
        return;
    platform::PlistValue dictionary;
    const std::optional<Data> data = pasteboard.dataForType(kLayersPasteboardType);
    if (data &&
        platform::PropertyListSerialization::propertyListFromData(*data, &dictionary, nullptr, nullptr))
        VLDDocumentFileInsertion(*view.document())
            .loadFileGraphicsWithLayers(
                view.document()->pasteData().layersFromDocumentDictionary(dictionary));
}

void PasteCommands::pasteSpecialInplace() {
    view.pasteMemory().zeroDelta();
    view.setLastFocusClickValid(false);
    paste();
    view.pasteMemory().resetPasteMemoryForChangeCount(VLDPasteMemory::kInPlaceChangeCount);
}

// ---- The program's own graphics

Point PasteCommands::pasteTarget() {
    const DocumentWindow* documentWindow = view.document() ? view.document()->documentWindow() : nullptr;
    const DocumentZoomWindow* zoom = documentWindow ? documentWindow->zoomWindow() : nullptr;
    const Point center =
        zoom ? zoom->currentScreenCenter() : rectCenter(view.onScreen().documentVisibleRect());
    // A click scrolled out of sight is forgotten.
    if (view.lastFocusClickValid() &&
        !platform::pointInRect(view.lastFocusClickPoint(), view.onScreen().documentVisibleRect()))
        view.setLastFocusClickValid(false);
    return view.lastFocusClickValid() ? view.lastFocusClickPoint() : center;
}

void PasteCommands::moveGraphicsToTarget(const Graphics& graphics, Point target, bool withGuides) {
    // One graphic aims by its grid reference, several by the middle of their bounds.
    const Point reference =
        graphics.size() == 1
            ? view.selectionDrag().gridReferencePoint(*graphics.front())
            : rectCenter(view.document()->graphicBounds().hiddenBoundsForGraphics(graphics, false));
    const Point vector{target.x - reference.x, target.y - reference.y};
    const bool locked = view.selectionDrag().setMoveConnectionLocksWithGraphics(graphics);
    // Each wall moved looks for mates near where it stands, not over the whole drawing.
    const VLDWallMateBatch mates;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        if (graphic->isGuideLine() && !withGuides)
            continue;
        view.invalidateGraphic(*graphic);
        VLDWallMateBatch::moveBy(*graphic, vector);
        view.invalidateGraphic(*graphic);
        graphic->didChange();
    }
    view.queueUpdateOnScreenGraphics();
    if (locked)
        view.selectionDrag().clearMoveConnectionLocksWithGraphics(graphics);
}

void PasteCommands::finishPaste(const Graphics& graphics) {
    // Pasted connectors glue to the pasted graphics their ends were re-pointed to, then sit on them.
    for (const Ref<VLDGraphic>& graphic : graphics) {
        if (auto* connector = dynamic_cast<VLDConnector*>(graphic.get()))
            connector->registerWithTargetGraphics();
        if (graphic->isConnector())
            graphic->snapConnectorEnds();
    }
    view.setNeedsDisplayInRect(view.document()->graphicBounds().selectedBoundsForGraphics(graphics));
    CanvasWindow* window = view.canvasWindow();
    if (window == nullptr || !window->anyHoldOffSync()) {
        platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
        center.postNotificationName(kGraphicDidChangeNotification, view.document());
        center.postNotificationName(kGraphicViewSelectionDidChangeNotification, &view);
    }
    // The trailing blank keeps the name apart from that of foreign content's "Paste".
    view.setUndoActionName(localizedAppString("Paste "));
}

void PasteCommands::pasteGraphicsWithData(const Data& data, std::int64_t changeCount) {
    if (view.document() == nullptr)
        return;
    // A paste of a large copy is long work: the windows are painted meanwhile.
    const platform::WorkProgress work(localizedAppString("Pasting the graphics…"));
    const Graphics graphics = [this, &data] {
        const platform::WorkProgress::Portion reading(0, kReadingShareOfPaste);
        return view.document()->pasteData().graphicsFromDocumentDictionary(
            view.document()->pasteData().copeePasteDictionaryFromData(&data));
    }();
    newPasteIDsWithArray(graphics);
    if (graphics.empty())
        return;
    CanvasWindow* window = view.canvasWindow();
    const bool heldOff = graphics.size() >= kHoldOffCount && window != nullptr;
    // Held off in its undo and redo too, which select and deselect each graphic on its own.
    if (heldOff)
        window->pushWithUndoHoldOffSync(kHoldOffBoth);
    VLDDocument& document = *view.document();
    PasteTagCensus census(document, graphics.size());
    const Point target = pasteTarget();

    const bool sameCopy = changeCount == view.pasteMemory().pasteboardChangeCount();
    if (!sameCopy)
        view.pasteMemory().resetPasteMemoryForChangeCount(changeCount);
    view.pasteMemory().setPasteCascadeNumber(view.pasteMemory().pasteCascadeNumber() + 1);
    const Point offset = view.pasteMemory().delta();

    view.clearSelection();
    const bool locked = sameCopy && view.selectionDrag().setMoveConnectionLocksWithGraphics(graphics);
    bool anyVisible = false;
    const platform::WorkProgress::Portion placing(kReadingShareOfPaste, 1);
    // Each wall moved by the paste's offset looks for mates in one index of the drawing's graphics, each
    // graphic filed as it comes in, where the graphics come in at the end of those walls mate with.
    std::optional<VLDWallMateBatch> mates;
    if (sameCopy && pastedLastOfMates(document, graphics))
        mates.emplace();
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        work.advance(i, graphics.size());
        const Ref<VLDGraphic>& graphic = graphics[i];
        view.hitTesting().unlockGraphics({graphic});
        document.addGraphic(graphic);
        if (mates && graphic->graphicLayer() == document.activeLayer() &&
            document.activeLayer()->layerGraphics().back() == graphic)
            VLDWallMateBatch::graphicAdded(document, graphic);
        else
            mates.reset();
        graphic->setTravelingScaleDictionary({});
        graphic->generateAllBounds();
        if (sameCopy)
            VLDWallMateBatch::moveBy(*graphic, offset);
        if (!anyVisible)
            anyVisible = VLDDocumentOnScreen(document).graphicVisible(*graphic);
        view.pasteMemory().rememberReferenceGraphic(*graphic);
        graphic->didChange();
        view.selectGraphic(graphic);
    }
    census.close();
    if (locked)
        view.selectionDrag().clearMoveConnectionLocksWithGraphics(graphics);
    if (!anyVisible || view.lastFocusClickValid())
        moveGraphicsToTarget(graphics, target, false);
    if (heldOff)
        window->popWithUndoHoldOffSync();
    finishPaste(graphics);
}

void PasteCommands::addGraphicsWithArrayOfPropertyLists(const platform::PlistValue& dictionary) {
    if (view.document() == nullptr)
        return;
    const Graphics graphics = view.document()->pasteData().graphicsFromDocumentDictionary(dictionary);
    if (graphics.empty()) {
        const platform::PlistValue& tool = dictionary[kLibraryActionToolKey];
        if (tool.isNull())
            return;
        const Ref<VLDArchiveStore> store = platform::make<VLDArchiveStore>();
        if (const platform::PlistValue& kept = tool[kDocDictArchiveMatchStoreKey]; !kept.isNull())
            store->loadPropertyListRepresentation(kept);
        const LibraryElementHooks* library = libraryElementHooks();
        const std::optional<std::int64_t> tag =
            library ? library->arrangeToolTag(tool, store.get()) : std::nullopt;
        if (CanvasArrangeTools* tools = canvasArrangeTools(); tag && tools)
            tools->arrageToolActionWithTag(*tag, view);
        return;
    }
    newPasteIDsWithArray(graphics);
    CanvasWindow* window = view.canvasWindow();
    TransferDrawing* drawing = window ? window->transferDrawing() : nullptr;
    // A graphic that only carries properties hands them to the selection and is not added.
    if (const Ref<VLDTransfer>& first = graphics.front()->vldTransfer();
        first && first->propertiesOnlyTransfer()) {
        if (drawing)
            VLDTransferApplication(*first, *drawing).applyTransferFromGraphic(*graphics.front());
        flushDeferredPanelSync();
        return;
    }
    const bool transferred =
        drawing && std::any_of(graphics.begin(), graphics.end(), [](const auto& graphic) {
            return graphic->vldTransfer() && graphic->vldTransfer()->activeTransfer();
        });
    const Graphics placed = transferred ? transferredGraphics(graphics, *drawing, true) : graphics;
    // Library graphics land where the user looks: at the last click inside the view, else the visible
    // centre, a cascade step further each time, so that a copy never hides on the graphic it came from.
    const Point target = pasteTarget() + view.pasteMemory().cascadeStepDelta();
    view.pasteMemory().setPasteCascadeNumber(view.pasteMemory().pasteCascadeNumber() + 1);
    view.clearSelection();
    PasteTagCensus census(*view.document(), placed.size());
    for (const Ref<VLDGraphic>& graphic : placed) {
        view.document()->addGraphic(graphic);
        graphic->generateAllBounds();
        graphic->setTravelingScaleDictionary({});
        view.pasteMemory().rememberReferenceGraphic(*graphic);
        graphic->didChange();
        view.selectGraphic(graphic);
    }
    census.close();
    // Graphics placed by their transfer settings stay where those put them.
    if (!transferred) {
        moveGraphicsToTarget(placed, target, true);
        GraphicGridPair* grid = view.document()->gridPair();
        if (grid && grid->snapsToGrid()) {
            Point snap{};
            grid->snapVectorPointer(&snap, view.selectionDrag().gridReferencePoint(*placed.front()),
                                    *placed.front(), 0);
            if (std::abs(snap.x) > kSnapSlack || std::abs(snap.y) > kSnapSlack) {
                const VLDWallMateBatch mates;
                for (const Ref<VLDGraphic>& graphic : placed) {
                    VLDWallMateBatch::moveBy(*graphic, snap);
                    graphic->didChange();
                }
            }
        }
    }
    finishPaste(placed);
}

VLDDocumentView::Graphics PasteCommands::transferredGraphics(const Graphics& graphics,
                                                             TransferDrawing& drawing, bool position) {
    Graphics result;
    result.reserve(graphics.size());
    for (const Ref<VLDGraphic>& graphic : graphics) {
        const Ref<VLDTransfer>& transfer = graphic->vldTransfer();
        result.push_back(
            transfer && transfer->activeTransfer()
                ? VLDTransferApplication(*transfer, drawing).applyTransferWithGraphic(graphic, position)
                : graphic);
    }
    return result;
}

void PasteCommands::newPasteIDsWithArray(const Graphics& graphics) {
    Graphics individuals;
    for (const Ref<VLDGraphic>& graphic : graphics)
        graphic->addIndividualGraphicsToMutableArray(&individuals);
    Graphics checkers;
    for (const Ref<VLDGraphic>& graphic : graphics)
        if (graphic->requiresConnectionCheck())
            checkers.push_back(graphic);
    DocumentAppHooks* services = documentAppHooks();
    std::vector<std::string> tagStrings;
    tagStrings.reserve(individuals.size());
    // Each pasted graphic's new tag under its old tag string (the first graphic copied with a tag string
    // takes its references), the references redirected once for all.
    TagChanges changes;
    changes.reserve(individuals.size());
    for (const Ref<VLDGraphic>& graphic : individuals) {
        if (services == nullptr)
            break;
        std::uint32_t tag = 0;
        std::string tagString = services->buildGraphicTagStringSettingTag(&tag);
        if (!graphic->graphicTagString().empty())
            changes.add(graphic->graphicTagString(), TagChange{tag, tagString, graphic.get()});
        graphic->setGraphicTag(tag);
        graphic->setGraphicTagString(tagString);
        tagStrings.push_back(std::move(tagString));
    }
    if (!changes.empty())
        for (const Ref<VLDGraphic>& checker : checkers)
            checker->changeReferencesWithTags(changes);
    cleanDanglingConnectionsWithGraphics(graphics, std::move(tagStrings));
}

void PasteCommands::cleanDanglingConnectionsWithGraphics(const Graphics& graphics,
                                                         std::vector<std::string> tagStrings) {
    const ValidTagStrings valid(std::move(tagStrings));
    for (const Ref<VLDGraphic>& graphic : graphics)
        graphic->cleanDanglineConnectionsWithValidTagStrings(valid);
}
