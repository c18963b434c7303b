/*
 * Lays out the text of linked areas as one string and splits it into shares, redoing after an edit
 * just the paragraphs it disturbed. The intended order is links(), then reflowEdited, then
 * reflowWhole if that gives false, and noteContents once the areas hold their shares, as the next
 * edit is measured against those. findEdit narrows the change to a span, and reflowFrom walks
 * paragraph by paragraph from there, comparing flow states with the record. That record
 * (paragraphs, fullFrom, firstShown, total) describes the text before the edit until reflowFrom
 * replaces it at its end.
 */
#include "text/VLDTextChainFlow.h"

#include "platform/MutableAttributedString.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextContainer.h"

#include <algorithm>
#include <iterator>

using platform::AttributedString;
using platform::kNotFound;
using platform::LayoutFlowState;
using platform::LayoutManager;
using platform::Range;
using platform::Ref;

namespace {

// How many characters from the start the two texts share, in characters and attributes.
std::size_t commonPrefix(const AttributedString& a, const AttributedString& b) {
    const std::u16string& s = a.string();
    const std::u16string& t = b.string();
    std::size_t n = static_cast<std::size_t>(
        std::mismatch(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(std::min(s.size(), t.size())),
                      t.begin())
            .first -
        s.begin());
    for (std::size_t i = 0; i < n;) {
        Range ra{}, rb{};
        if (!(a.attributesAtIndex(i, &ra) == b.attributesAtIndex(i, &rb)))
            return i;
        // Attributes are constant within a run, so one comparison holds up to the nearer of the
        // two run ends: with runs ending at 4 and 6, the next comparison is at 4. The last jump
        // may pass n, which is why n and not i is returned.
        i = std::min(ra.location + ra.length, rb.location + rb.length);
    }
    return n;
}

// How many characters at the end the two texts share, in characters and attributes.
std::size_t commonSuffix(const AttributedString& a, const AttributedString& b) {
    const std::u16string& s = a.string();
    const std::u16string& t = b.string();
    std::size_t n = static_cast<std::size_t>(
        std::mismatch(s.rbegin(), s.rbegin() + static_cast<std::ptrdiff_t>(std::min(s.size(), t.size())),
                      t.rbegin())
            .first -
        s.rbegin());
    // Back from the ends: i counts the characters behind.
    for (std::size_t i = 0; i < n;) {
        Range ra{}, rb{};
        if (!(a.attributesAtIndex(s.size() - 1 - i, &ra) == b.attributesAtIndex(t.size() - 1 - i, &rb)))
            return i;
        // A run's start, counted from the end of its own text, tells how far back the comparison
        // holds: in texts of 10 and 12 characters with runs starting at 7 and 8, that is 3 and 4
        // characters, so i becomes 3.
        i = std::min(s.size() - ra.location, t.size() - rb.location);
    }
    return n;
}

} // namespace

// Missing contents count as length 0, so lengths 5, none and 3 give 0, 5, 5, 8. The extra last
// entry lets other methods read starts[i + 1] for the last area too.
std::vector<std::size_t> VLDTextChainFlow::startsOf(const std::vector<Link>& links) {
    std::vector<std::size_t> starts{0};
    for (const Link& link : links)
        starts.push_back(starts.back() + (link.contents ? link.contents->length() : 0));
    return starts;
}

Ref<const AttributedString> VLDTextChainFlow::chainSubstring(const std::vector<Link>& links,
                                                             const std::vector<std::size_t>& starts,
                                                             Range range) {
    const std::size_t end = range.location + range.length;
    const Ref<platform::MutableAttributedString> text = platform::make<platform::MutableAttributedString>();
    // From the last area that starts at or before the range, to the first that starts after its end:
    // a share of a long chain takes only the areas it spans.
    const auto first = std::upper_bound(starts.begin(), starts.end(), range.location);
    // Of several areas starting at the same place the search takes the last, which skips empty
    // ones: with starts 0, 5, 5, 8 and location 5, upper_bound points at 8 and i begins at 2.
    for (std::size_t i = first == starts.begin() ? 0 : static_cast<std::size_t>(first - starts.begin()) - 1;
         i < links.size() && starts[i] <= end; ++i) {
        const std::size_t from = std::max(range.location, starts[i]);
        const std::size_t to = std::min(end, starts[i + 1]);
        // An area without text spans nothing here, so its contents, which may be null, are not
        // touched.
        if (from < to)
            text->appendAttributedString(*links[i].contents->attributedSubstringFromRange(
                platform::makeRange(from - starts[i], to - from)));
    }
    return text;
}

