#pragma once

#include "platform/Object.h"
#include "platform/PlistValue.h"

class PathBrush;
class VLDArchiveStore;

// Makes a brush from what a path graphic's dictionary holds under its brush key (a store index or a
// dictionary); a null value asks for the factory brush, which is off. The path effects answer; while none
// is installed, path graphics keep the stored brush entry as read and write it back unchanged.
class PathBrushReadHooks {
public:
    virtual ~PathBrushReadHooks() = default;
    // Null when the entry makes no brush.
    virtual platform::Ref<const PathBrush> readPathBrush(const platform::PlistValue& stored,
                                                         VLDArchiveStore* store) = 0;
};

// Null uninstalls.
void installPathBrushReadHooks(PathBrushReadHooks* hooks);
