/*
 * Translates numeric style codes into platform cap and join values. The two code sets differ: 2 is
 * a square cap but a bevel join.
 */
#include "foundation/DrawingHelpers.h"

platform::LineCapStyle cgLineCapFromCapStyle(unsigned style) {
    switch (style) {
    case 1:
        return platform::LineCapStyle::round;
    case 2:
        return platform::LineCapStyle::square;
    default:
        return platform::LineCapStyle::butt;
    }
}

platform::LineJoinStyle cgLineJoinFromJoinStyle(unsigned style) {
    switch (style) {
    case 1:
        return platform::LineJoinStyle::round;
    case 2:
        return platform::LineJoinStyle::bevel;
    default:
        return platform::LineJoinStyle::miter;
    }
}
