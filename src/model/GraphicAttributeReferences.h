#pragma once

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <string_view>

class VLDArchiveStore;
class VLDGradientFill;

// How a graphic's stored attribute references are resolved, shared by the graphic's reader and the
// placeholder that keeps a dictionary it cannot build.

// The gradient a stored reference names in store: an index string, or (in older files) a dictionary
// holding the index under "GradientStoreIndex" and the value's class under "Class". Null without a
// store or when the store has no such entry.
platform::Ref<const VLDGradientFill> gradientFillFromStore(const platform::PlistValue& reference,
                                                           VLDArchiveStore* store);

// For each attribute key of a graphic dictionary whose value is a reference into store, the value's
// complete property list in its place: references mean something only inside the pass that read them.
void replaceStoredAttributeReferences(platform::PlistDictionary* list, VLDArchiveStore* store);
