#pragma once

#include "text/TextPasteboardTypes.h"

#include <string_view>

// The pasteboard types through which drawings exchange graphics and attribute values with other windows,
// other instances of the program and other programs. Their layouts are an exchange format: every reader
// and writer keeps them.

// The program's graphics: a typed archive stream of a dictionary holding "GraphicsList".
inline constexpr std::string_view kCopyPasteboardType = "com.tobrenn.velonmar.copy";
// One path with its line colour (and, from the brushes panel, a graphic style).
inline constexpr std::string_view kBezierPathPasteboardType = "com.tobrenn.dragndrop.bezierpath";
// Icon images of graphics, for the library palettes.
inline constexpr std::string_view kIconGraphicPasteboardType = "com.tobrenn.dragndrop.icon.graphic";
// Rich text with attachments, flattened, as other programs offer it.
inline constexpr std::string_view kRTFDPasteboardType = "com.apple.flat-rtfd";
// A colour.
inline constexpr std::string_view kColorPasteboardType = "com.apple.cocoa.pasteboard.color";
// Equations of the outside equation editor.
inline constexpr std::string_view kLatexitEquationsPasteboardType = "LatexitEquationsPboardType";

// One attribute value of a single copied graphic each, read by paste special.
inline constexpr std::string_view kGraphicStylePasteboardType = "com.tobrenn.dragndrop.graphicstyle";
inline constexpr std::string_view kAnnotationPasteboardType = "com.tobrenn.dragndrop.annotation";
inline constexpr std::string_view kDimensionPasteboardType = "com.tobrenn.dragndrop.dimension";
// What paste special of an annotation reads, the first one offered: an annotation record, then rich and
// plain text for its text. Flattened rich text with attachments has no reader here and is left out.
inline constexpr std::string_view kPasteAnnotationTypes[] = {kAnnotationPasteboardType, "public.rtf",
                                                             "public.utf8-plain-text"};
inline constexpr std::string_view kTransformPasteboardType = "com.tobrenn.dragndrop.transform";
inline constexpr std::string_view kArrowPasteboardType = "com.tobrenn.dragndrop.arrow";
inline constexpr std::string_view kBrushPasteboardType = "com.tobrenn.dragndrop.brush";
inline constexpr std::string_view kDashesPasteboardType = "com.tobrenn.dragndrop.dashes";
inline constexpr std::string_view kCrossoverPasteboardType = "com.tobrenn.dragndrop.crossover";
inline constexpr std::string_view kGradientFillPasteboardType = "com.tobrenn.dragndrop.gradientfill";
inline constexpr std::string_view kPatternPasteboardType = "com.tobrenn.dragndrop.pattern";
inline constexpr std::string_view kHatchPasteboardType = "com.tobrenn.dragndrop.hatch";
inline constexpr std::string_view kShadowPasteboardType = "com.tobrenn.dragndrop.shadow";
// An arrange tool from the arrange palette or a library: its tag and its icon.
inline constexpr std::string_view kArrangeToolPasteboardType = "com.tobrenn.tools.arrange";

// The image types the platform's image class reads.
inline constexpr std::string_view kReadableImagePasteboardTypes[] = {"public.png", "public.tiff",
                                                                     "public.jpeg", "com.compuserve.gif"};
