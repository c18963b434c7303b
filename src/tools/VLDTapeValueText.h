#pragma once

#include "platform/Geometry.h"

#include <string>

class VLDDisplayDetails;
class VLDDocument;
class VLDLayer;

// How the tape's readouts write values: lengths, positions and angles as the drawing's display details
// write them (units, precision, angle format) through the active layer's scale. Without a drawing the
// values show as they are, in canvas units with two decimals; an angle form the details cannot write
// reads in degrees with one.
class VLDTapeValueText {
public:
    explicit VLDTapeValueText(VLDDocument* document) : document(document) {}

    // A native length.
    std::string length(double nativeLength) const;
    // A position in drawing-view coordinates, along x or along y.
    std::string across(double x) const;
    std::string down(double y) const;
    // An angle in drawing-view radians.
    std::string angle(double radians) const;

private:
    const VLDLayer* layer() const;
    VLDDisplayDetails* details() const;

    VLDDocument* document;
};
