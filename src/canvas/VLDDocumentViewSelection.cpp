#include "canvas/VLDDocumentView.h"

#include "canvas/CanvasAppHooks.h"
#include "canvas/view/ViewGraphicMarks.h"
#include "document/VLDDocument.h"
#include "document/VLDDocumentLayerGraphics.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"

#include "platform/AddressMap.h"
#include "platform/AttributedString.h"
#include "platform/NotificationCenter.h"
#include "platform/PrefetchAhead.h"
#include "platform/UndoManager.h"
#include "platform/VectorRoom.h"
#include "platform/WorkProgress.h"

#include <algorithm>
#include <iterator>
#include <optional>

using platform::Ref;

namespace {

// The class whose empty areas leave the drawing when they lose the selection; its subclasses stay.
constexpr std::string_view kPlainTextAreaClassName = "VLDTextArea";

// A graphic is listed once (selecting it again is refused). Searched from the end, where a deletion that
// goes from the top of the drawing down finds it at once: from the front, deleting a large selection
// scanned the whole list for each graphic.
void removeGraphicFrom(std::vector<Ref<VLDGraphic>>& list, const VLDGraphic* graphic) {
    const auto found = std::find_if(list.rbegin(), list.rend(), [graphic](const Ref<VLDGraphic>& listed) {
        return listed.get() == graphic;
    });
    if (found != list.rend())
        list.erase(std::next(found).base());
}

// The font the font panel shows for graphic: its selection's, when it has a text target; null for none.
Ref<const platform::Font> fontShownFor(const VLDGraphic& graphic) {
    return graphic.hasTextTarget() ? graphic.selectionFont() : nullptr;
}

// Whether a and b list the same graphics in the same order.
bool sameGraphics(const std::vector<Ref<VLDGraphic>>& a, const std::vector<Ref<VLDGraphic>>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

// Every reference of list let go, and alongside's at the same places (the same graphics) in the same pass,
// each graphic loaded a few ahead: the graphics of a large selection lie anywhere in memory, and a pass
// for each list would wait on them again.
void releaseWhole(std::vector<Ref<VLDGraphic>>& list, std::vector<Ref<VLDGraphic>>* alongside) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Letting go of a reference reads the count on the graphic's first line alone.
        platform::prefetchAhead(list, i, platform::kCacheLineBytes);
        list[i].reset();
        if (alongside)
            (*alongside)[i].reset();
    }
    list.clear();
    if (alongside)
        alongside->clear();
}

// Up to this many graphics leave a selection one by one, each searched for from the end, where those
// selected last stand: undo putting back a step over many layers takes one graphic out of a large
// selection at each layer, and a look-up of every graphic of the selection at each grew with its square.
constexpr std::size_t kFewLeaving = 8;

// batch's graphics taken out of list, found by their marks (made for more than a few); all of them when
// whole (list is the batch itself).
void takeOutOf(std::vector<Ref<VLDGraphic>>& list, bool whole, const std::vector<Ref<VLDGraphic>>& batch,
               const ViewGraphicMarks* marks) {
    if (whole)
        releaseWhole(list, nullptr);
    else if (!marks || batch.size() <= kFewLeaving)
        for (const Ref<VLDGraphic>& graphic : batch)
            removeGraphicFrom(list, graphic.get());
    else
        marks->eraseMarkedFrom(list);
}

// takeOutOf for both selection lists; two emptied whole list the batch's graphics in the same order.
void takeOutOfBoth(std::vector<Ref<VLDGraphic>>& first, bool firstWhole, std::vector<Ref<VLDGraphic>>& second,
                   bool secondWhole, const std::vector<Ref<VLDGraphic>>& batch,
                   const ViewGraphicMarks* marks) {
    if (firstWhole && secondWhole) {
        releaseWhole(first, &second);
        return;
    }
    takeOutOf(first, firstWhole, batch, marks);
    takeOutOf(second, secondWhole, batch, marks);
}

// Both selection lists, listing a batch graphic for graphic, let go of it as a pass over the batch goes:
// the first list's reference is handed on, the second's dropped, while the graphic is in the cache. Should
// the pass not take every graphic, the lists are made whole again from the batch at its end.
class SelectionTakeOver {
public:
    SelectionTakeOver(std::vector<Ref<VLDGraphic>>& first, std::vector<Ref<VLDGraphic>>& second, bool on)
        : first(first), second(second), on(on) {}