// Contents must be present because findEdit dereferences them once this has given true.
bool VLDTextChainFlow::sameChain(const std::vector<Link>& links) const {
    if (!usable || links.size() != areas.size())
        return false;
    for (std::size_t i = 0; i < links.size(); ++i) {
        const Link& link = links[i];
        if (link.area != areas[i] || !link.plain || link.size.width != sizes[i].width ||
            link.size.height != sizes[i].height || link.padding != paddings[i] || !link.contents)
            return false;
    }
    return true;
}

// The text after an edit is unchanged, so an equal flow state at the same paragraph start means
// the rest comes out as before. From fullFrom on no starts are kept, and being stopped is the one
// state to match.
bool VLDTextChainFlow::reachedAs(std::size_t location, const LayoutFlowState& flow) const {
    if (location >= fullFrom)
        return flow.stopped;
    const auto at = std::lower_bound(
        paragraphs.begin(), paragraphs.end(), location,
        [](const LayoutManager::ParagraphStart& p, std::size_t l) { return p.location < l; });
    return at != paragraphs.end() && at->location == location && at->flow == flow;
}

// Takes first lines to grow with the container index. With first lines at 0, none, 40 and 90 in a
// text of 100, the shares are 0 to 40, nothing, 40 to 90 and 90 to 100.
std::vector<Range> VLDTextChainFlow::sharesOfLines() const {
    std::vector<Range> shares(areas.size(), platform::makeRange(0, 0));
    std::size_t last = kNotFound;
    for (std::size_t c = 0; c < firstShown.size(); ++c) {
        if (firstShown[c] == kNotFound)
            continue;
        if (last != kNotFound)
            shares[last].length = firstShown[c] - shares[last].location;
        shares[c].location = firstShown[c];
        last = c;
    }
    if (last == kNotFound)
        last = 0, shares[0].location = 0;
    if (!shares.empty())
        shares[last].length = total - shares[last].location;
    return shares;
}

std::vector<VLDTextChainFlow::Link> VLDTextChainFlow::links() const {
    std::vector<Link> chain;
    for (const Ref<platform::TextContainer>& container : textContainers()) {
        // The cast is unchecked, so this layout must hold no other kind of container. One without
        // a host gives a link with null contents, which sameChain turns down.
        VLDTextArea* area = static_cast<const VLDTextContainer&>(*container).hostTextArea();
        chain.push_back({area, area ? area->vldContents() : nullptr, container->containerSize(),
                         container->lineFragmentPadding(), container->isSimpleRectangularTextContainer()});
    }
    return chain;
}

std::vector<Range> VLDTextChainFlow::reflowWhole(const std::vector<Link>& links) {
    areas.clear();
    sizes.clear();
    paddings.clear();
    usable = true;
    for (const Link& link : links) {
        areas.push_back(link.area);
        sizes.push_back(link.size);
        paddings.push_back(link.padding);
        usable = usable && link.plain;
    }
    const std::vector<std::size_t> starts = startsOf(links);
    total = starts.back();
    setAttributedString(chainSubstring(links, starts, platform::makeRange(0, total)));
    firstShown.assign(links.size(), kNotFound);
    areasPlaced = 0;
    for (const platform::LineFragment& line : lineFragments())
        if (line.containerIndex < firstShown.size()) {
            firstShown[line.containerIndex] =
                std::min(firstShown[line.containerIndex], line.characterRange.location);
            areasPlaced = std::max(areasPlaced, line.containerIndex + 1);
        }
    paragraphs.clear();
    fullFrom = kNotFound;
    for (const LayoutManager::ParagraphStart& start : paragraphStarts()) {
        // Keeping starts from here on would let reflowFrom match or move paragraphs that no
        // container had room for.
        if (start.flow.stopped) {
            fullFrom = start.location;
            break;
        }
        paragraphs.push_back(start);
    }
    return sharesOfLines();
}

