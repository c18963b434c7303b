#pragma once

#include "platform/Object.h"

#include <functional>
#include <vector>

class VLDGraphic;

// A picture read from PDF or SVG may arrive cut into a grid of image graphics that abut exactly. These
// join each grid back into one picture: the grid's first image takes the joined picture, keeping its
// top-left corner, and remove takes away each other image of the grid.

// Only more than three images are worth the search.
inline constexpr std::size_t kMinImagesForTiling = 4;

void joinAbuttingImageGraphics(const std::vector<platform::Ref<VLDGraphic>>& images,
                               const std::function<void(VLDGraphic&)>& remove);