    // The reference the batch's graphic at index leaves with.
    Ref<VLDGraphic> take(std::size_t index, VLDGraphic* graphic) {
        if (!on || index >= first.size() || first[index].get() != graphic)
            return Ref<VLDGraphic>::retaining(graphic);
        ++taken;
        second[index].reset();
        return std::move(first[index]);
    }

    // True when both lists were emptied; else they list batch again as they did.
    bool finish(const std::vector<Ref<VLDGraphic>>& batch) {
        if (!on)
            return false;
        if (taken != first.size()) {
            for (std::size_t i = 0; i < first.size(); ++i)
                if (!first[i]) {
                    first[i] = batch[i];
                    second[i] = batch[i];
                }
            return false;
        }
        first.clear();
        second.clear();
        return true;
    }

private:
    std::vector<Ref<VLDGraphic>>& first;
    std::vector<Ref<VLDGraphic>>& second;
    bool on;
    std::size_t taken = 0;
};

bool hasNoText(const VLDGraphic& graphic) {
    const Ref<const platform::AttributedString> text = graphic.vldContents();
    return !text || text->length() == 0;
}

} // namespace

bool VLDDocumentView::documentEdited() const {
    return document_ && document_->isDocumentEdited();
}

void VLDDocumentView::registerViewUndo(std::function<void(VLDDocumentView&)> step) {
    if (document_ == nullptr)
        return;
    document_->undoManager()->registerUndo(this, [this, step = std::move(step)] { step(*this); });
}

void VLDDocumentView::setUndoActionName(std::string_view name) {
    if (document_)
        document_->undoManager()->setActionName(localizedAppString(name));
}

void VLDDocumentView::postSelectionDidChange() {
    platform::NotificationCenter::defaultCenter().postNotificationName(
        kGraphicViewSelectionDidChangeNotification, this);
}

void VLDDocumentView::selectGraphic(const Ref<VLDGraphic>& graphic) {
    if (graphic->selected())
        return;
    if (documentEdited())
        registerViewUndo([graphic](VLDDocumentView& view) { view.deselectGraphic(graphic); });
    invalidateGraphic(*graphic);
    selected.push_back(graphic);
    graphic->setSelected(true);
    addToOrderedSelectedGraphic(graphic);
    if (CanvasRuler* markers = ruler(); markers && selected.size() == 1)
        markers->loadMarkersForGraphic(*graphic);
    updateFontPanelWithGraphics(selected);
    // Redrawn again: it now draws as selected.
    invalidateGraphic(*graphic);
    if (!window_ || !window_->anyHoldOffSync())
        postSelectionDidChange();
}

void VLDDocumentView::selectGraphicAction(const Ref<VLDGraphic>& graphic) {
    selectGraphic(graphic);
    if (documentEdited())
        setUndoActionName("Select");
}

void VLDDocumentView::deselectOne(const Ref<VLDGraphic>& graphic, bool withNodes) {
    // Only a real change gets an inverse: undo must not select what never was selected.
    if (graphic->selected() && documentEdited())
        registerViewUndo([graphic](VLDDocumentView& view) { view.selectGraphic(graphic); });
    if (CanvasRuler* markers = ruler())
        markers->clearMarkersForGraphic(*graphic);
    invalidateGraphic(*graphic);
    if (withNodes && selected.size() > 1 && selected.front() == graphic)
        setNeedsDisplayInRect(graphic->centerMarkBounds());
    removeGraphicFrom(selected, graphic.get());
    removeGraphicFrom(orderedSelected, graphic.get());
    if (withNodes && !nodes.empty())
        deselectnodesForGraphicTag(graphic->graphicTag());
    graphic->setSelected(false);
    updateFontPanelWithGraphics(selected);
    invalidateGraphic(*graphic);
}

