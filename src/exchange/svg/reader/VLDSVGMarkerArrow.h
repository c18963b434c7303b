#pragma once

// The marker state of one level of the SVG style stack. Markers are not read yet: every level holds the
// arrow that is off at both ends and along the path.
struct VLDSVGMarkerArrow {
    bool arrowAtFrontEnd = false;
    bool arrowAtBackEnd = false;
    bool arrowForEachSegment = false;
    bool arrowIsOn() const { return arrowAtFrontEnd || arrowAtBackEnd || arrowForEachSegment; }
};
