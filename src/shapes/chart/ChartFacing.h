#pragma once

#include "shapes/chart/VLDRectGraphic.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The way one of a family of four chart shapes faces: the side its head, face or tip is on.
enum class ChartFacing : std::uint8_t { right, left, up, down };

// What a family of four calls its members, each list in facing order (right, left, up, down): the stored
// class names, which files carry, and the English menu names, localised where they are shown.
struct ChartFacingNames {
    std::array<std::string_view, 4> classNames;
    std::array<std::string_view, 4> menuNames;
};

constexpr std::size_t facingIndex(ChartFacing facing) {
    return static_cast<std::size_t>(facing);
}

// The orientation angle of a facing, in the flipped drawing space.
constexpr double facingOrientAngle(ChartFacing facing) {
    switch (facing) {
    case ChartFacing::right:
        return VLDRectGraphic::kRightOrientAngle;
    case ChartFacing::left:
        return VLDRectGraphic::kLeftOrientAngle;
    case ChartFacing::up:
        return VLDRectGraphic::kUpOrientAngle;
    case ChartFacing::down:
        return VLDRectGraphic::kDownOrientAngle;
    }
    return VLDRectGraphic::kRightOrientAngle;
}

// The sibling each flip spec hands back: a horizontal flip swaps right and left, a vertical one up and
// down, the quarter turns go round right, down, left, up, and the half turn faces the other way. A flip
// that does not change the facing hands back no sibling, and the shape flips itself.
constexpr VLDRectGraphic::FlipSiblings facingFlips(const ChartFacingNames& names, ChartFacing facing) {
    const auto name = [&names](ChartFacing other) { return names.classNames[facingIndex(other)]; };
    switch (facing) {
    case ChartFacing::right:
        return {{name(ChartFacing::left), {}, name(ChartFacing::down), name(ChartFacing::up),
                 name(ChartFacing::left)}};
    case ChartFacing::left:
        return {{name(ChartFacing::right), {}, name(ChartFacing::up), name(ChartFacing::down),
                 name(ChartFacing::right)}};
    case ChartFacing::up:
        return {{{}, name(ChartFacing::down), name(ChartFacing::right), name(ChartFacing::left),
                 name(ChartFacing::down)}};
    case ChartFacing::down:
        return {{{}, name(ChartFacing::up), name(ChartFacing::left), name(ChartFacing::right),
                 name(ChartFacing::up)}};
    }
    return {};
}
