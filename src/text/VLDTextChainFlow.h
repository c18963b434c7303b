#pragma once

#include "platform/AttributedString.h"
#include "platform/Geometry.h"
#include "platform/LayoutManager.h"

#include <cstddef>
#include <vector>

class VLDTextArea;

// One area of a chain as a reflow finds it.
struct VLDTextChainLink {
    VLDTextArea* area = nullptr;
    platform::Ref<const platform::AttributedString> contents;
    platform::Size size;
    double padding = 0;
    // Its container is a plain rectangle: nothing flowed around and no containing shape.
    bool plain = false;
};

// The layout of a chain of linked text areas, one container per area, which keeps what its last reflow
// found: where each paragraph started and how far down which container, its lines, and where each
// container's lines began. After an edit, the next reflow lays out the edited paragraphs only; the
// paragraphs after them whose lines merely move (lower, higher or into another area) are placed again
// from their kept lines without shaping, until one starts in the same place as before, from where the
// layout stays as it was. The shares of the areas are known without laying them out again. Kept by the
// area the chain is reflowed from; a chain whose areas or boxes changed, or whose text flows around
// graphics or inside a shape, is laid out whole.
class VLDTextChainFlow : public platform::LayoutManager {
public:
    using Link = VLDTextChainLink;

    // The chain's text, the areas' contents one after the other, and where each area's contents start
    // in it (one more entry: the text's length).
    static std::vector<std::size_t> startsOf(const std::vector<Link>& links);
    static platform::Ref<const platform::AttributedString>
    chainSubstring(const std::vector<Link>& links, const std::vector<std::size_t>& starts,
                   platform::Range range);

    // The chain's areas as this layout's containers hold them.
    std::vector<Link> links() const;
    // Lays out only what an edit since the last reflow changed and gives each area's share of the chain's
    // text; false when the chain must be laid out whole.
    bool reflowEdited(const std::vector<Link>& links, std::vector<platform::Range>* shares);
    // Lays out the whole chain's text and gives each area's share.
    std::vector<platform::Range> reflowWhole(const std::vector<Link>& links);
    // The contents the areas hold once their shares are handed out.
    void noteContents(const std::vector<Link>& links);

    // Where the paragraphs before the first that found every container full started, and where each
    // container's lines begin (kNotFound: none), in the chain's text.
    const std::vector<ParagraphStart>& reflowedParagraphs() const { return paragraphs; }
    const std::vector<std::size_t>& firstCharacterShown() const { return firstShown; }
    // How many paragraphs the last reflow after an edit laid out (shaped); those it moved do not count.
    std::size_t paragraphsLaidOut() const { return laidOut; }
    // How many areas the last reflow placed lines in, shaped or moved: after an edit, those from the edited
    // paragraph's to the one where the flow settled (a paragraph starting where it did) or the text ended.
    std::size_t areasLaidOut() const { return areasPlaced; }

private:
    // Each area's share: from the first character its lines show to where the next area's lines begin;
    // the last area that shows text also takes what fits nowhere, and when none does the first takes all.
    std::vector<platform::Range> sharesOfLines() const;
    bool sameChain(const std::vector<Link>& links) const;
    // An edit since the last reflow: the text from changeStart to newChangeEnd took the place of what was
    // there, and the text after it is the text that was after the old one, moved by the change in length.
    struct Edit {
        std::vector<std::size_t> newStarts; // of each area's contents, and the new length
        std::size_t newTotal = 0;
        std::size_t changeStart = 0;
        std::size_t newChangeEnd = 0;
        // Where a character at or after newChangeEnd was before the edit.
        std::size_t oldLocation(std::size_t location, std::size_t oldTotal) const {
            return location + oldTotal - newTotal;
        }
    };
    // False when the areas' contents cannot be told apart from the last reflow's.
    bool findEdit(const std::vector<Link>& links, Edit* edit) const;
    // The first paragraph end at or after at in the chain's text after the edit.
    std::size_t paragraphEndFrom(const std::vector<Link>& links, const Edit& edit, std::size_t at) const;
    // Lays out again from the paragraph start at fromIndex: the edited paragraphs, then those after them,
    // moved or laid out, until the layout is the last reflow's again, the text ends or every container
    // is full; takes the result into the record.
    void reflowFrom(const std::vector<Link>& links, const Edit& edit, std::size_t fromIndex);
    // The kept paragraph starts [first, last) replaced by laid, in place.
    void replaceParagraphStarts(std::size_t first, std::size_t last, std::vector<ParagraphStart> laid);
    // Lays out the chain's text [at, end), whole paragraphs, from the flow state; adds their starts to
    // laid and their lines to shown, and moves the flow to end.
    void layOutParagraphs(const std::vector<Link>& links, const Edit& edit, std::size_t at, std::size_t end,
                          platform::LayoutFlowState& flow, std::vector<ParagraphStart>& laid,
                          std::vector<std::size_t>& shown);
    // Whether the layout of the last reflow reached the paragraph start at location (in its text) in
    // the flow state given.
    bool reachedAs(std::size_t location, const platform::LayoutFlowState& flow) const;
    // The kept paragraph start at location (in the last reflow's text); null when none is kept there.
    ParagraphStart* keptStartAt(std::size_t location);

    bool usable = false;
    std::vector<VLDTextArea*> areas;
    std::vector<platform::Ref<const platform::AttributedString>> contents;
    std::vector<platform::Size> sizes;
    std::vector<double> paddings;
    // The paragraph starts that layout reached before every container was full, and where it was full.
    std::vector<platform::LayoutManager::ParagraphStart> paragraphs;
    std::size_t fullFrom = platform::kNotFound;
    // Per container, the first character its lines show; kNotFound for a container without lines.
    std::vector<std::size_t> firstShown;
    std::size_t total = 0;
    std::size_t laidOut = 0;
    std::size_t areasPlaced = 0;
};