void VLDDocumentView::deselectGraphic(const Ref<VLDGraphic>& graphic) {
    // The partner: the text inside the graphic, or the graphic a text area lies in.
    Ref<VLDGraphic> partner = Ref<VLDGraphic>::retaining(graphic->textContained());
    if (!partner && graphic->isTextArea())
        partner = Ref<VLDGraphic>::retaining(graphic->containingGraphic());
    const Ref<VLDGraphic> keptAlive = graphic;
    deselectOne(keptAlive, true);
    if (partner && partner->selected())
        deselectOne(partner, false);
    postSelectionDidChange();
}

void VLDDocumentView::graphicWillLeaveDocument(VLDGraphic& graphic) {
    // A text leaving while it is edited (its creation undone) ends its edit first.
    if (&graphic == editing) {
        graphic.endEditingInView(*this);
        editing = nullptr;
    }
    // Deselected with an inverse, so redoing a creation brings the graphic back selected.
    if (graphic.selected())
        deselectGraphic(Ref<VLDGraphic>::retaining(&graphic));
}

struct VLDDocumentView::DeselectionPass {
    // The selection's first of several, whose centre mark is redrawn as it goes.
    Ref<VLDGraphic> first;
    bool edited = false;
    // The inverse's graphics are noted in the pass (nothing else is registered on the way).
    bool noting = false;
    bool begun = false;
    platform::Rect area;
    std::vector<bool> noted;
    std::size_t notedCount = 0;
    // Both selection lists were let go of in the pass itself (they listed the batch, graphic for graphic).
    bool listsLetGo = false;
    // The tags whose nodes go with the batch, let go of together at its end.
    std::vector<std::uint32_t> nodeTags;
};

VLDDocumentView::DeselectionPass VLDDocumentView::startedDeselection(std::size_t count) const {
    DeselectionPass pass;
    pass.first = selected.size() >= 2 ? selected.front() : nullptr;
    pass.edited = documentEdited();
    pass.noting = pass.edited && nodes.empty();
    if (pass.noting)
        pass.noted.reserve(count);
    return pass;
}

void VLDDocumentView::graphicsWillLeaveDocument(const Graphics& graphics) {
    // With nothing selected and no text edited no graphic leaving has anything to let go of here: a large
    // batch is not gone over only to find that, which waited on memory for each of its graphics.
    if (selected.empty() && orderedSelected.empty() && editing == nullptr)
        return;
    Graphics leaving;
    // Only the graphics that are still selected after they are listed, or are listed as a partner, are
    // marked: one deselected here is listed once by its flag, and a large batch deselected whole, as undo
    // and redo leave one, then needs no table of its graphics. Sized for the batch once a mark is made.
    ViewGraphicMarks listed(0);
    DeselectionPass pass = startedDeselection(graphics.size());
    // Each graphic found selected is deselected at once, while it is still in the cache: a pass of its own
    // after this one would wait on memory again for each graphic of a large batch. Not while a text is
    // edited (its edit ends first) or nodes are selected, and not from a group on, whose members'
    // selection would change under this search; the rest are deselected after it, as before.
    bool inPass = editing == nullptr && nodes.empty();
    // When both selection lists are the batch itself (the whole selection leaving, as undo and redo of a
    // large step have it), each graphic's references in them are taken over or let go of in the pass,
    // while it is in the cache: letting go of the lists afterwards waited on memory again for each.
    SelectionTakeOver takeOver(selected, orderedSelected,
                               inPass && sameGraphics(graphics, selected) &&
                                   sameGraphics(graphics, orderedSelectedGraphics()));
    std::size_t deselected = 0;
    const auto let = [&](VLDGraphic* graphic, bool asPartner, std::size_t at) {
        if (!graphic || !graphic->selected())
            return;
        // A partner deselected here must still be found when its own turn comes, to take its partner along.
        const bool stillInPass = inPass && !graphic->asGroup();
        if (asPartner || !stillInPass) {
            if (listed.empty())
                listed.reserve(graphics.size());
            if (!listed.mark(graphic))
                return;
        }
        leaving.push_back(stillInPass && !asPartner ? takeOver.take(at, graphic)
                                                    : Ref<VLDGraphic>::retaining(graphic));
        inPass = stillInPass;
        if (inPass) {
            deselectInPass(leaving.back(), pass);
            ++deselected;
        }
    };
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        platform::prefetchAhead(graphics, i);
        platform::prefetchKeyedAhead(graphics, i, listed);
        const Ref<VLDGraphic>& graphic = graphics[i];
        if (graphic.get() == editing) {
            graphic->endEditingInView(*this);
            editing = nullptr;
        }
        // One deselected already was selected when the search began.
        if (!graphic->selected() && !(deselected != 0 && listed.marked(graphic.get())))
            continue;
        let(graphic.get(), false, i);
        // The partner goes too, as deselectGraphic takes it along.
        VLDGraphic* partner = graphic->textContained();
        if (!partner && graphic->isTextArea())
            partner = graphic->containingGraphic();
        let(partner, true, i);
    }
    // Every graphic of the batch taken over: the lists hold nothing more. Else they are made whole again
    // and emptied of the graphics leaving after the pass, as before.
    pass.listsLetGo = takeOver.finish(graphics);
    // One deselection, with one inverse, however many leave; the marks made here serve it when they name
    // every graphic leaving.
    if (leaving.empty())
        return;
    const ViewGraphicMarks* marks = listed.size() == leaving.size() ? &listed : nullptr;
    if (deselected == 0)
        deselectMarked(std::move(leaving), marks);
    else
        deselectRest(std::move(leaving), marks, pass, deselected);
}

