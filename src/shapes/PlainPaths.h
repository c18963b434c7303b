#pragma once

class VLDGraphic;

// Paths whose bounds and drawing come from their own path and immutable style alone, so that several
// threads may work on different ones, or draw one into different bitmaps, at once.

// A path, line or polygon (subclasses measure in ways of their own) with no annotation laid out as text,
// no brush artwork, no arrows (whose shapes may be graphics of their own) and no shadow measured through
// its view: its painted bounds can be worked out on another thread beside other graphics'.
bool measuredFromOwnGeometry(const VLDGraphic& graphic);

// Measured from its own geometry and drawn without anything that caches while it draws or reads the view:
// no crossover jumps, gradient, pattern, hatch, centre mark or colour that paints an image, and not
// selected (the bounds of a selected graphic follow its view's handles). Its drawing bounds are then its
// exact bounds.
bool drawnFromOwnGeometry(const VLDGraphic& graphic);

// Measured from its own geometry, or a rectangle so measured (square corners, measured by the rectangle
// itself), with no annotation, crossover jumps or centre mark: its hidden and visible bounds, once
// measured, stay right for as long as the graphic itself is untouched, in a document or out of it.
bool boundsKeptWhileUntouched(const VLDGraphic& graphic);
