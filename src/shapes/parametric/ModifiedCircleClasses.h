#pragma once

// Registers the circles changed at one place (flat, double flat, cog and key circles) with the archive class
// registry, each with its creation cursor.
void registerModifiedCircleGraphicClasses();
