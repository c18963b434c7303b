#pragma once

#include "effects/VLDBrush.h"
#include "effects/VLDBrushPaths.h"

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <optional>
#include <vector>

// What the brush artwork views exchange with drawings: graphics in the program's copy data (a typed
// archive stream of a dictionary holding "GraphicsList" and, for shared values, "ArchiveMatchStore").
// Main thread only.

// A press that moves this far or less does not start a drag.
inline constexpr double kBrushViewDragSlop = 5;

// Whether any graphic of the data has an outline of two elements or more; false for anything else.
bool copyDataHoldsBrushOutline(const platform::PlistData& data);

// The set made from the outlines of two elements or more in the data, in order, each with its graphic's
// style, moved so that the artwork's right end lies on x = 0 and its vertical middle on y = 0. It is named
// after the first named graphic kept, else, when the last graphic is kept, after its kind. Null when no
// outline is usable.
platform::Ref<const VLDBrushPaths> brushPathsFromCopyData(const platform::PlistData& data);

// The brushes of the paths in the data that carry one, in order; empty for anything else.
std::vector<platform::Ref<const VLDBrush>> brushesOfCopyData(const platform::PlistData& data);

// The copy data of the set's members as plain paths named after the set; nothing for a missing or empty
// set.
std::optional<platform::PlistData> copyDataForBrushPaths(const VLDBrushPaths* set);

// Whether a press at from, now at to, has become a drag.
bool brushViewDragStarted(platform::Point from, platform::Point to);