void VLDDocumentView::deselectGraphicAction(const Ref<VLDGraphic>& graphic) {
    if (handleDeselectOfEmptyTextArea(graphic))
        return;
    deselectGraphic(graphic);
    if (documentEdited())
        setUndoActionName("Deselect");
}

void VLDDocumentView::selectGraphics(const Graphics& graphics) {
    // A copy: callers may pass the selection itself. Another list is copied as its graphics are gone over,
    // as a pass of its own would wait on memory again for each graphic of a large batch.
    if (&graphics == &selected || &graphics == &orderedSelected)
        selectListed(Graphics(graphics), nullptr);
    else
        selectListed({}, &graphics);
}

void VLDDocumentView::selectListed(Graphics list, const Graphics* copied) {
    const Graphics& graphics = copied ? *copied : list;
    if (graphics.empty())
        return;
    if (copied)
        list.reserve(copied->size());
    // Grown once: a large selection's lists would otherwise be copied again each time they fill.
    platform::roomFor(selected, graphics.size());
    platform::roomFor(orderedSelected, graphics.size());
    // The font panel's font is looked for among the graphics added as they are gone over: a pass of its
    // own over the whole selection would wait on memory again for each graphic of a large batch. Those
    // selected before come first.
    const std::size_t selectedBefore = selected.size();
    const bool fontLookedFor = !fontsHeldOff() && !fontsWaitForStep();
    Ref<const platform::Font> addedFont;
    platform::Rect area;
    bool added = false;
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        const Ref<VLDGraphic>& graphic = copied ? list.emplace_back((*copied)[i]) : list[i];
        platform::prefetchAhead(graphics, i);
        // Selecting a whole large drawing is long work: the windows are painted meanwhile.
        platform::WorkProgress::reportShare(platform::WorkProgress::shareOf(i, graphics.size()));
        if (!graphic->acceptsSelectAllSelect() || graphic->selected())
            continue;
        area = added ? platform::unionRect(area, graphic->selectedBounds()) : graphic->selectedBounds();
        added = true;
        selected.push_back(graphic);
        graphic->setSelected(true);
        orderedSelected.push_back(graphic);
        if (fontLookedFor && !addedFont)
            addedFont = fontShownFor(*graphic);
    }
    // Sorted when next read, even when nothing was added: graphics undo selected before they were back in
    // the drawing find their places. An undo selecting graphics back one layer at a time would go over the
    // drawing at each.
    orderedSelectedUnsorted = orderedSelected.size() > 1;
    // The list moves into the inverse, and on into its own when it runs (once): a copy would count every
    // graphic again, and let go of each later.
    if (documentEdited())
        registerViewUndo([list = std::move(list)](VLDDocumentView& view) mutable {
            view.deselectListed(std::move(list));
        });
    if (added)
        setNeedsDisplayInRect(area);
    if (!fontLookedFor) {
        updateFontPanelWithGraphics(selected);
    } else if (!fontsHeldOff()) {
        Ref<const platform::Font> font;
        for (std::size_t i = 0; i < selectedBefore && !font; ++i)
            font = fontShownFor(*selected[i]);
        showFontOfGraphics(font ? std::move(font) : std::move(addedFont), selected);
    }
    postSelectionDidChange();
}

