#pragma once

#include <optional>
#include <string>

class VLDDocument;
namespace platform {
class Menu;
} // namespace platform

// What the bar's snap-position menus share: "Snap" heads them, a separator follows, then the positions.

// Whether the document's major or minor grid snaps.
bool documentSnapsToGrid(const VLDDocument* document);
// Sets the position items (from index 2) in italics while no grid snaps and plain again once one does;
// *italic records which they show and is only changed when the look changes.
void italicizeSnapMenuItems(platform::Menu& menu, bool gridSnaps, bool* italic);
// Checks exactly the items titled name; none without a name.
void checkSnapMenuItems(platform::Menu& menu, const std::optional<std::string>& name);
