#pragma once

#include "platform/Object.h"

#include <cstdint>
#include <vector>

class VLDGraphic;

// A run of adjacent graphics of one layer and the graphics that take its place there, both bottom first.
struct GraphicReplacement {
    std::vector<platform::Ref<VLDGraphic>> out;
    std::vector<platform::Ref<VLDGraphic>> in;
};

// Many such runs kept flat, as the undo of a large conversion holds them: every run's graphics out one
// after another, likewise those in, and each run's two lengths. Three lists however many runs, where
// each run of its own would take two.
struct GraphicReplacementRuns {
    struct Lengths {
        std::uint32_t out = 0;
        std::uint32_t in = 0;
        // Where the run's graphics out stood in their layer's list as the record was made (undo and redo
        // keep it), so that finding the run reads the list and not each graphic; checked before it is used.
        std::uint32_t place = kPlaceUnknown;
    };
    static constexpr std::uint32_t kPlaceUnknown = UINT32_MAX;
    std::vector<platform::Ref<VLDGraphic>> out;
    std::vector<platform::Ref<VLDGraphic>> in;
    std::vector<Lengths> lengths;
    // The graphics put in are those an earlier replacement took out (undo and redo bring them back), not
    // touched since: what they measured before they left still holds.
    bool returning = false;

    static GraphicReplacementRuns of(const std::vector<GraphicReplacement>& replacements);
    std::vector<GraphicReplacement> split() const;
};