// findEdit compares these pointers, so this must run after the areas have taken their shares, or
// areas nobody edited would look edited.
void VLDTextChainFlow::noteContents(const std::vector<Link>& links) {
    contents.clear();
    for (const Link& link : links)
        contents.push_back(link.contents);
}

// Contents are told apart by pointer, so an edit has to give its area a new string object; a
// change made inside the same object would go unnoticed.
bool VLDTextChainFlow::findEdit(const std::vector<Link>& links, Edit* edit) const {
    std::size_t firstEdited = kNotFound, lastEdited = kNotFound;
    for (std::size_t i = 0; i < links.size(); ++i) {
        if (links[i].contents.get() != contents[i].get()) {
            firstEdited = std::min(firstEdited, i);
            lastEdited = i;
        }
    }
    edit->newStarts = startsOf(links);
    edit->newTotal = edit->newStarts.back();
    if (firstEdited == kNotFound) {
        // Nothing to lay out again.
        edit->changeStart = edit->newChangeEnd = kNotFound;
        // With changeStart at kNotFound reflowEdited lays out nothing; a length that differs from
        // the record still forces a whole layout.
        return edit->newTotal == total;
    }
    std::size_t oldStart = 0;
    for (std::size_t i = 0; i < firstEdited; ++i)
        oldStart += contents[i]->length();
    const AttributedString& oldLast = *contents[lastEdited];
    const AttributedString& newLast = *links[lastEdited].contents;
    const std::size_t prefix = commonPrefix(*contents[firstEdited], *links[firstEdited].contents);
    std::size_t suffix = commonSuffix(oldLast, newLast);
    // Within one area prefix and suffix must not claim the same characters: from "aaa" to "aa"
    // both are 2, and the cap min(3, 2) - 2 brings the suffix to 0, leaving a change at the end.
    if (firstEdited == lastEdited)
        suffix = std::min(suffix, std::min(oldLast.length(), newLast.length()) - prefix);
    edit->changeStart = oldStart + prefix;
    edit->newChangeEnd = edit->newStarts[lastEdited + 1] - suffix;
    return true;
}

// The location returned is the one just behind a terminator, and at itself qualifies: in five
// characters with a newline at index 2, a search from 1 or 3 gives 3, and one from 4 gives the
// length 5.
std::size_t VLDTextChainFlow::paragraphEndFrom(const std::vector<Link>& links, const Edit& edit,
                                               std::size_t at) const {
    const std::vector<std::size_t>& starts = edit.newStarts;
    const auto charAt = [&](std::size_t i) {
        const auto area = std::upper_bound(starts.begin(), starts.end(), i) - starts.begin() - 1;
        return links[static_cast<std::size_t>(area)]
            .contents->string()[i - starts[static_cast<std::size_t>(area)]];
    };
    for (std::size_t i = at; i < edit.newTotal; ++i) {
        // A carriage return and line feed form one terminator even when an area boundary parts
        // them, as charAt reads across the areas.
        if (i > 0 && isParagraphTerminator(charAt(i - 1)) && !(charAt(i - 1) == u'\r' && charAt(i) == u'\n'))
            return i;
    }
    return edit.newTotal;
}

LayoutManager::ParagraphStart* VLDTextChainFlow::keptStartAt(std::size_t location) {
    const auto at = std::lower_bound(
        paragraphs.begin(), paragraphs.end(), location,
        [](const LayoutManager::ParagraphStart& p, std::size_t l) { return p.location < l; });
    return at != paragraphs.end() && at->location == location ? &*at : nullptr;
}

