#pragma once

class DXFHatchEntity;
class VLDGradientFill;
class VLDLayer;

// Gives a HATCH the gradient of a graphic on layer: its two colours in order, the shape (LINEAR for the
// linear kinds, HEMISPHERICAL for spot and conical ones), the angle in the layer's orientation and, for
// the round kinds, the centring from the radius. Other kinds keep the HATCH's default angle and shape.
void loadDXFHatch(const VLDGradientFill& fill, DXFHatchEntity& hatch, const VLDLayer& layer);
