#pragma once

#include <QMimeData>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform::qt {

// Starts our views' drags as Qt drags. Installed by the application object.
void installDraggingStarter();

// The data of a type that a drag from this program carries, as a drop target of this program reads it;
// none for a drag from another program. Data offered within the program only is never shown to others.
std::optional<std::vector<std::uint8_t>> localDragData(const QMimeData* mimeData, std::string_view type);

} // namespace platform::qt
