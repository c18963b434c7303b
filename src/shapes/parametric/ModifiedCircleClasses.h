#pragma once

// Registers the circles changed at one place (flat and double flat circles) with the archive class
// registry, each with its creation cursor.
void registerModifiedCircleGraphicClasses();