void VLDDocumentView::selectGraphicsAction(const Graphics& graphics) {
    selectGraphics(graphics);
    if (documentEdited())
        setUndoActionName("Multiple Select");
}

void VLDDocumentView::deselectGraphics(const Graphics& graphics) {
    if (graphics.empty())
        return;
    // A copy: callers may pass the selection itself.
    deselectListed(Graphics(graphics));
}

void VLDDocumentView::deselectListed(Graphics list) {
    if (!list.empty())
        deselectMarked(std::move(list), nullptr);
}

void VLDDocumentView::deselectInPass(const Ref<VLDGraphic>& graphic, DeselectionPass& pass) {
    if (!pass.begun) {
        pass.area = graphic->selectedBounds();
        pass.begun = true;
    }
    if (pass.noting) {
        const bool wasSelected = graphic->selected();
        pass.noted.push_back(wasSelected);
        pass.notedCount += wasSelected ? 1 : 0;
    }
    pass.area = platform::unionRect(pass.area, graphic->selectedBounds());
    if (graphic == pass.first)
        pass.area = platform::unionRect(pass.area, graphic->centerMarkBounds());
    graphic->setSelected(false);
    if (!nodes.empty())
        pass.nodeTags.push_back(graphic->graphicTag());
    pass.area = platform::unionRect(pass.area, graphic->visibleBounds());
}

void VLDDocumentView::registerReselection(Graphics wereSelected) {
    if (!wereSelected.empty())
        registerViewUndo([wereSelected = std::move(wereSelected)](VLDDocumentView& view) mutable {
            view.selectListed(std::move(wereSelected), nullptr);
        });
}

void VLDDocumentView::deselectMarked(Graphics list, const ViewGraphicMarks* marks) {
    // The inverse selects again those that were selected. Without nodes to let go of nothing else is
    // registered on the way, so they are noted in the pass that deselects them and their inverse
    // registered after it, taking the list's own references when all were selected: a pass of its own,
    // or one letting go of the list, would wait on memory again for each graphic of a large batch.
    DeselectionPass pass = startedDeselection(list.size());
    if (pass.edited && !pass.noting) {
        Graphics wereSelected;
        std::copy_if(list.begin(), list.end(), std::back_inserter(wereSelected),
                     [](const Ref<VLDGraphic>& graphic) { return graphic->selected(); });
        registerReselection(std::move(wereSelected));
    }
    deselectRest(std::move(list), marks, pass, 0);
}

void VLDDocumentView::deselectRest(Graphics list, const ViewGraphicMarks* marks, DeselectionPass& pass,
                                   std::size_t from) {
    // The rulers' markers go by tag, whatever the graphics' selection.
    if (CanvasRuler* markers = ruler())
        markers->clearMarkersForGraphics(list);
    // Taken out of both lists in one pass each, so that clearing a large selection stays linear.
    for (std::size_t i = from; i < list.size(); ++i) {
        platform::prefetchAhead(list, i);
        deselectInPass(list[i], pass);
    }
    finishDeselection(std::move(list), marks, pass);
}

void VLDDocumentView::finishDeselection(Graphics list, const ViewGraphicMarks* marks, DeselectionPass& pass) {
    deselectNodesForGraphicTags(pass.nodeTags);
    // A selection list that is the batch itself, graphic for graphic (the whole selection deselected, as
    // undo and redo of a large step do), is emptied without a look-up of each graphic: the marks of a
    // large batch lie anywhere in their table, and the table is made only when a list needs it.
    const bool allOfSelected = !pass.listsLetGo && sameGraphics(list, selected);
    // Sorted only when it may be the batch.
    const bool allOfOrdered = !pass.listsLetGo && list.size() == orderedSelected.size() &&
                              sameGraphics(list, orderedSelectedGraphics());
    std::optional<ViewGraphicMarks> made;
    if (!pass.listsLetGo && !marks && !(allOfSelected && allOfOrdered) && list.size() > kFewLeaving) {
        made.emplace(list.size());
        made->markAll(list);
        marks = &*made;
    }
    // Before the list may move into the inverse.
    if (!pass.listsLetGo)
        takeOutOfBoth(selected, allOfSelected, orderedSelected, allOfOrdered, list, marks);
    if (pass.noting) {
        Graphics wereSelected;
        if (pass.notedCount == list.size()) {
            wereSelected = std::move(list);
        } else {
            for (std::size_t i = 0; i < pass.noted.size(); ++i)
                if (pass.noted[i])
                    wereSelected.push_back(list[i]);
        }
        registerReselection(std::move(wereSelected));
    }
    setNeedsDisplayInRect(pass.area);
    updateFontPanelWithGraphics(selected);
    postSelectionDidChange();
}

