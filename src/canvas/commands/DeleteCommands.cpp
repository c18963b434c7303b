#include "canvas/commands/DeleteCommands.h"

#include "canvas/VLDDocumentView.h"

#include "text/VLDEditTextView.h"

#include "document/DocumentConnections.h"
#include "document/VLDDocument.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDLocalization.h"
#include "geometry/SegmentRecord.h"
#include "model/VLDGraphic.h"
#include "model/VLDGraphicNotifications.h"
#include "shapes/VLDBezier.h"

#include "attributes/VLDLock.h"
#include "platform/NotificationCenter.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"
#include "platform/WorkProgress.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

using platform::Point;
using platform::Ref;

namespace {

// Path knobs below this number are not path points.
constexpr std::int64_t kFirstPathKnob = 9;

// Marks on a segment record's flag word while its points are deleted.
constexpr std::uint32_t kStartRemoved = 0x1000000;
constexpr std::uint32_t kFirstRemoved = 0x2000000;
constexpr std::uint32_t kSecondRemoved = 0x4000000;
constexpr std::uint32_t kEndRemoved = 0x8000000;
constexpr std::uint32_t kRemovalMarks = kStartRemoved | kFirstRemoved | kSecondRemoved | kEndRemoved;
// The record block has room for the element count and this many more.
constexpr std::size_t kRecordRoom = 50;

bool deleteLocked(const VLDGraphic& graphic) {
    const GraphicLayer* layer = graphic.graphicLayer();
    const Ref<const VLDLock>& lock = graphic.vldLock();
    return (lock && lock->deleteLock()) || (layer && layer->layerLock());
}

bool recordIsCurve(const SegmentRecord& record) {
    return (record.flags & kSegmentRecordCurve) != 0;
}

Point midpoint(Point a, Point b) {
    return platform::makePoint((a.x + b.x) / 2, (a.y + b.y) / 2);
}

void makeLine(SegmentRecord& record) {
    record.flags &= ~(kSegmentRecordCurve | kSegmentRecordLine | kRemovalMarks);
    record.flags |= kSegmentRecordLine;
    record.control1 = platform::makePoint(0, 0);
    record.control2 = platform::makePoint(0, 0);
}

void makeCurve(SegmentRecord& record) {
    record.flags &= ~(kSegmentRecordLine | kEndRemoved);
    record.flags |= kSegmentRecordCurve;
}

// Marks the record a selected knob names; knobs of later subpaths count as if the path had one.
void markKnob(std::vector<SegmentRecord>& records, std::size_t count, std::int64_t knob,
              std::int64_t elements) {
    const std::int64_t v = knob - kFirstPathKnob;
    const auto n = static_cast<std::int64_t>(count);
    if (v < 0)
        return;
    if (v < elements) {
        if (v < n) {
            records[v].flags |= kStartRemoved;
            if (v > 0)
                records[v - 1].flags |= kEndRemoved;
        } else if (v == n && v > 0) {
            records[v - 1].flags |= kEndRemoved;
        }
        return;
    }
    const bool first = v < 2 * elements;
    const std::int64_t element = first ? v - elements : v - 2 * elements;
    const std::int64_t record = element > 0 ? element - 1 : 0;
    if (record < n)
        records[record].flags |= first ? kFirstRemoved : kSecondRemoved;
}

// A record whose handles alone are deleted: both straighten it, one falls onto its own anchor.
void dropHandles(SegmentRecord& record) {
    const std::uint32_t marks = record.flags & (kFirstRemoved | kSecondRemoved);
    if (marks == (kFirstRemoved | kSecondRemoved)) {
        makeLine(record);
        return;
    }
    if (marks & kFirstRemoved)
        record.control1 = record.start;
    if (marks & kSecondRemoved)
        record.control2 = record.end;
    record.flags &= ~marks;
}

// C's end is deleted: C now runs to R's end, its handles chosen from both records' handles.
void mergeInto(SegmentRecord& c, const SegmentRecord& r) {
    const bool cFirst = c.flags & kFirstRemoved, cSecond = c.flags & kSecondRemoved;
    const bool rFirst = r.flags & kFirstRemoved, rSecond = r.flags & kSecondRemoved;
    const Point newEnd = r.end;
    c.end = newEnd;
    if (!recordIsCurve(c)) {
        c.flags &= ~kEndRemoved;
        if (rFirst || rSecond) {
            makeCurve(c);
            c.control1 = rFirst ? c.start : r.control1;
            c.control2 = rSecond ? r.start : r.control2;
        }
    } else if (!recordIsCurve(r)) {
        c.flags &= ~kEndRemoved;
        if (rFirst && rSecond) {
            makeLine(c);
        } else {
            if (rFirst)
                c.control1 = c.control2;
            if (rSecond)
                c.control2 = r.start;
        }
    } else if (cFirst && cSecond) {
        if (rFirst && rSecond) {
            makeLine(c);
        } else if (rFirst) {
            c.control1 = r.control2, c.control2 = newEnd;
        } else if (rSecond) {
            c.control1 = c.start, c.control2 = r.control1;
        } else {
            c.control1 = r.control1, c.control2 = r.control2;
        }
    } else if (rFirst && rSecond) {
        // R's handles both go: C keeps its own, pulled onto the new end where C lost one.
        if (cFirst || cSecond)
            c.control2 = newEnd;
    } else {
        c.control1 = cFirst ? c.control2 : (cSecond ? c.control1 : midpoint(c.control1, c.control2));
        c.control2 = rFirst ? r.control2 : (rSecond ? r.control1 : midpoint(r.control1, r.control2));
    }
    c.flags &= ~kEndRemoved;
    c.flags &= ~(kFirstRemoved | kSecondRemoved);
    // A closing record handed its close over to the record that now ends there.
    c.flags |= r.flags & kSegmentRecordCloses;
}

// The path left when the marked points go; null when every record went.
Ref<platform::BezierPath> pathWithoutMarkedPoints(std::vector<SegmentRecord> records) {
    while (!records.empty() && (records.front().flags & kStartRemoved)) {
        records.erase(records.begin());
        if (!records.empty())
            records.front().flags |= kSegmentRecordStartsSubpath;
    }
    while (!records.empty() && (records.back().flags & kEndRemoved))
        records.pop_back();
    if (records.empty())
        return nullptr;
    for (std::size_t i = 0; i < records.size(); ++i) {
        SegmentRecord& c = records[i];
        if (!(c.flags & kEndRemoved)) {
            dropHandles(c);
            continue;
        }
        std::size_t r = i + 1;
        while (r + 1 < records.size() && (records[r].flags & kEndRemoved))
            ++r;
        if (r >= records.size()) {
            c.flags &= ~kEndRemoved;
            dropHandles(c);
            continue;
        }
        mergeInto(c, records[r]);
        records.erase(records.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                      records.begin() + static_cast<std::ptrdiff_t>(r) + 1);
    }
    for (SegmentRecord& record : records)
        record.flags &= ~kRemovalMarks;
    Ref<platform::BezierPath> path = platform::BezierPath::path();
    appendSegmentRecordsToPath(*path, records);
    return path;
}

} // namespace

