#pragma once

#include <string>

class VLDColorModification;
class VLDGraphic;
class VLDScale;
class VLDUnits;

// The layer that holds a graphic.
class GraphicLayer {
public:
    virtual ~GraphicLayer() = default;
    virtual bool layerLock() const = 0;
    virtual bool verticesLayerCloak() const = 0;
    virtual bool guidelinesLayerCloakIsOn() const = 0;
    // A canvas length in the units of the layer's drawing scale.
    virtual double docLengthFromNativeLength(double length) const = 0;
    // A canvas coordinate measured from the scale's origin along its axis directions.
    virtual double xNativePositionFromXScreenPosition(double x) const = 0;
    virtual double yNativePositionFromYScreenPosition(double y) const = 0;
    // The other way: a length in the scale's units as canvas points (signed by the axis directions for
    // x and y), and a native position as a canvas coordinate.
    virtual double nativeLengthFromDocLength(double length) const = 0;
    virtual double xNativeLengthFromDocLength(double length) const = 0;
    virtual double yNativeLengthFromDocLength(double length) const = 0;
    virtual double xScreenPositionFromXNativePosition(double x) const = 0;
    virtual double yScreenPositionFromYNativePosition(double y) const = 0;
    // The units of the layer's drawing scale, for reading typed lengths; null for plain points.
    virtual const VLDUnits* layerUnits() const = 0;
    // The layer's drawing scale, for writing measured values; null for a layer without one.
    virtual const VLDScale* layerScale() const { return nullptr; }
    // The tint, opacity and outline the layer draws its graphics with.
    virtual const VLDColorModification* layerColorModification() const = 0;
    // The graphic of the layer, group members included, that bears tagString; null when none.
    virtual VLDGraphic* layerGraphicWithTagString(const std::string&) const { return nullptr; }
};
