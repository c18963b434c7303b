#pragma once

#include "platform/Cursor.h"
#include "platform/Event.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <functional>
#include <optional>
#include <string_view>

namespace platform {
class Image;
} // namespace platform

// The cursors shown while a creation tool is chosen. Each graphic class answers its creation cursor for
// the modifier keys held; the window asks when the tool changes and the drawing view whenever the
// modifier keys change, both through creationCursorForClass.

// The artwork of a cursor, as the installed GraphicImageHooks find it; null while the image cannot be
// found or none are installed.
platform::Ref<platform::Image> graphicImageNamed(std::string_view name);

// A cursor from named artwork, made on the first request that finds the image and kept in cache; null,
// and tried again next time, while the image is missing. Without a hot spot it sits at the image's
// centre.
platform::Ref<const platform::Cursor> graphicCursorNamed(platform::Ref<const platform::Cursor>& cache,
                                                         std::string_view imageName,
                                                         std::optional<platform::Point> hotSpot);

// A class operation giving a class's creation cursor for the modifier flags; null when it has none.
using CreationCursorOperation = platform::Ref<const platform::Cursor> (*)(platform::ModifierFlags flags);
// A class whose creation cursor is not the base graphic's registers its operation by its stored class
// name, once at start-up; false when the name is empty, already registered or the operation null.
bool registerCreationCursor(std::string_view className, CreationCursorOperation operation);
// The creation cursor of the named class for the flags: its registered operation's, else the base
// graphic's (VLDGraphic::creationCursorWithModifierFlags). Null while the image cannot be found.
platform::Ref<const platform::Cursor> creationCursorForClass(std::string_view className,
                                                             platform::ModifierFlags flags);