void VLDTextChainFlow::layOutParagraphs(const std::vector<Link>& links, const Edit& edit, std::size_t at,
                                        std::size_t end, LayoutFlowState& flow,
                                        std::vector<ParagraphStart>& laid, std::vector<std::size_t>& shown) {
    // An edit that empties the text's last paragraph leaves nothing to lay out, and the layout below
    // would report no start to end on.
    if (at >= end)
        return;
    // The predicate compares locations in the chain's text, while the line fragments read below
    // count from the substring's start and need at added.
    layOutContinuation(chainSubstring(links, edit.newStarts, platform::makeRange(at, end - at)), at, flow,
                       [end](std::size_t location, const LayoutFlowState&) { return location >= end; });
    std::vector<ParagraphStart> starts = LayoutManager::paragraphStarts();
    // The last start is where the layout ended.
    flow = starts.back().flow;
    starts.pop_back();
    laidOut += starts.size();
    std::move(starts.begin(), starts.end(), std::back_inserter(laid));
    for (const platform::LineFragment& line : lineFragments())
        if (line.containerIndex < shown.size())
            shown[line.containerIndex] =
                std::min(shown[line.containerIndex], at + line.characterRange.location);
}

// Common entries are overwritten and just the difference is inserted or erased: two starts
// replaced by three means two moves and one insertion. With equal counts, the starts from last on
// stay where they are.
void VLDTextChainFlow::replaceParagraphStarts(std::size_t first, std::size_t last,
                                              std::vector<ParagraphStart> laid) {
    const std::size_t common = std::min(last - first, laid.size());
    std::move(laid.begin(), laid.begin() + static_cast<std::ptrdiff_t>(common),
              paragraphs.begin() + static_cast<std::ptrdiff_t>(first));
    const auto rest = paragraphs.begin() + static_cast<std::ptrdiff_t>(first + common);
    if (common < laid.size())
        paragraphs.insert(rest, std::make_move_iterator(laid.begin() + static_cast<std::ptrdiff_t>(common)),
                          std::make_move_iterator(laid.end()));
    else
        paragraphs.erase(rest, paragraphs.begin() + static_cast<std::ptrdiff_t>(last));
}

