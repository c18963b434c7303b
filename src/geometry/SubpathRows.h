#pragma once

#include "platform/BezierPath.h"
#include "platform/Object.h"

#include <cstdint>
#include <vector>

// The subpaths of a compound outline listed by the rows of y they reach, so that the part of the outline
// near one horizontal band is found without walking every subpath. Text laid out inside a shape of many
// regions asks this for each line: walking the whole outline per line grew with the square of the regions.
class SubpathRows {
public:
    explicit SubpathRows(const platform::BezierPath& outline);

    // Whether outline still has the elements and the winding rule listed here: an edit in place of the
    // outline gives it a list of its own, as the copy kept here shares the one it had.
    bool lists(const platform::BezierPath& outline) const;
    // The subpaths whose control bounds meet the band of y from low to high, in their order in the
    // outline and under its settings. No other subpath holds or crosses a point of the band, so containment
    // and crossings of points and lines within the band are the outline's own. Outlines too small or too
    // tangled to list answer themselves whole.
    platform::Ref<platform::BezierPath> near(double low, double high) const;

private:
    struct Subpath {
        int first = 0;
        int end = 0;
        double low = 0;
        double high = 0;
    };
    void listSubpaths();
    void listRows();
    std::size_t rowOf(double y) const;

    platform::Ref<platform::BezierPath> source;
    std::vector<Subpath> subpaths;
    // Each row's subpaths, in order: rowStarts[r] to rowStarts[r + 1] in listed. Empty when not listed.
    std::vector<std::uint32_t> rowStarts;
    std::vector<std::uint32_t> listed;
    double top = 0;
    double rowHeight = 0;
};
