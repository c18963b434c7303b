#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class VLDGroup;
struct VLDSVGReadSettings;

// An SVG picture that an image element shows: its graphics in one group, placed as the settings'
// embedding placement says, and its size.
struct VLDSVGEmbeddedDrawing {
    platform::Ref<VLDGroup> group;
    platform::Size size;
};

// Pictures inside pictures are read this deep at most: a file must not make the reader recurse without end.
inline constexpr int kSVGMostEmbeddingDepth = 4;

// Whether the bytes (plain or gzip-compressed) look like SVG rather than a bitmap.
bool svgBytesLookLikeDrawing(std::span<const std::uint8_t> bytes);
// Reads the picture with the settings of the drawing around it, one level deeper, within graphicsLeft and
// within *bytesLeft, which its bytes (expanded) are taken from; it reads no linked files. Nothing when it
// does not read, holds nothing, is too large or lies too deep; why, in warnings.
std::optional<VLDSVGEmbeddedDrawing> readSVGEmbeddedDrawing(std::span<const std::uint8_t> bytes,
                                                            const VLDSVGReadSettings& settings,
                                                            std::size_t graphicsLeft, std::size_t* bytesLeft,
                                                            std::vector<std::string>* warnings);
