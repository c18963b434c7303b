/*
 * Carries glued connectors and text links across grouping and ungrouping: it picks what a group
 * may take in, notes the connections, and glues them again on undo and redo. Connections are noted
 * either as connector dictionaries or as marks, which pair a connector's tag string with that of
 * the graphic it is glued to. The notes are read at the moment of the call, so when it is made
 * relative to the change decides what is later restored. Undo steps own copies of the notes and
 * hold no graphics; a step finds its graphics anew by tag or through the selection when it runs.
 */
#include "canvas/commands/GroupConnections.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/view/ViewGraphicMarks.h"

#include "annotations/VLDConnector.h"
#include "annotations/VLDReportDimension.h"
#include "document/VLDDocument.h"
#include "model/ConnectorDictionariesByTag.h"
#include "model/GraphicMoving.h"
#include "model/VLDGroup.h"
#include "model/VLDTextLinkTarget.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

using platform::PlistValue;
using platform::Ref;

namespace {

using Graphics = VLDDocumentView::Graphics;
using Marks = std::vector<VLDConnectedMark>;

// Compares by identity, walking the list once per call. Null is never held, so the end of a link
// path that leads to no graphic counts as not listed.
bool listHolds(const Graphics& graphics, const VLDGraphic* graphic) {
    return graphic && std::any_of(graphics.begin(), graphics.end(),
                                  [graphic](const Ref<VLDGraphic>& each) { return each.get() == graphic; });
}

// A text area, or a group answering for one, that takes links now and has some.
bool linksText(const VLDGraphic& graphic) {
    return graphic.acceptsTextLink() && graphic.allowTextLink() && graphic.textLinkTargetInterface() &&
           !graphic.textLinkTargetInterface()->linkedTextConnectors().empty();
}

// A graphic with no link interface yields an empty list, so callers can loop over the result
// without testing for one.
std::vector<Ref<VLDGraphic>> linkedTextConnectorsOf(const VLDGraphic& graphic) {
    const VLDTextLinkTarget* target = graphic.textLinkTargetInterface();
    return target ? target->linkedTextConnectors() : std::vector<Ref<VLDGraphic>>{};
}

// Both texts a link path joins, by the graphics its ends hold now.
bool linkEndsListed(const VLDGraphic& path, const Graphics& graphics) {
    // A graphic that doesn't offer link ends counts as not listed, and both spots, 0 and 1, must
    // hold a listed graphic.
    const auto* ends = dynamic_cast<const GraphicTextLinkEnds*>(&path);
    return ends && listHolds(graphics, ends->targetGraphicOForSpot(0)) &&
           listHolds(graphics, ends->targetGraphicOForSpot(1));
}

// Graphics that are not a VLDConnector are passed over silently, so callers may hand in whatever a
// link list contains.
void setAllowToDangleWithUndo(VLDGraphic& graphic, bool allow) {
    if (auto* connector = dynamic_cast<VLDConnector*>(&graphic))
        connector->setAllowToDangleWithNumber(allow);
}

// The graphics of a list, and the tags they and their members carry, for asking about many graphics
// without walking the list for each. Each table is flat, made when first asked: a group of many shapes
// holding texts meets its members' texts, none of them connectors, and asks nothing.
class ListedGraphics {
public:
    // Keeps a reference, not a copy: the list must outlive this object. It must also stay
    // unchanged, because each table is built once at the first question and later additions would
    // go unseen.
    explicit ListedGraphics(const Graphics& graphics) : graphics(graphics) {}
    // True for the list's own entries only. A graphic inside a listed group is not held, though
    // answersTag finds its tag.
    bool holds(const VLDGraphic* graphic) const {
        if (!graphic)
            return false;
        if (!held) {
            held.emplace(graphics.size());
            held->markAll(graphics);
        }
        return held->marked(graphic);
    }
    // Some listed graphic, or a member of one, carries tag.
    bool answersTag(std::uint64_t tag) const {
        if (!tags) {
            tags.emplace();
            tags->reserve(graphics.size());
            for (const Ref<VLDGraphic>& listed : graphics)
                addTags(*listed);
            // binary_search needs the order. Duplicate tags do no harm here, since only presence
            // is asked.
            std::sort(tags->begin(), tags->end());
        }
        return std::binary_search(tags->begin(), tags->end(), tag);
    }

private:
    void addTags(const VLDGraphic& graphic) const {
        tags->push_back(graphic.graphicTag());
        // Goes down through nested groups, the group's own tag having been added first. A
        // connector glued to the group itself and one glued to a shape deep inside it are thus
        // both answered.
        if (const VLDGroup* group = graphic.asGroup())
            for (const Ref<VLDGraphic>& member : group->groupArray())
                addTags(*member);
    }