bool DeleteCommands::anyGraphicsCanDelete(const VLDDocumentView& view) {
    return std::any_of(view.selectedGraphics().begin(), view.selectedGraphics().end(),
                       [](const Ref<VLDGraphic>& graphic) { return !deleteLocked(*graphic); });
}

void DeleteCommands::deleteSelection() {
    // While a text is edited in place the command is the editor's.
    if (VLDEditTextView* editor = view.activeEditTextView()) {
        editor->deleteForward();
        return;
    }
    const CanvasToolState* tools = canvasToolState();
    if (tools && tools->toolPalletTool() == kActionToolNodeEdit)
        deleteSelectedNodes();
    else
        deleteSelectedGraphics();
}

void DeleteCommands::deleteSelectedGraphics() {
    if (view.document() == nullptr)
        return;
    if (!anyGraphicsCanDelete(view)) {
        platform::Sound::beep();
        flushDeferredPanelSync();
        return;
    }
    // Layer switches and removals change the live selection.
    const Graphics graphics = view.orderedSelectedGraphics();
    if (graphics.empty()) {
        flushDeferredPanelSync();
        return;
    }
    view.registerViewUndo([](VLDDocumentView& view) { DeleteCommands(view).syncColorSpaceWithUndo(); });
    view.registerViewUndo([](VLDDocumentView& view) { DeleteCommands(view).syncGDetailsDrawerWithUndo(); });
    CanvasWindow* window = view.canvasWindow();
    if (window)
        window->pushWithUndoHoldOffSync(kHoldOffBoth);
    // Undone, each graphic comes back on its own: its tag is checked against a count of the drawing's
    // made once for the undo, not against the whole drawing.
    const VLDDocument::HeldTagCensus census = graphics.size() > VLDDocument::kCheckedWithoutCensus
                                                  ? std::make_shared<std::optional<VLDDocument::TagCensus>>()
                                                  : nullptr;
    if (census)
        view.document()->registerTagCensusForUndo(census);
    // Deleting a large selection is long work: the windows are painted meanwhile.
    const platform::WorkProgress work(localizedAppString("Deleting the graphics…"));
    LayerSwitches switches;
    Graphics leaving;
    leaving.reserve(graphics.size());
    for (std::size_t done = 0; done < graphics.size(); ++done) {
        work.advance(done, graphics.size());
        const Ref<VLDGraphic>& graphic = graphics[graphics.size() - 1 - done];
        if (deleteLocked(*graphic))
            continue;
        view.switchToLayerOfGraphic(*graphic, &switches);
        leaving.push_back(graphic);
    }
    // Together, each layer's list rewritten once: a selection spread through a layer would otherwise move
    // the graphics above each graphic leaving, and its undo again for each coming back.
    removeGraphicsWithConnections(*view.document(), leaving);
    view.restoreLayerStates(switches);
    if (census)
        view.document()->registerTagCensusForUndo(census);
    if (window)
        window->popWithUndoHoldOffSync();
    syncGDetailsDrawerWithUndo();
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.postNotificationName(kColorSpaceChangeNotification, view.document());
    center.postNotificationName(kGraphicDidChangeNotification, &view);
    view.setUndoActionName("Delete");
    flushDeferredPanelSync();
}

