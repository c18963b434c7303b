#pragma once

#include <filesystem>

// The drawing fixtures the shell opens: one drawing in the plain and the binary format.
inline const std::filesystem::path kDrawingFixtures =
    std::filesystem::path(VELONMAR_FIXTURES_DIR) / "document";
inline const std::filesystem::path kDrawingFixture = kDrawingFixtures / "three-layers.vmdraw";
inline const std::filesystem::path kBinaryDrawingFixture = kDrawingFixtures / "three-layers.vmddata";