    const Graphics& graphics;
    mutable std::optional<ViewGraphicMarks> held;
    mutable std::optional<std::vector<std::uint64_t>> tags;
};

// Says whether a connector may go into the group. With listed tags 7 and 9, a connector from 7 to
// 9 stays, one from 7 to 12 goes, and one from 7 to a free end goes too. If 12 belongs to a member
// of a listed group, the second one stays as well.
bool connectorKeptByGroup(const VLDGraphic& connector, const ListedGraphics& graphics) {
    if (connector.isTextLinkPath() || dynamic_cast<const VLDReportDimension*>(&connector))
        return true;
    // With no connection target there are no ends that could be left dangling, so the connector is
    // kept.
    const GraphicConnectionTarget* ends = connector.connectionTarget();
    if (!ends)
        return true;
    const VLDTargetInfo start = ends->targetInfoForSpot(0);
    const VLDTargetInfo end = ends->targetInfoForSpot(1);
    const bool startFree = start.index == kNoConnectionIndex;
    const bool endFree = end.index == kNoConnectionIndex;
    if (startFree && endFree)
        return true;
    if (startFree || endFree)
        return false;
    return graphics.answersTag(start.graphicTag) && graphics.answersTag(end.graphicTag);
}

// Takes the ends' property list as it is now, so the mark must be made while the connector is
// still glued as it should later be restored. A connector without a connection target gets an
// empty value.
VLDConnectedMark markFor(VLDGraphic& connector, VLDGraphic& glued) {
    const GraphicConnectionTarget* ends = connector.connectionTarget();
    return {connector.graphicTagStringRequired(), glued.graphicTagStringRequired(),
            ends ? ends->propertyListRepresentation() : PlistValue()};
}

// Tag strings resolved during one run of a restore, through an index of the drawing's tags while it runs.
class TagResolver {
public:
    // The lookup batch lives as long as the resolver, so make one per restore and let it go with
    // the scope. Without a document no batch is made and each lookup yields null.
    explicit TagResolver(const VLDDocument* document) : document(document) {
        if (document)
            batch.emplace(document->tagLookups());
    }
    VLDGraphic* graphic(const std::string& tagString) {
        // Recorded even when nothing is found, and also for lookups that clear nothing. A tag
        // first met here as a connector will therefore not have its registry emptied by a later
        // clearedGraphic.
        met.insert(tagString);
        return document ? document->graphicWithTagString(tagString) : nullptr;
    }
    // The graphic of tagString, its registry emptied the first time the tag is met.
    VLDGraphic* clearedGraphic(const std::string& tagString) {
        // Must be read before the lookup below, which enters the tag in met; afterwards no tag
        // would look new and no registry would be emptied.
        const bool first = !met.contains(tagString);
        VLDGraphic* found = graphic(tagString);
        if (first && found)
            found->clearConnectionRegistry();
        return found;
    }

private:
    const VLDDocument* document;
    std::optional<VLDDocument::TagLookupBatch> batch;
    std::unordered_set<std::string> met;
};

} // namespace

// ---- Preparing a group build

Graphics GroupConnections::arrangeTextLinkConnectors() {
    const Graphics ordered = view.orderedSelectedGraphics();
    const bool involved = std::any_of(ordered.begin(), ordered.end(), [](const Ref<VLDGraphic>& graphic) {
        return graphic->isTextLinkPath() || linksText(*graphic);
    });
    if (!involved)
        return ordered;
    Graphics arranged;
    // Drops link paths with an end outside the selection. Everything else keeps its
    // bottom-most-first order.
    for (const Ref<VLDGraphic>& graphic : ordered)
        if (!graphic->isTextLinkPath() || linkEndsListed(*graphic, ordered))
            arranged.push_back(graphic);
    // The loop walks this copy because it appends to arranged, and growing a vector while
    // iterating over it would invalidate the iterators.
    const Graphics kept = arranged;
    for (const Ref<VLDGraphic>& graphic : kept) {
        if (!linksText(*graphic))
            continue;
        for (const Ref<VLDGraphic>& path : linkedTextConnectorsOf(*graphic)) {
            // A link is met from both of its texts. With texts A and B and an unselected link L
            // between them, A's turn appends L and B's turn finds it already listed, so it is
            // added once.
            if (listHolds(arranged, path.get()) || !linkEndsListed(*path, arranged))
                continue;
            setAllowToDangleWithUndo(*path, true);
            arranged.push_back(path);
        }
    }
    return arranged;
}

