/*
 * Keeps an outline of records in step with a drawing and carries selection between the outline's
 * rows and the drawing. A change arrives as a notification from the inspected document or as an
 * invalidation call; it clears cached records first and then refreshes the view, so the rows are
 * read from fresh records. Root records are held in one list of watched records, and the current
 * root is a plain pointer into that list, so whatever removes a record must also reset the root.
 * The root follows the inspected document while the panel is on top-drawing mode; once a drawing
 * is picked in the chooser, the root may belong to a different document.
 */
#include "panels/VLDGInspectorPanel.h"

#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"
#include "model/VLDGraphicNotifications.h"
#include "panels/VLDGNameChange.h"
#include "panels/VLDGRecord.h"

#include "platform/NotificationCenter.h"

#include <algorithm>
#include <filesystem>
#include <set>

using platform::Ref;

namespace {

// The document changes after which the inspected drawing's active layer is read again.
constexpr std::string_view kPaintingOrderNotification = "GraphicPaintingOrderDidChange";
constexpr std::string_view kColorSpaceNotification = "ColorSpaceChange";

constexpr std::string_view kTopDrawingTitle = "Top Drawing";
constexpr std::string_view kNoDrawingTitle = "--";

std::string drawingTitle(const VLDDocument& document) {
    if (!document.fileURL().empty())
        return std::filesystem::path(document.fileURL()).stem().string();
    return document.displayName().value_or(localizedAppString("???"));
}

// Returns a reference to the pointer itself, so the getter and the setter work on one slot. The
// slot does not own the panel.
VLDGInspectorPanel*& sharedPanel() {
    static VLDGInspectorPanel* panel = nullptr;
    return panel;
}

} // namespace

// Defined here because the header only forward-declares the record and name-change classes, and
// the owning members need the complete types.
VLDGInspectorPanel::VLDGInspectorPanel() = default;

VLDGInspectorPanel* VLDGInspectorPanel::sharedPanelController() {
    return sharedPanel();
}

void VLDGInspectorPanel::setSharedPanelController(VLDGInspectorPanel* panel) {
    sharedPanel() = panel;
}

void VLDGInspectorPanel::showVLDGInspectorPanelAction() {
    // The toggle goes by the panel's own flag and does not ask the window. Hiding leaves the
    // records and the observers in place.
    if (visible) {
        visible = false;
        if (view)
            view->setWindowShown(false);
        return;
    }
    if (view)
        view->setWindowShown(true);
    showWindow(this);
}

