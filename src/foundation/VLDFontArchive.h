#pragma once

#include <cstdint>

// Fonts in our typed archive stream: the family, face and PostScript names and the size. A font whose face
// is not installed reads as a failure, which each reader answers with its own fallback.
inline constexpr std::uint8_t kFontArchiveTag = 0x20;

// Registers the font coder with the archive stream; later calls do nothing. Any thread.
void registerFontArchiveCoder();