// Each connector is judged against the incoming list, not the one being built, so the outcome
// doesn't depend on the order of the graphics. Without a VLDConnector in it, the list comes back
// as it was.
Graphics GroupConnections::cleanDanglingConnectors(const VLDDocumentView&, const Graphics& graphics) {
    const bool anyConnector =
        std::any_of(graphics.begin(), graphics.end(), [](const Ref<VLDGraphic>& graphic) {
            return graphic->isConnector() && dynamic_cast<const VLDConnector*>(graphic.get());
        });
    if (!anyConnector)
        return graphics;
    const ListedGraphics listed(graphics);
    Graphics kept;
    for (const Ref<VLDGraphic>& graphic : graphics)
        if (!graphic->isConnector() || connectorKeptByGroup(*graphic, listed))
            kept.push_back(graphic);
    return kept;
}

std::vector<PlistValue> GroupConnections::prepConnectionsForGroupBuild(const VLDDocumentView&,
                                                                       const Graphics& graphics) {
    // Gathers from connectors only, unlike prepConnectionsAfterGroupBuild, which asks each graphic
    // for its dictionaries.
    std::vector<PlistValue> dictionaries;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        if (!graphic->isConnector())
            continue;
        const std::vector<PlistValue> own = graphic->connectorDictionaries();
        dictionaries.insert(dictionaries.end(), own.begin(), own.end());
    }
    return dictionaries;
}

Marks GroupConnections::prepConnectionsToForGroupBuild(const VLDDocumentView&, const Graphics& graphics) {
    const ListedGraphics listed(graphics);
    Marks marks;
    for (const Ref<VLDGraphic>& element : graphics) {
        // Starts afresh for each element, so duplicates are dropped per element and not overall.
        // An outside connector C between listed A and B yields two marks, C with A and C with B;
        // one with both ends on A yields a single mark.
        std::vector<Ref<VLDGraphic>> seen;
        for (const Ref<VLDGraphic>& connected : element->connectedGraphics()) {
            // A connector glued to an element by both ends is marked once for it.
            if (!connected->isConnector() || listed.holds(connected.get()) ||
                listHolds(seen, connected.get()))
                continue;
            seen.push_back(connected);
            marks.push_back(markFor(*connected, *element));
        }
    }
    return marks;
}

// The result is what flipOffAllowToDangle needs to take the permission back. A path met from two
// elements appears twice in it, which only sets the same flag again.
Graphics GroupConnections::flipOnAllowToDangle(const Graphics& graphics) {
    Graphics released;
    for (const Ref<VLDGraphic>& element : graphics) {
        if (!element->acceptsTextLink() || !element->allowTextLink())
            continue;
        for (const Ref<VLDGraphic>& connected : element->connectedGraphics()) {
            // Links that are themselves in the list travel with their texts and need no leave to
            // dangle.
            if (!connected->isTextLinkPath() || listHolds(graphics, connected.get()))
                continue;
            setAllowToDangleWithUndo(*connected, true);
            released.push_back(connected);
        }
    }
    return released;
}

void GroupConnections::flipOffAllowToDangle(const Graphics& graphics) {
    for (const Ref<VLDGraphic>& graphic : graphics)
        setAllowToDangleWithUndo(*graphic, false);
}

std::vector<PlistValue> GroupConnections::prepConnectionsAfterGroupBuild(const VLDDocumentView&,
                                                                         const Graphics& graphics) {
    std::vector<PlistValue> dictionaries;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        const std::vector<PlistValue> own = graphic->connectorDictionaries();
        dictionaries.insert(dictionaries.end(), own.begin(), own.end());
    }
    return dictionaries;
}

Marks GroupConnections::prepConnectionsForUngroup(const VLDDocumentView&, const VLDGroup& group) {
    Marks marks;
    // The marks all carry the group's own tag string, so on undo they resolve to the group and not
    // to its members.
    for (const Ref<VLDGraphic>& connector : group.connectedConnectors())
        marks.push_back(markFor(*connector, const_cast<VLDGroup&>(group)));
    return marks;
}

// ---- The undo pairs

void GroupConnections::recordConnectionsBeforeGroupBuild(const std::vector<PlistValue>& dictionaries) {
    // The dictionaries are captured by value, since the step may run long after the caller's
    // vector is gone. The view comes from the undo call, and a fresh GroupConnections is made on
    // it.
    view.registerViewUndo([dictionaries](VLDDocumentView& view) {
        GroupConnections(view).restoreConnectionsAfterGroupUndo(dictionaries);
    });
}

