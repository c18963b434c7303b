#pragma once

#include "platform/Object.h"

#include <vector>

class VLDGraphic;

// A run of adjacent graphics of one layer and the graphics that take its place there, both bottom first.
struct GraphicReplacement {
    std::vector<platform::Ref<VLDGraphic>> out;
    std::vector<platform::Ref<VLDGraphic>> in;
};
