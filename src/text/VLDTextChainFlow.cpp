#include "text/VLDTextChainFlow.h"

#include "platform/MutableAttributedString.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextContainer.h"

#include <algorithm>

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
        i = std::min(s.size() - ra.location, t.size() - rb.location);
    }
    return n;
}

} // namespace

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
    for (std::size_t i = 0; i < links.size(); ++i) {
        const std::size_t from = std::max(range.location, starts[i]);
        const std::size_t to = std::min(end, starts[i + 1]);
        if (from < to)
            text->appendAttributedString(*links[i].contents->attributedSubstringFromRange(
                platform::makeRange(from - starts[i], to - from)));
    }
    return text;
}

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

bool VLDTextChainFlow::reachedAs(std::size_t location, const LayoutFlowState& flow) const {
    if (location >= fullFrom)
        return flow.stopped;
    const auto at = std::lower_bound(
        paragraphs.begin(), paragraphs.end(), location,
        [](const LayoutManager::ParagraphStart& p, std::size_t l) { return p.location < l; });
    return at != paragraphs.end() && at->location == location && at->flow == flow;
}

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
    for (const platform::LineFragment& line : lineFragments())
        if (line.containerIndex < firstShown.size())
            firstShown[line.containerIndex] =
                std::min(firstShown[line.containerIndex], line.characterRange.location);
    paragraphs.clear();
    fullFrom = kNotFound;
    for (const LayoutManager::ParagraphStart& start : paragraphStarts()) {
        if (start.flow.stopped) {
            fullFrom = start.location;
            break;
        }
        paragraphs.push_back(start);
    }
    return sharesOfLines();
}

void VLDTextChainFlow::noteContents(const std::vector<Link>& links) {
    contents.clear();
    for (const Link& link : links)
        contents.push_back(link.contents);
}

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
        return edit->newTotal == total;
    }
    std::size_t oldStart = 0;
    for (std::size_t i = 0; i < firstEdited; ++i)
        oldStart += contents[i]->length();
    const AttributedString& oldLast = *contents[lastEdited];
    const AttributedString& newLast = *links[lastEdited].contents;
    const std::size_t prefix = commonPrefix(*contents[firstEdited], *links[firstEdited].contents);
    std::size_t suffix = commonSuffix(oldLast, newLast);
    if (firstEdited == lastEdited)
        suffix = std::min(suffix, std::min(oldLast.length(), newLast.length()) - prefix);
    edit->changeStart = oldStart + prefix;
    edit->newChangeEnd = edit->newStarts[lastEdited + 1] - suffix;
    return true;
}

std::size_t VLDTextChainFlow::layOutWindow(const std::vector<Link>& links, const Edit& edit,
                                           const ParagraphStart& from) {
    const std::vector<std::size_t>& starts = edit.newStarts;
    const auto charAt = [&](std::size_t i) {
        const auto area = std::upper_bound(starts.begin(), starts.end(), i) - starts.begin() - 1;
        return links[static_cast<std::size_t>(area)]
            .contents->string()[i - starts[static_cast<std::size_t>(area)]];
    };
    // The first paragraph end at or after at.
    const auto paragraphEndFrom = [&](std::size_t at) {
        for (std::size_t i = at; i < edit.newTotal; ++i) {
            if (i > 0 && isParagraphTerminator(charAt(i - 1)) &&
                !(charAt(i - 1) == u'\r' && charAt(i) == u'\n'))
                return i;
        }
        return edit.newTotal;
    };
    // A paragraph start past the edit that the last reflow reached in the same state begins what stays.
    const auto laidAsBefore = [&](std::size_t at, const LayoutFlowState& flow) {
        return flow.stopped || (at >= edit.newChangeEnd && reachedAs(edit.oldLocation(at, total), flow));
    };
    std::size_t windowEnd = paragraphEndFrom(std::max(edit.newChangeEnd, from.location + 1));
    for (;;) {
        const Range window = platform::makeRange(from.location, windowEnd - from.location);
        layOutContinuation(chainSubstring(links, starts, window), from.location, from.flow, laidAsBefore);
        if (continuationEnd() != kNotFound || windowEnd == edit.newTotal)
            return continuationEnd() != kNotFound ? continuationEnd() : windowEnd;
        // The layout differs still at the window's end: twice the window.
        windowEnd = paragraphEndFrom(std::min(edit.newTotal, windowEnd + window.length));
    }
}

void VLDTextChainFlow::takeInWindow(const Edit& edit, std::size_t fromIndex, std::size_t end) {
    const std::size_t from = paragraphs[fromIndex].location;
    const std::vector<ParagraphStart>& laid = LayoutManager::paragraphStarts();
    const bool endsFull = !laid.empty() && laid.back().flow.stopped;
    // The layout after the window is the last reflow's, moved by the edit's change in length.
    const bool matched = continuationEnd() != kNotFound && !endsFull;
    const std::size_t oldEnd = edit.oldLocation(end, total);
    const auto shift = [&](std::size_t oldLocation) { return oldLocation + edit.newTotal - total; };
    // Each container's first line: before the window as it was, in the window as laid, after it as it was.
    for (std::size_t& first : firstShown)
        first = first < from                                       ? first
                : matched && first != kNotFound && first >= oldEnd ? shift(first)
                                                                   : kNotFound;
    for (const platform::LineFragment& line : lineFragments())
        if (line.containerIndex < firstShown.size())
            firstShown[line.containerIndex] =
                std::min(firstShown[line.containerIndex], from + line.characterRange.location);
    // Paragraph starts: the window's take the place of those it laid out again.
    std::vector<ParagraphStart> kept(paragraphs.begin(),
                                     paragraphs.begin() + static_cast<std::ptrdiff_t>(fromIndex));
    for (const ParagraphStart& start : laid) {
        if (start.flow.stopped) {
            fullFrom = start.location;
            break;
        }
        kept.push_back(start);
    }
    if (matched) {
        // The window's last start is the first of those that stay.
        for (auto it = std::upper_bound(paragraphs.begin(), paragraphs.end(), oldEnd,
                                        [](std::size_t l, const ParagraphStart&p) { return l < p.location; });
             it != paragraphs.end(); ++it)
            kept.push_back({shift(it->location), it->flow});
        if (fullFrom != kNotFound)
            fullFrom = shift(fullFrom);
    } else if (!endsFull) {
        fullFrom = kNotFound;
    }
    paragraphs = std::move(kept);
    total = edit.newTotal;
}

bool VLDTextChainFlow::reflowEdited(const std::vector<Link>& links, std::vector<Range>* shares) {
    Edit edit;
    if (!sameChain(links) || contents.size() != links.size() || !findEdit(links, &edit))
        return false;
    if (edit.changeStart < fullFrom) {
        // Layout starts again at the paragraph the edit begins in.
        const auto after =
            std::upper_bound(paragraphs.begin(), paragraphs.end(), edit.changeStart,
                             [](std::size_t l, const ParagraphStart& p) { return l < p.location; });
        if (after == paragraphs.begin())
            return false;
        const std::size_t fromIndex = static_cast<std::size_t>(after - paragraphs.begin()) - 1;
        takeInWindow(edit, fromIndex, layOutWindow(links, edit, paragraphs[fromIndex]));
    }
    // An edit in text no container had room for leaves the lines as they were.
    total = edit.newTotal;
    *shares = sharesOfLines();
    return true;
}
