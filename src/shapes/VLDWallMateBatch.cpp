#include "shapes/VLDWallMateBatch.h"

#include "shapes/VLDWallMateIndex.h"
#include "shapes/VLDWallPath.h"

#include "model/VLDGraphic.h"

#include <memory>
#include <utility>

using platform::Ref;

namespace {

// The first checks of a batch walk the drawing as outside one: moving a wall or two, filing every graphic
// would cost more than it saves.
constexpr int kWalksBeforeFiling = 8;

struct OpenBatches {
    int depth = 0;
    // While a graphic holding walls moves, its walls walk the whole drawing.
    int paused = 0;
    // The checks that walked the drawing so far.
    int walks = 0;
    // One index per drawing whose walls asked, made once the batch's first checks have walked it.
    std::vector<std::pair<const GraphicDocument*, std::unique_ptr<VLDWallMateIndex>>> indexes;
};

OpenBatches& openBatches() {
    static OpenBatches open;
    return open;
}

} // namespace

VLDWallMateBatch::VLDWallMateBatch() {
    ++openBatches().depth;
}

VLDWallMateBatch::~VLDWallMateBatch() {
    OpenBatches& open = openBatches();
    if (--open.depth == 0) {
        open.indexes.clear();
        open.walks = 0;
    }
}

VLDWallMateIndex* VLDWallMateBatch::indexOf(const GraphicDocument& document,
                                            const std::function<std::vector<Ref<VLDGraphic>>()>& graphics) {
    OpenBatches& open = openBatches();
    if (open.depth == 0 || open.paused > 0)
        return nullptr;
    for (const auto& [filed, index] : open.indexes)
        if (filed == &document)
            return index.get();
    if (open.walks < kWalksBeforeFiling) {
        ++open.walks;
        return nullptr;
    }
    open.indexes.emplace_back(&document, std::make_unique<VLDWallMateIndex>(graphics()));
    return open.indexes.back().second.get();
}

void VLDWallMateBatch::graphicAdded(const GraphicDocument& document, const Ref<VLDGraphic>& graphic) {
    for (const auto& [filed, index] : openBatches().indexes)
        if (filed == &document)
            index->append(graphic);
}

void VLDWallMateBatch::moving(VLDGraphic& graphic, const std::function<void()>& move) {
    OpenBatches& open = openBatches();
    const bool holdsWalls = open.depth > 0 && dynamic_cast<const VLDWallPath*>(&graphic) == nullptr &&
                            !graphic.wallMateGraphicsAtPoint(nullptr).empty();
    open.paused += holdsWalls;
    move();
    open.paused -= holdsWalls;
    if (!open.indexes.empty())
        VLDWallMateIndex::graphicBoundsChanged(graphic);
}

void VLDWallMateBatch::moveBy(VLDGraphic& graphic, platform::Point vector) {
    moving(graphic, [&graphic, vector] {
        graphic.moveBy(vector);
        graphic.didMoveWithVector(vector);
    });
}
