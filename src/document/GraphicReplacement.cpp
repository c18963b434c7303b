/*
 * Packs many graphic replacements into flat lists and cuts them apart again by the recorded
 * lengths.
 */
#include "document/GraphicReplacement.h"

#include "model/VLDGraphicRef.h"

#include <cstddef>
#include <iterator>

GraphicReplacementRuns GraphicReplacementRuns::of(const std::vector<GraphicReplacement>& replacements) {
    GraphicReplacementRuns runs;
    std::size_t outs = 0;
    std::size_t ins = 0;
    // The sizes are summed first so that each list is allocated once.
    for (const GraphicReplacement& replacement : replacements) {
        outs += replacement.out.size();
        ins += replacement.in.size();
    }
    runs.out.reserve(outs);
    runs.in.reserve(ins);
    runs.lengths.reserve(replacements.size());
    for (const GraphicReplacement& replacement : replacements) {
        runs.out.insert(runs.out.end(), replacement.out.begin(), replacement.out.end());
        runs.in.insert(runs.in.end(), replacement.in.begin(), replacement.in.end());
        // The place is left at kPlaceUnknown, as no layer is consulted here.
        runs.lengths.push_back({static_cast<std::uint32_t>(replacement.out.size()),
                                static_cast<std::uint32_t>(replacement.in.size())});
    }
    return runs;
}

std::vector<GraphicReplacement> GraphicReplacementRuns::split() const {
    std::vector<GraphicReplacement> replacements;
    replacements.reserve(lengths.size());
    auto nextOut = out.begin();
    auto nextIn = in.begin();
    // With lengths 2 out, 1 in and then 1 out, 3 in, the second run takes out[2] and in[1] to
    // in[3]. The lengths must add up to the sizes of out and in, since the iterators advance
    // unchecked.
    for (const Lengths& run : lengths) {
        const auto outEnd = std::next(nextOut, run.out);
        const auto inEnd = std::next(nextIn, run.in);
        replacements.push_back({{nextOut, outEnd}, {nextIn, inEnd}});
        nextOut = outEnd;
        nextIn = inEnd;
    }
    return replacements;
}
