/*
 * Turns four corners, ordered around a piece, into a SOLID record that takes the first corner as
 * its position.
 */
#include "exchange/dxf/model/DXFSolidEntity.h"

#include "exchange/dxf/model/DXFFloatLinePair.h"

#include <algorithm>

DXFSolidEntity::DXFSolidEntity(VLDGraphic& graphic, const std::array<platform::Point, 4>& around,
                               DXFHandleRegistry& registry)
    : DXFEntity(graphic, around[0].x, around[0].y, registry), corners(around) {}

platform::Rect DXFSolidEntity::dxfBounds() const {
    // Starting from a corner instead of zero keeps the origin out of the box: corners with x from
    // 5 to 9 give left 5 and width 4.
    double left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    for (const platform::Point& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    return platform::makeRect(left, bottom, right - left, top - bottom);
}

void DXFSolidEntity::loadEntityLinePairs() {
    DXFEntity::loadEntityLinePairs();
    // SOLID draws its corners as a zigzag: the third given corner is the one across from the first.
    const platform::Point zigzag[] = {corners[0], corners[1], corners[3], corners[2]};
    // Corner i uses codes 10 + i, 20 + i and 30 + i, so the third given corner goes out last, as
    // 13, 23 and 33.
    for (std::int64_t i = 0; i < 4; ++i) {
        appendPair(platform::make<DXFFloatLinePair>(10 + i, zigzag[i].x));
        appendPair(platform::make<DXFFloatLinePair>(20 + i, zigzag[i].y));
        appendPair(platform::make<DXFFloatLinePair>(30 + i, 0.0));
    }
}
