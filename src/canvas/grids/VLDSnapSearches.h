#pragma once

#include "canvas/grids/VLDSnap.h"
#include "model/VLDSnapTarget.h"

// The graphics' guide tests work on plain search records; the marks keep the best find to draw it.

template <class Search> Search snapSearchFor(const VLDSnap& mark) {
    Search search;
    search.reference = mark.snapReference();
    search.delta = mark.snapDelta();
    search.limit = mark.limitBounds();
    search.callingGraphic = mark.callingGraphic();
    return search;
}

inline GuideSearch guideSearchFor(const VLDSnap& mark) {
    GuideSearch search = snapSearchFor<GuideSearch>(mark);
    search.calling = mark.callingPoint();
    return search;
}

// Answers whether the search found anything.
template <class Search> bool keepSnapFind(const Search& search, VLDSnap& mark) {
    if (search.snapKind == 0)
        return false;
    mark.setSnapDelta(search.delta);
    mark.setSnapFound(search.snapKind);
    mark.setSnapPoint(search.snapPoint);
    if (search.callDistance)
        mark.setCallDistance(*search.callDistance);
    return true;
}