void VLDDocumentView::deselectGraphicsAction(const Graphics& graphics) {
    deselectGraphics(graphics);
    if (documentEdited())
        setUndoActionName("Multiple Deselect");
}

void VLDDocumentView::clearSelection() {
    if (!selected.empty())
        deselectGraphics(Graphics(selected));
}

void VLDDocumentView::clearSelectionAction() {
    if (selected.empty())
        return;
    if (selected.size() == 1 && handleDeselectOfEmptyTextArea(selected.front()))
        return;
    const std::string_view name = selected.size() == 1 ? "Clear selection" : "Clear selections";
    clearSelection();
    if (documentEdited())
        setUndoActionName(name);
}

bool VLDDocumentView::removedOnDeselect(const VLDGraphic& graphic) {
    return graphic.className() == kPlainTextAreaClassName && hasNoText(graphic) &&
           !graphic.preLinkTextConnector() && !graphic.postLinkTextConnector();
}

bool VLDDocumentView::handleDeselectOfEmptyTextArea(const Ref<VLDGraphic>& graphic) {
    if (!removedOnDeselect(*graphic))
        return false;
    const Ref<VLDGraphic> keptAlive = graphic;
    clearSelection();
    if (document_)
        document_->removeGraphic(keptAlive);
    return true;
}

const VLDDocumentView::Graphics& VLDDocumentView::orderedSelectedGraphics() const {
    if (orderedSelectedUnsorted)
        sortOrderedSelected();
    return orderedSelected;
}

void VLDDocumentView::addToOrderedSelectedGraphic(const Ref<VLDGraphic>& graphic) {
    orderedSelected.push_back(graphic);
    orderedSelectedUnsorted = orderedSelected.size() > 1;
}

bool VLDDocumentView::orderedSelectedInDrawingOrder() const {
    // Read in the layers' lists alone, no graphic's own memory: the whole selection sorted again, as undo
    // and redo of a large step leave it, is found in order without a table of the graphics.
    std::size_t next = 0;
    for (const Graphics* list : document_->layerGraphics().listsForSelectionCheckIncludeGuides(true))
        for (std::size_t i = 0; i < list->size() && next < orderedSelected.size(); ++i)
            if ((*list)[i] == orderedSelected[next])
                ++next;
    return next == orderedSelected.size();
}

void VLDDocumentView::sortOrderedSelected() const {
    orderedSelectedUnsorted = false;
    if (orderedSelected.size() < 2 || document_ == nullptr || orderedSelectedInDrawingOrder())
        return;
    // Each graphic's place in the list, so that its reference moves into the sorted list: copying it would
    // count each graphic again, a cache miss apiece in a large selection. The drawing's graphics are read
    // in their layers' own lists for the same reason.
    platform::AddressMap<VLDGraphic, std::size_t> unplaced(orderedSelected.size());
    for (std::size_t i = 0; i < orderedSelected.size(); ++i) {
        platform::prefetchKeyedAhead(orderedSelected, i, unplaced);
        unplaced.insert(orderedSelected[i].get(), i);
    }
    Graphics sorted;
    sorted.reserve(unplaced.size());
    const auto place = [this, &unplaced, &sorted](const VLDGraphic* graphic) {
        if (const std::size_t* at = unplaced.find(graphic)) {
            sorted.push_back(std::move(orderedSelected[*at]));
            unplaced.erase(graphic);
        }
    };
    for (const Graphics* list : document_->layerGraphics().listsForSelectionCheckIncludeGuides(true))
        for (std::size_t i = 0; i < list->size() && !unplaced.empty(); ++i) {
            platform::prefetchKeyedAhead(*list, i, unplaced);
            place((*list)[i].get());
        }
    // Undo may select graphics before it puts them back into the drawing: those wait at the end, and
    // selecting them again once they are back sorts them in.
    for (const Ref<VLDGraphic>& graphic : orderedSelected)
        if (graphic)
            place(graphic.get());
    orderedSelected = std::move(sorted);
}