void DeleteCommands::removeGraphics(const Graphics& graphics) {
    if (view.document() == nullptr)
        return;
    for (const Ref<VLDGraphic>& graphic : graphics)
        view.document()->removeGraphic(graphic);
}

void DeleteCommands::syncColorSpaceWithUndo() {
    CanvasWindow* window = view.canvasWindow();
    if (view.document() == nullptr || window == nullptr || window->layersDrawer() == nullptr)
        return;
    view.registerViewUndo([](VLDDocumentView& view) { DeleteCommands(view).syncColorSpaceWithUndo(); });
    platform::NotificationCenter::defaultCenter().postNotificationName(kColorSpaceChangeNotification,
                                                                       view.document());
}

void DeleteCommands::syncGDetailsDrawerWithUndo() {
    view.registerViewUndo([](VLDDocumentView& view) { DeleteCommands(view).syncGDetailsDrawerWithUndo(); });
    view.updateGDetailsDrawer();
}

void DeleteCommands::deleteSelectedNodes() {
    if (view.document() == nullptr || view.selectedNodes().empty() || view.selectedGraphics().empty())
        return;
    const std::vector<VLDNode> deleted = view.selectedNodes();
    // Each node's path found among the selected graphics in one walk, and each path's nodes gathered, as a
    // search each would grow with the nodes times the selection.
    std::vector<std::uint64_t> tags;
    tags.reserve(deleted.size());
    for (const VLDNode& node : deleted)
        tags.push_back(node.graphicTagNode);
    const std::vector<VLDGraphic*> owners = VLDDocument::graphicsWithTags(tags, view.selectedGraphics());
    std::vector<VLDBezier*> paths;
    std::unordered_set<const VLDBezier*> listed;
    std::unordered_map<std::uint32_t, std::vector<std::int64_t>> knobsByTag;
    for (std::size_t i = 0; i < deleted.size(); ++i) {
        knobsByTag[deleted[i].graphicTagNode].push_back(deleted[i].knobNode);
        auto* path = dynamic_cast<VLDBezier*>(owners[i]);
        if (path && path->acceptsDropVertex(deleted[i].knobNode) && listed.insert(path).second)
            paths.push_back(path);
    }
    if (paths.empty()) {
        platform::Sound::beep();
        return;
    }
    view.document()->updateChangeCount(platform::DocumentChange::done);
    view.deselectAllNodes();
    for (VLDBezier* path : paths) {
        const Ref<platform::BezierPath> old = path->bezPath();
        if (!old)
            continue;
        std::vector<SegmentRecord> records(static_cast<std::size_t>(old->elementCount()) + kRecordRoom);
        const int count = segmentRecordsFromBezierPath(records, old.get());
        records.resize(static_cast<std::size_t>(std::max(count, 0)));
        for (const std::int64_t knob : knobsByTag[path->graphicTag()])
            markKnob(records, records.size(), knob, old->elementCount());
        if (Ref<platform::BezierPath> changed = pathWithoutMarkedPoints(std::move(records)))
            view.document()->swapWithUndoVLDBezier(*path, changed, old);
    }
}
