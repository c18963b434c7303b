#include "exchange/dxf/model/DXFPolyLineEntity.h"

#include "exchange/dxf/model/DXFSeparatorLinePairs.h"
#include "exchange/dxf/model/DXFSeqEndEntity.h"
#include "exchange/dxf/model/DXFVertexEntity.h"

#include <strings.h>

using platform::Ref;

namespace {

// A polyline needs two vertices to draw anything.
constexpr std::size_t kFewestVertices = 2;
// Vertices are read while this many pairs remain after them, as the entity list reads its records.
constexpr std::size_t kPairsAfterLastRecord = 3;

} // namespace

DXFPolyLineEntity::DXFPolyLineEntity(const DXFLinePairList& pairs, std::size_t* mark)
    : DXFLWPolyLineEntity(pairs, mark, HeaderOnly{}) {
    clearVertexLists();
    while (*mark + kPairsAfterLastRecord < pairs.size()) {
        if (!dynamic_cast<const DXFFileSeparatorLinePair*>(pairs[*mark].get()))
            break;
        const std::string& kind = pairs[*mark]->stringLinePair();
        if (strcasecmp(kind.c_str(), "VERTEX") == 0) {
            vertices.push_back(platform::make<DXFVertexEntity>(pairs, mark));
        } else if (strcasecmp(kind.c_str(), "SEQEND") == 0) {
            seqEnd = platform::make<DXFSeqEndEntity>(pairs, mark);
            break;
        } else {
            // A record of another kind among the vertices steps over its own pairs and adds no vertex.
            unsupported.push_back(platform::make<DXFVertexEntity>(pairs, mark));
        }
    }
    if (vertices.size() < kFewestVertices)
        return;
    // The header's widths (40, 41) serve every vertex that gives none of its own.
    double defaultStartWidth = 0;
    double defaultEndWidth = 0;
    loadValue(&defaultStartWidth, 40, false);
    loadValue(&defaultEndWidth, 41, false);
    for (std::size_t k = 0; k < vertices.size(); ++k) {
        appendVertex(vertices[k]->xPosition(), vertices[k]->yPosition(),
                     vertices[k]->startWidthOr(defaultStartWidth), vertices[k]->endWidthOr(defaultEndWidth));
        if (vertices[k]->hasBulge())
            appendBulge(vertices[k]->bulge(), k + 1);
    }
    takePlaneIntoDrawingAxes();
}

DXFPolyLineEntity::~DXFPolyLineEntity() = default;
