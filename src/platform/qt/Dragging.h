#pragma once

#include "platform/Object.h"
#include "platform/Pasteboard.h"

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

// The drag's data as a pasteboard a drop target reads: a drag from this program with all its types, one
// from another program with its types, file and other URLs as lines of "public.file-url" and "public.url"
// and its text as "public.utf8-plain-text". A type whose data is larger than kMaxDropDataSize is left out,
// as are further types once kMaxDropTotalSize is reached; null for no data.
inline constexpr std::size_t kMaxDropDataSize = 64u << 20;
inline constexpr std::size_t kMaxDropTotalSize = 128u << 20;
Ref<Pasteboard> dragPasteboard(const QMimeData* mimeData);

} // namespace platform::qt
