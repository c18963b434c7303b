/*
 * Pairs each image graphic's picture with its hidden bounds as a tile, then joins one run of
 * abutting tiles after another until fewer than two come back. Images without a picture take no
 * part.
 */
#include "model/ImageTiling.h"

#include "attributes/VLDImageTiles.h"
#include "model/VLDGraphic.h"

#include "platform/Image.h"

using platform::Ref;

void joinAbuttingImageGraphics(const std::vector<Ref<VLDGraphic>>& images,
                               const std::function<void(VLDGraphic&)>& remove) {
    if (images.size() < kMinImagesForTiling)
        return;
    std::vector<VLDImageTile> tiles;
    for (std::size_t i = 0; i < images.size(); ++i) {
        // The tag is the index into images, not into tiles, so a run still finds its graphics
        // after a pictureless image was skipped.
        if (Ref<platform::Image> picture = images[i]->graphicImage())
            tiles.push_back({images[i]->hiddenBounds(), std::move(picture), i});
    }
    while (true) {
        std::size_t perRow = 0;
        const std::vector<VLDImageTile> run = collectAbuttingImageTiles(tiles, &perRow);
        if (run.size() < 2)
            return;
        const Ref<platform::Image> joined = joinImageTiles(run, perRow);
        // A run that cannot be joined stays as it is.
        if (!joined)
            continue;
        images[run.front().tag]->replaceImage(joined);
        for (std::size_t i = 1; i < run.size(); ++i)
            remove(*images[run[i].tag]);
    }
}