void VLDTextChainFlow::reflowFrom(const std::vector<Link>& links, const Edit& edit, std::size_t fromIndex) {
    const std::size_t from = paragraphs[fromIndex].location;
    // Each container's first line: before the edited paragraph as it was, the rest as placed again.
    std::vector<std::size_t> shown = firstShown;
    for (std::size_t& first : shown)
        if (first != kNotFound && first >= from)
            first = kNotFound;
    std::vector<ParagraphStart> laid;
    LayoutFlowState flow = paragraphs[fromIndex].flow;
    // The search begins no earlier than from + 1, because from can itself lie just behind a
    // terminator and would be returned at once, leaving the edited paragraph out.
    std::size_t at = paragraphEndFrom(links, edit, std::max(edit.newChangeEnd, from + 1));
    // The areas from the edited paragraph's to the last one a line went into, whether shaped or moved.
    const std::size_t firstArea = flow.containerIndex;
    std::size_t lastArea = firstArea;
    const auto notePlaced = [&] {
        if (flow.linesInContainer && flow.containerIndex < shown.size())
            lastArea = std::max(lastArea, flow.containerIndex);
    };
    layOutParagraphs(links, edit, from, at, flow, laid, shown);
    notePlaced();
    // The paragraphs after the edit: where one starts as it did before, the rest of the layout stays;
    // until then each is moved whole where it can be, and laid out where not.
    std::size_t oldEnd = kNotFound;
    std::size_t newFull = kNotFound;
    while (at < edit.newTotal) {
        if (flow.stopped) {
            newFull = at;
            break;
        }
        // at lies at or past newChangeEnd here, as oldLocation requires. If the text grew from 100
        // to 103, position 63 was 60.
        const std::size_t old = edit.oldLocation(at, total);
        if (reachedAs(old, flow)) {
            oldEnd = old;
            break;
        }
        ParagraphStart* kept = old < fullFrom ? keptStartAt(old) : nullptr;
        const LayoutFlowState before = flow;
        // The move advances flow, so the state on entry is saved first for the new record. The
        // kept lines are taken out of the old entry, which lies before a later match and is
        // replaced below.
        if (kept && moveParagraphLines(*kept, at, flow, shown)) {
            laid.push_back({at, before, kept->length, kept->style, std::move(kept->lines), true});
            at += kept->length;
            notePlaced();
            continue;
        }
        const std::size_t end = kept ? at + kept->length : paragraphEndFrom(links, edit, at + 1);
        layOutParagraphs(links, edit, at, end, flow, laid, shown);
        notePlaced();
        at = end;
    }
    areasPlaced = lastArea - firstArea + 1;
    const bool matched = oldEnd != kNotFound;
    const auto shift = [&](std::size_t oldLocation) { return oldLocation + edit.newTotal - total; };
    // A container can hold newly placed lines with old ones behind them, hence the minimum: with a
    // new first line at 50 and a shifted old one at 57, it begins at 50.
    if (matched)
        for (std::size_t c = 0; c < shown.size(); ++c)
            if (firstShown[c] != kNotFound && firstShown[c] >= oldEnd)
                shown[c] = std::min(shown[c], shift(firstShown[c]));
    // Paragraph starts: those laid again take the place of the ones from the edited paragraph on; after a
    // match the rest follow, moved by the edit's change in length. Replaced where they lie, so that a key in
    // a long chain moves none of the starts after the match.
    const auto stopped = std::find_if(laid.begin(), laid.end(),
                                      [](const ParagraphStart& start) { return start.flow.stopped; });
    if (stopped != laid.end())
        newFull = stopped->location;
    laid.erase(stopped, laid.end());
    auto tail = paragraphs.end();
    if (matched) {
        tail =
            std::lower_bound(paragraphs.begin() + static_cast<std::ptrdiff_t>(fromIndex), paragraphs.end(),
                             oldEnd, [](const ParagraphStart& p, std::size_t l) { return p.location < l; });
        for (auto it = tail; it != paragraphs.end(); ++it)
            it->location = shift(it->location);
        newFull = fullFrom == kNotFound ? kNotFound : shift(fullFrom);
    }
    // tail is passed as an index because an insertion can move the vector's storage.
    replaceParagraphStarts(fromIndex, static_cast<std::size_t>(tail - paragraphs.begin()), std::move(laid));
    fullFrom = newFull;
    firstShown = std::move(shown);
    total = edit.newTotal;
}

bool VLDTextChainFlow::reflowEdited(const std::vector<Link>& links, std::vector<Range>* shares) {
    Edit edit;
    laidOut = 0;
    areasPlaced = 0;
    // The order matters: sameChain assures that the new contents are not null, and the size check
    // that an entry is noted for each area, before findEdit relies on both. A false leaves shares
    // unset.
    if (!sameChain(links) || contents.size() != links.size() || !findEdit(links, &edit))
        return false;
    if (edit.changeStart < fullFrom) {
        // Layout starts again at the paragraph the edit begins in.
        const auto after =
            std::upper_bound(paragraphs.begin(), paragraphs.end(), edit.changeStart,
                             [](std::size_t l, const ParagraphStart& p) { return l < p.location; });
        // With paragraph starts 0, 12 and 30 and a change at 20, after points at 30 and layout
        // begins at index 1. No start at or before the change means no flow state to continue
        // from.
        if (after == paragraphs.begin())
            return false;
        reflowFrom(links, edit, static_cast<std::size_t>(after - paragraphs.begin()) - 1);
    }
    // An edit in text no container had room for leaves the lines as they were.
    total = edit.newTotal;
    *shares = sharesOfLines();
    return true;
}
