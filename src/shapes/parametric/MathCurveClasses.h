#pragma once

// Registers the function curves drawn in rotated rectangles with the archive class registry.
void registerMathCurveGraphicClasses();