VLDGInspectorPanel::~VLDGInspectorPanel() {
    // The observers' callbacks capture this, so they must be gone before the panel is.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

std::string VLDGInspectorPanel::panelNameForMenu() const {
    return localizedAppString("Graphic Inspector");
}

void VLDGInspectorPanel::setPanelVisible(bool shown) {
    visible = shown;
}

void VLDGInspectorPanel::setInspectingDocument(VLDDocument* document) {
    // Setting the same document again must stop here, as must the sync and the deselection that
    // would follow.
    if (document == inspecting)
        return;
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // Drops the registrations made for the previous document; without this, its changes would go
    // on being handled as changes of the new one.
    center.removeObserver(this);
    // Must be set before the sync below, which picks the root record from it.
    inspecting = document;
    if (view)
        view->deselectAll();
    syncGInspectorPanel();
    if (!document)
        return;
    for (const std::string_view name : {kPaintingOrderNotification, kGraphicAttributeDidChangeNotification,
                                        kGraphicDidChangeNotification, kColorSpaceNotification})
        center.addObserver(this, name, document,
                           [this](const platform::Notification&) { changeInTargetDocument(); });
}

void VLDGInspectorPanel::changeInTargetDocument() {
    if (!inspecting || holdOffClear)
        return;
    // Looked up by tag instead of taking the root: when the panel is pinned to another drawing,
    // the inspected drawing's record is still cleared and is not out of date when it is shown
    // again. A drawing without a watched record has nothing cached to clear.
    if (VLDGRecord* record = watchedRecordWithTag(inspecting->getDocumentTagString()))
        record->clearChild(inspecting->activeLayer());
    if (view)
        view->redisplayPreview();
    syncGInspectorPanel();
}

VLDGRecord* VLDGInspectorPanel::focusGRecord() const {
    if (!view)
        return nullptr;
    const std::vector<VLDGRecord*> selected = view->selectedRecords();
    return selected.size() == 1 ? selected.front() : nullptr;
}

VLDGRecord* VLDGInspectorPanel::watchedRecordWithTag(const std::string& tag) const {
    // The property is optional, and an empty optional compares unequal to a string, so a record
    // without a tag is not matched.
    for (const Ref<VLDGRecord>& record : watchRootRecords)
        if (record->gPropertyForKey(VLDGraphic::kGPropertyTag) == tag)
            return record.get();
    return nullptr;
}

VLDGRecord* VLDGInspectorPanel::watchedRecordForDocument(const VLDDocument& document) {
    for (const Ref<VLDGRecord>& record : watchRootRecords)
        if (record->targetDocument() == &document)
            return record.get();
    return nullptr;
}

// With a null document the target stays default-constructed, which gives the placeholder root
// shown when no drawing is inspected. Otherwise the record retains the document. The returned
// pointer stays good when the list grows, because the list moves its references and not the
// records, but it ends when the record is erased.
VLDGRecord* VLDGInspectorPanel::addWatchedRecord(VLDDocument* document) {
    VLDGRecord::Target target;
    if (document)
        target = Ref<VLDDocument>::retaining(document);
    watchRootRecords.push_back(platform::make<VLDGRecord>(std::move(target)));
    return watchRootRecords.back().get();
}

void VLDGInspectorPanel::dropClosedDrawings() {
    // A closed drawing lets go of its records, so that the drawing itself can go.
    std::erase_if(watchRootRecords, [this](const Ref<VLDGRecord>& record) {
        const VLDDocument* document = record->targetDocument();
        // The placeholder record has no document and is kept.
        if (!document || !document->isClosed())
            return false;
        // Reset before the erase releases the record, or the root would point at a destroyed
        // object. A pinned panel then has no root until another drawing is chosen or it follows
        // the top drawing again.
        if (root == record.get())
            root = nullptr;
        return true;
    });
}

void VLDGInspectorPanel::clearWatchRecords() {
    root = nullptr;
    watchRootRecords.clear();
    // The remembered tag belongs to a record that was just released, so the next sync without a
    // document must make a new placeholder.
    nullRecordTag.reset();
    // Comes last, so that the view rebuilds its rows after the root is gone.
    if (view)
        view->reloadData();
}

// Points the root at the inspected document's record, reusing a watched one by tag so that its
// cached texts and expanded rows survive a switch. For example, going from drawing A to B and back
// to A creates two records, not three. Closed drawings are dropped first, so the search cannot
// return one of their records.
void VLDGInspectorPanel::syncRootRecord() {
    dropClosedDrawings();
    if (inspecting) {
        const std::string tag = inspecting->getDocumentTagString();
        if (root && root->gPropertyForKey(VLDGraphic::kGPropertyTag) == tag)
            return;
        root = watchedRecordWithTag(tag);
        if (!root)
            root = addWatchedRecord(inspecting);
        return;
    }
    // The first sync without a document creates the placeholder and remembers its tag; later ones
    // find it again by that tag.
    if (!nullRecordTag) {
        root = addWatchedRecord(nullptr);
        nullRecordTag = root->gPropertyForKey(VLDGraphic::kGPropertyTag);
        return;
    }
    root = watchedRecordWithTag(*nullRecordTag);
    if (!root)
        root = addWatchedRecord(nullptr);
}

void VLDGInspectorPanel::syncGInspectorPanel() {
    // A call made while a sync is running, for instance from the view as it reloads, returns at
    // once instead of recursing. A new early return below would have to reset the flag, or later
    // syncs would do nothing.
    if (syncing)
        return;
    syncing = true;
    // A pinned panel keeps its root and only sheds closed drawings.
    if (alwaysTop)
        syncRootRecord();
    else
        dropClosedDrawings();
    if (view) {
        // The rows are reloaded before the expanded ones are opened again further down, since the
        // reload makes rows anew.
        view->reloadData();
        std::string title = panelNameForMenu();
        if (root)
            if (const std::optional<std::string> name = root->gPropertyForKey(VLDGraphic::kGPropertyName))
                title += ": " + *name;
        view->setPanelTitle(title);
        if (root)
            nestedRestoreExpanedStatesWithRecord(*root);
    }
    syncing = false;
}

// Opens the rows whose records are marked expanded, parent before child. It does not descend into
// a collapsed record, even if records below it are marked. The view is used unchecked, so callers
// must have made sure that it is set.
void VLDGInspectorPanel::nestedRestoreExpanedStatesWithRecord(VLDGRecord& record) {
    for (std::size_t i = 0; i < record.childRecordCount(); ++i) {
        VLDGRecord* child = record.gPropertyChildAtIndex(i);
        if (!child || !child->isExpanded())
            continue;
        view->expandRecord(*child);
        nestedRestoreExpanedStatesWithRecord(*child);
    }
}

void VLDGInspectorPanel::showWindow(const void* sender) {
    VLDPanel::showWindow(sender);
    visible = true;
    syncGInspectorPanel();
    // With no document and no layer given, this clears the root record as a whole and syncs again.
    // The sync before it is still needed, because it chooses which root gets cleared.
    invalidateRecords(nullptr, nullptr, nullptr, {}, true);
}

// The first item is the top-drawing entry and the second an empty string, so drawing i stands at
// index i + 2. The selection index relies on the same offset.
std::vector<std::string> VLDGInspectorPanel::drawingChooserTitles() const {
    std::vector<std::string> titles{localizedAppString(kTopDrawingTitle), std::string()};
    const std::vector<VLDDocument*> open = drawings ? drawings() : std::vector<VLDDocument*>();
    if (open.empty()) {
        titles.emplace_back(kNoDrawingTitle);
        return titles;
    }
    for (const VLDDocument* document : open)
        titles.push_back(drawingTitle(*document));
    // Drawings of the same name are told apart by their folders.
    for (std::size_t i = 0; i < open.size(); ++i) {
        const std::string& title = titles[i + 2];
        // Titles are counted from the documents and not from the list being changed. With
        // "/a/plan.x" and "/b/plan.x" both drawings count 2 and both get their paths; counting in
        // the list would find just one "plan" left at the second and leave it short. Drawings
        // without a file keep their shared title.
        const auto same = std::count_if(open.begin(), open.end(), [&title](const VLDDocument* other) {
            return drawingTitle(*other) == title;
        });
        if (same > 1 && !open[i]->fileURL().empty())
            titles[i + 2] = open[i]->fileURL();
    }
    return titles;
}

std::size_t VLDGInspectorPanel::drawingChooserSelection() const {
    if (alwaysTop || !drawings)
        return 0;
    const std::vector<VLDDocument*> open = drawings();
    // The drawing shown may have left the list; the loop then finds nothing and the first item is
    // selected.
    const VLDDocument* shown = rootDocument();
    for (std::size_t i = 0; i < open.size(); ++i)
        if (open[i] == shown)
            return i + 2;
    return 0;
}

double VLDGInspectorPanel::sizeWindowGInspectorPopup(double previewWidth, double originX) {
    constexpr double kNarrowest = 65, kNarrowWidth = 55, kWidest = 280;
    // A preview 300 wide with the chooser at 100 leaves 180. At 150 and 70 it leaves 60, which is
    // below 65 and gives 55; at 400 and 50 it leaves 330, which is cut to 280.
    const double width = previewWidth - 20 - originX;
    if (width < kNarrowest)
        return kNarrowWidth;
    return std::min(width, kWidest);
}

void VLDGInspectorPanel::inspectTopWindowAction() {
    alwaysTop = true;
    syncGInspectorPanel();
}

void VLDGInspectorPanel::inspectSelectWindowAction(const std::string& title) {
    // Set ahead of the checks below, so the panel stops following the top drawing even when the
    // root does not change.
    alwaysTop = false;
    const std::vector<VLDDocument*> open = drawings ? drawings() : std::vector<VLDDocument*>();
    if (open.size() < 2)
        return;
    // Full paths are tried before short titles, because the chooser lists paths for saved drawings
    // that share a name. The second pass takes the first drawing with the title, in the source's
    // order.
    VLDDocument* chosen = nullptr;
    for (VLDDocument* document : open)
        if (!document->fileURL().empty() && document->fileURL() == title)
            chosen = document;
    if (!chosen)
        for (VLDDocument* document : open)
            if (drawingTitle(*document) == title) {
                chosen = document;
                break;
            }
    if (!chosen)
        return;
    const std::string tag = chosen->getDocumentTagString();
    if (root && root->gPropertyForKey(VLDGraphic::kGPropertyTag) == tag)
        return;
    root = watchedRecordWithTag(tag);
    if (!root)
        root = addWatchedRecord(chosen);
    syncGInspectorPanel();
}

VLDGNameChange& VLDGInspectorPanel::getNameChangeController() {
    if (!nameChangeController)
        nameChangeController = std::make_unique<VLDGNameChange>(*this);
    return *nameChangeController;
}

void VLDGInspectorPanel::outlineItemDidExpand(VLDGRecord& record) {
    // The state is kept in the record because the view's rows are remade on reload; the restore
    // after a sync reads it back.
    record.setIsExpanded(true);
}

void VLDGInspectorPanel::outlineItemDidCollapse(VLDGRecord& record) {
    record.setIsExpanded(false);
}

// The document of the outline shown, which differs from the inspected one when the panel is
// pinned. Null without a root and for the placeholder.
VLDDocument* VLDGInspectorPanel::rootDocument() const {
    return root ? root->targetDocument() : nullptr;
}

void VLDGInspectorPanel::invalidateGRecWithDocument(GraphicDocument* document, GraphicLayer* layer,
                                                    Target target, std::string_view property,
                                                    bool clearSelection) {
    // The variant holds pointers of several types; the dynamic cast reaches their common object
    // base from whichever one is held. A null pointer stays null and then means no target.
    const platform::Object* object = std::visit(
        [](auto* held) -> const platform::Object* { return dynamic_cast<const platform::Object*>(held); },
        target);
    invalidateRecords(dynamic_cast<VLDDocument*>(document), dynamic_cast<VLDLayer*>(layer), object, property,
                      clearSelection);
}

void VLDGInspectorPanel::invalidateRecords(VLDDocument* document, VLDLayer* layer,
                                           const platform::Object* target, std::string_view property,
                                           bool clearSelection) {
    if (holdOffClear)
        return;
    VLDGRecord* record = nullptr;
    // No document means the root. Another document's record is cleared as well, without reloading
    // the outline, so that it is read afresh when shown next; a document that is not watched needs
    // nothing.
    if (root && (!document || root->targetDocument() == document))
        record = root;
    else if (document)
        record = watchedRecordForDocument(*document);
    if (!record)
        return;
    const bool shown = record == root && view;
    if (layer) {
        // Held before clearing: a selected row below the cleared record may go with it.
        std::vector<Ref<VLDGRecord>> selected;
        if (view)
            for (VLDGRecord* row : view->selectedRecords())
                selected.push_back(Ref<VLDGRecord>::retaining(row));
        // Null means that no record was cleared, so neither the view nor the selection is touched.
        VLDGRecord* cleared = record->clearChildWithTag(layer->getLayerTagString(), target, property);
        if (!cleared)
            return;
        if (shown) {
            // Without a property the rows below may have been rebuilt, so the outline is reloaded
            // and its expanded rows opened again. With one property the rows stay and showing the
            // one item again is enough.
            if (property.empty()) {
                view->reloadData();
                nestedRestoreExpanedStatesWithRecord(*root);
            } else {
                view->reloadItem(*cleared);
            }
        }
        if (clearSelection && view)
            view->deselectAll();
        // Goes by the selection as it was before clearing, since the deselection above may have
        // emptied it. The preview is redrawn when the cleared record itself was among the selected
        // rows.
        if (view && std::any_of(selected.begin(), selected.end(),
                                [cleared](const Ref<VLDGRecord>& row) { return row.get() == cleared; }))
            view->redisplayPreview();
        return;
    }
    // Without a layer the clearing works on the whole record, or on the one property for the
    // target. If that record is shown, the selection is dropped whatever clearSelection says.
    if (!property.empty())
        record->regressClearRecordWithTarget(target, property, isDrawGraphicProperty(property));
    else
        record->clearGRecord();
    if (shown) {
        syncGInspectorPanel();
        view->deselectAll();
    }
}

void VLDGInspectorPanel::requestGInspectHighlightWithGraphic(VLDGraphic& graphic, VLDGRecord* record) {
    VLDDocument* document = rootDocument();
    // Ignores a graphic from a drawing other than the one shown, so neither the drawing nor the
    // row is marked.
    if (!document || graphic.graphicDocument() != static_cast<GraphicDocument*>(document))
        return;
    document->requestGInspectHighlightWithGraphic(&graphic);
    if (view)
        view->highlightRecord(record);
}

void VLDGInspectorPanel::clearGInspectHighlight() {
    if (VLDDocument* document = rootDocument())
        document->clearGInspectHighlight();
    if (view)
        view->highlightRecord(nullptr);
}

// Climbs the parents until it reaches a graphic directly below a layer. A member of a group inside
// another group leads to the inner group, then to the outer one, which is returned. A layer or
// document row has no graphic and gives null.
VLDGRecord* VLDGInspectorPanel::selectionAtomForGRecord(VLDGRecord* record) {
    if (!record || !record->targetGraphic())
        return nullptr;
    VLDGRecord* parent = record->parentRecord();
    if (parent && parent->targetLayer())
        return record;
    return selectionAtomForGRecord(parent);
}

bool VLDGInspectorPanel::anyGraphicsSelectedInTableView() const {
    if (!view)
        return false;
    for (VLDGRecord* row : view->selectedRecords())
        if (VLDGRecord* atom = selectionAtomForGRecord(row); atom && atom->targetGraphic())
            return true;
    return false;
}

void VLDGInspectorPanel::selectionToDrawing(int mode) {
    VLDDocument* document = rootDocument();
    auto* drawing = document ? dynamic_cast<VLDDocumentView*>(document->graphicView()) : nullptr;
    if (!drawing || !view)
        return;
    VLDDocumentView::Graphics graphics;
    // Two selected members of one group lead to the same group row, so the set keeps that group
    // from being passed twice.
    std::set<const VLDGraphic*> taken;
    for (VLDGRecord* row : view->selectedRecords())
        if (VLDGRecord* atom = selectionAtomForGRecord(row))
            if (VLDGraphic* graphic = atom->targetGraphic(); graphic && taken.insert(graphic).second)
                graphics.push_back(Ref<VLDGraphic>::retaining(graphic));
    // Leaves before the clearing below: replacing with rows that stand for no graphic keeps the
    // drawing's selection as it is.
    if (graphics.empty())
        return;
    if (mode < 0) {
        drawing->deselectGraphics(graphics);
        return;
    }
    if (mode == 0)
        drawing->clearSelection();
    drawing->selectGraphics(graphics);
}

namespace {

// A drawing selection this large enables adding and removing without comparing it with the rows.
constexpr std::size_t kFromDrawingCompareLimit = 21;

} // namespace

VLDGInspectorPanel::FromDrawingFlags VLDGInspectorPanel::checkGraphicsFromDrawingToSelect() const {
    FromDrawingFlags flags;
    VLDDocument* document = rootDocument();
    auto* drawing = document ? dynamic_cast<VLDDocumentView*>(document->graphicView()) : nullptr;
    if (!drawing || drawing->selectedGraphics().empty())
        return flags;
    flags.select = true;
    const std::vector<VLDGRecord*> rows = view ? view->selectedRecords() : std::vector<VLDGRecord*>();
    // With no rows selected there is nothing to remove, so deselect stays false.
    if (rows.empty()) {
        flags.add = true;
        return flags;
    }
    const VLDDocumentView::Graphics& chosen = drawing->selectedGraphics();
    if (chosen.size() >= kFromDrawingCompareLimit) {
        flags.add = flags.deselect = true;
        return flags;
    }
    // Compares the rows' own graphics and not the group above a member.
    std::set<const VLDGraphic*> rowGraphics;
    for (const VLDGRecord* row : rows)
        if (const VLDGraphic* graphic = row->targetGraphic())
            rowGraphics.insert(graphic);
    const std::set<const VLDGraphic*> inDrawing = [&chosen] {
        std::set<const VLDGraphic*> set;
        for (const Ref<VLDGraphic>& graphic : chosen)
            set.insert(graphic.get());
        return set;
    }();
    // With A and B selected in the drawing and rows for B and C, B is common, so deselect is set,
    // and A has no row, so add is set. With just A on both sides, only deselect is set beside
    // select.
    flags.deselect =
        std::any_of(rowGraphics.begin(), rowGraphics.end(),
                    [&inDrawing](const VLDGraphic* graphic) { return inDrawing.count(graphic); });
    // When none of the selected rows has a graphic, as with layer rows, add stays false.
    flags.add = !rowGraphics.empty() &&
                std::any_of(inDrawing.begin(), inDrawing.end(), [&rowGraphics](const VLDGraphic* graphic) {
                    return !rowGraphics.count(graphic);
                });
    return flags;
}

void VLDGInspectorPanel::selectionFromDrawingAdd(int mode) {
    VLDDocument* document = rootDocument();
    auto* drawing = document ? dynamic_cast<VLDDocumentView*>(document->graphicView()) : nullptr;
    if (!drawing || !view || !root || drawing->selectedGraphics().empty())
        return;
    // The layer rows of the selected graphics are opened so that their rows can be selected; each layer
    // row's children are walked once, whatever the number of graphics selected in it.
    std::set<const VLDLayer*> layers;
    std::set<const VLDGraphic*> chosen;
    for (const Ref<VLDGraphic>& graphic : drawing->selectedGraphics()) {
        layers.insert(dynamic_cast<const VLDLayer*>(graphic->graphicLayer()));
        chosen.insert(graphic.get());
    }
    std::vector<VLDGRecord*> rows;
    for (std::size_t i = 0; i < root->childRecordCount(); ++i) {
        VLDGRecord* layerRow = root->gPropertyChildAtIndex(i);
        if (!layerRow || !layers.count(layerRow->targetLayer()))
            continue;
        // The record is marked as well as the view's row, so that the row stays open after the
        // next reload.
        if (!layerRow->isExpanded()) {
            layerRow->setIsExpanded(true);
            view->expandRecord(*layerRow);
        }
        // Looks at the layer row's direct children; members inside a group are not searched.
        for (std::size_t j = 0; j < layerRow->childRecordCount(); ++j)
            if (VLDGRecord* row = layerRow->gPropertyChildAtIndex(j);
                row && chosen.count(row->targetGraphic()))
                rows.push_back(row);
    }
    // Replacing starts from nothing, while the other modes start from the rows now selected. With
    // rows A and B selected and B and C found, mode 0 gives B and C, mode 1 gives A, B and C, and
    // mode -1 leaves A.
    std::vector<VLDGRecord*> selection = mode == 0 ? std::vector<VLDGRecord*>() : view->selectedRecords();
    const std::set<const VLDGRecord*> found(rows.begin(), rows.end());
    if (mode < 0) {
        std::erase_if(selection, [&found](VLDGRecord* row) { return found.count(row) != 0; });
    } else {
        // Rows already selected are skipped, so no record is handed to the view twice.
        const std::set<const VLDGRecord*> already(selection.begin(), selection.end());
        for (VLDGRecord* row : rows)
            if (!already.count(row))
                selection.push_back(row);
    }
    view->selectRecords(selection);
}