void VLDDocumentView::endEditing() {
    if (editing == nullptr)
        return;
    const Ref<VLDGraphic> edited = Ref<VLDGraphic>::retaining(editing);
    if (edited->isTextArea()) {
        const Ref<VLDGraphic> container = Ref<VLDGraphic>::retaining(edited->containingGraphic());
        edited->endEditingInView(*this);
        if (hasNoText(*edited)) {
            if (container)
                container->unRegisterConnectionFromGraphic(*edited);
            if (document_)
                document_->removeGraphic(edited);
            clearSelection();
        }
        if (container)
            setNeedsDisplayInRect(container->selectedBounds());
    } else {
        edited->endEditingInView(*this);
    }
    editing = nullptr;
}

bool VLDDocumentView::fontsHeldOff() const {
    GraphicController* windowGraphics = document_ ? document_->graphicController() : nullptr;
    return windowGraphics && windowGraphics->attributesHoldOffSync();
}

struct VLDDocumentView::StepFontUpkeep {
    VLDDocumentView* view = nullptr;
    ~StepFontUpkeep() {
        if (view)
            view->showFontPanelWithGraphics(view->selected);
    }
};

bool VLDDocumentView::fontsWaitForStep() {
    platform::UndoManager* undo = document_ ? document_->undoManager() : nullptr;
    if (!undo || !(undo->isUndoing() || undo->isRedoing()))
        return false;
    if (stepFontUpkeep.expired()) {
        auto upkeep = std::make_shared<StepFontUpkeep>();
        upkeep->view = this;
        stepFontUpkeep = upkeep;
        undo->keepUntilStepEnds(std::move(upkeep));
    }
    return true;
}

void VLDDocumentView::forgetStepFontUpkeep() {
    if (const std::shared_ptr<StepFontUpkeep> upkeep = stepFontUpkeep.lock())
        upkeep->view = nullptr;
}

void VLDDocumentView::updateFontPanelWithGraphics(const Graphics& graphics) {
    if (!fontsWaitForStep())
        showFontPanelWithGraphics(graphics);
}

void VLDDocumentView::showFontPanelWithGraphics(const Graphics& graphics) {
    if (fontsHeldOff())
        return;
    Ref<const platform::Font> font;
    for (const Ref<VLDGraphic>& graphic : graphics)
        if ((font = fontShownFor(*graphic)))
            break;
    showFontOfGraphics(std::move(font), graphics);
}

void VLDDocumentView::showFontOfGraphics(Ref<const platform::Font> font, const Graphics& graphics) {
    CanvasAppHooks* services = canvasAppHooks();
    if (!font && services)
        font = services->fontForNew();
    if (!font)
        return;
    if (services)
        services->showSelectionFont(font, graphics);
    updateGDetailsDrawer();
}

void VLDDocumentView::updateGDetailsDrawer() {
    GraphicController* windowGraphics = document_ ? document_->graphicController() : nullptr;
    if (GraphicDetailsDrawer* drawer = windowGraphics ? windowGraphics->graphicDetailsDrawer() : nullptr)
        drawer->performDeferredSync(kSyncGDetailsDrawer);
}

std::vector<VLDGraphic*> VLDDocumentView::textCommandTargets() const {
    if (VLDGraphic* edited = editingGraphic())
        return edited->hasTextTarget() && edited->textTargetInterface() ? std::vector<VLDGraphic*>{edited}
                                                                        : std::vector<VLDGraphic*>{};
    std::vector<VLDGraphic*> targets;
    for (const platform::Ref<VLDGraphic>& graphic : selectedGraphics())
        if (graphic->hasTextTarget() && graphic->textTargetInterface())
            targets.push_back(graphic.get());
    return targets;
}