// Works on the selection as it stands when the step runs, so the selection must already be the
// graphics whose connections are to be restored.
void GroupConnections::restoreConnectionsAfterGroupUndo(const std::vector<PlistValue>& dictionaries) {
    const Graphics ordered = view.orderedSelectedGraphics();
    const bool textLinks = std::any_of(ordered.begin(), ordered.end(), [](const Ref<VLDGraphic>& graphic) {
        return graphic->acceptsTextLink() && graphic->allowTextLink();
    });
    const ConnectorDictionariesByTag named(dictionaries);
    // Unselected link paths on visible layers are restored here and selected ones by the loop
    // below, so no path is restored twice.
    if (textLinks && view.document() != nullptr) {
        // Links left outside the group lead to the restored texts as well.
        for (const Ref<VLDGraphic>& graphic :
             view.document()->layerGraphics().graphicsForVisibleLayersIncludeGuides(false))
            if (graphic->isTextLinkPath() && !listHolds(view.selectedGraphics(), graphic.get()))
                graphic->restoreConnectionsWithConnectorDicts(named.forGraphic(*graphic));
    }
    for (const Ref<VLDGraphic>& graphic : view.selectedGraphics())
        graphic->restoreConnectionsWithConnectorDicts(named.forGraphic(*graphic));
    recordConnectionsBeforeGroupBuild(dictionaries);
}

void GroupConnections::recordConnectionsToBeforeGroupBuild(const Marks& marks) {
    view.registerViewUndo(
        [marks](VLDDocumentView& view) { GroupConnections(view).restoreConnectionsToAfterGroupUndo(marks); });
}

void GroupConnections::restoreConnectionsToAfterGroupUndo(const Marks& marks) {
    TagResolver tags(view.document());
    for (const VLDConnectedMark& mark : marks) {
        VLDGraphic* found = tags.graphic(mark.connectorTagString);
        // A mark whose tag no longer leads to a VLDConnector is skipped and the rest still run.
        // The full set of marks is registered again regardless.
        if (auto* connector = dynamic_cast<VLDConnector*>(found))
            connector->restoreConnectionsToGraphicWithTag(mark.graphicTagString, mark.connectionTarget, true);
    }
    recordConnectionsToBeforeGroupBuild(marks);
}

void GroupConnections::recordConnectionsToBeforeUnGroup(const Marks& marks) {
    view.registerViewUndo([marks](VLDDocumentView& view) {
        GroupConnections(view).restoreConnectionsToAfterUngroupUndo(marks);
    });
}

void GroupConnections::restoreConnectionsToAfterUngroupUndo(const Marks& marks) {
    TagResolver tags(view.document());
    // The group's registry is emptied at its first mark only. With marks for C1 and C2 on the same
    // group, clearing again at C2 would lose what was just restored for C1.
    for (const VLDConnectedMark& mark : marks)
        if (auto* group = dynamic_cast<VLDGroup*>(tags.clearedGraphic(mark.graphicTagString)))
            group->restoreRegisteredConnectionsAfterUngroupUndoConnector(mark.connectorTagString,
                                                                         mark.connectionTarget);
    recordConnectionsToBeforeUnGroup(marks);
}

// Restores nothing itself; it only registers the restore for the opposite direction. Undoing an
// ungroup passes through here, and the redo that follows does the work in
// restoreConnectionsToAfterUngroup.
void GroupConnections::restoreConnectionsToAfterUngroupUndoRedo(const Marks& marks) {
    view.registerViewUndo(
        [marks](VLDDocumentView& view) { GroupConnections(view).restoreConnectionsToAfterUngroup(marks); });
}

void GroupConnections::restoreConnectionsToAfterUngroup(const Marks& marks) {
    TagResolver tags(view.document());
    for (const VLDConnectedMark& mark : marks) {
        // The glued graphic is looked up with clearing, the connector without, so the connector
        // keeps its own registry. The clearing happens even if the connector turns out to be
        // missing and the mark is skipped.
        VLDGraphic* graphic = tags.clearedGraphic(mark.graphicTagString);
        auto* connector = dynamic_cast<VLDConnector*>(tags.graphic(mark.connectorTagString));
        if (!graphic || !connector)
            continue;
        // Puts back the graphic's side of the connection, emptied above, before the connector's
        // ends are restored from the mark.
        graphic->reRegisterConnectionToGraphic(*connector);
        connector->restoreConnectionsToGraphic(*graphic, mark.connectionTarget, false);
    }
    view.registerViewUndo([marks](VLDDocumentView& view) {
        GroupConnections(view).restoreConnectionsToAfterUngroupUndoRedo(marks);
    });
}

void GroupConnections::recordConnectionsToAfterUnGroup(const Graphics& members) {
    Marks marks;
    for (const Ref<VLDGraphic>& member : members) {
        // Members with nothing connected are passed over before their marks are asked for. If no
        // member adds a mark, no undo step is registered.
        if (member->connectedGraphics().empty())
            continue;
        const Marks own = member->connectedMarks();
        marks.insert(marks.end(), own.begin(), own.end());
    }
    if (!marks.empty())
        view.registerViewUndo([marks](VLDDocumentView& view) {
            GroupConnections(view).restoreConnectionsToAfterUngroupUndoRedo(marks);
        });
}
