#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class VLDPattern;
class VLDXMLElement;

// The SVG output of image pattern fills: each distinct tile is written once as a PNG file beside the SVG
// file being exported, and defined once as a <pattern> in the document's <defs> that the graphics' fills
// refer to.

// The id of the pattern definition for a graphic's fill: one in defs whose file holds the same PNG, else
// a new one appended to defs after its tile was written to "<export name>_svg_ptrn_<tag>.png" beside the
// export file. Nothing without a tile, without an export path (exportFilePath), or when the file cannot be
// written; the writer then gives the graphic no pattern reference.
std::optional<std::string> svgPatternStyleLoadDefs(const VLDPattern& pattern, VLDXMLElement& defs,
                                                   std::string_view graphicTag);

// The id of the first <pattern> in defs whose <image> names a file in folder holding exactly png. Only
// bare file names are followed: a name with a folder in it is passed over.
std::optional<std::string> checkDefs(const VLDXMLElement& defs, std::span<const std::uint8_t> png,
                                     const std::filesystem::path& folder);

// text made safe as part of a file name: every character but ASCII letters, digits, "-" and "_" becomes
// "_", so that no text read from a drawing can name a folder or leave the export folder.
std::string svgFileNamePart(std::string_view text);
