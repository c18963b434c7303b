/*
 * Writes a Bézier path as one line of text and builds a path from such a line, which lets a test
 * compare or spell out a whole path as a string. pathText() walks the elements in order, and
 * pathFromText() reads the same letters and points back. Coordinates are rounded on the way out,
 * so finer detail does not survive the round trip.
 */
#pragma once

#include "platform/BezierPath.h"

#include <cmath>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

// Elements as text: "M0,0 L10,0 C1,2 3,4 5,6 Z", numbers rounded to 1e-3.
inline std::string pathText(const platform::BezierPath& path) {
    std::ostringstream out;
    auto number = [&](double v) {
        const double r = std::round(v * 1000) / 1000;
        // Folds negative zero into plain zero: -0.0004 rounds to -0, which would print as "-0" and
        // differ from "0".
        out << (r == 0 ? 0.0 : r);
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        platform::Point pts[3];
        const platform::PathElement kind = path.elementAt(i, pts);
        if (i > 0)
            out << ' ';
        const int n = kind == platform::PathElement::curveTo     ? 3
                      : kind == platform::PathElement::closePath ? 0
                                                                 : 1;
        out << "MLCZ"[static_cast<int>(kind)];
        for (int k = 0; k < n; ++k) {
            out << (k ? " " : "");
            number(pts[k].x);
            out << ',';
            number(pts[k].y);
        }
    }
    return out.str();
}

// A path from text in the same form: "M0,0 L10,0 C1,2 3,4 5,6 Z".
inline platform::Ref<platform::BezierPath> pathFromText(const std::string& text) {
    auto path = platform::BezierPath::path();
    std::istringstream in(text);
    std::string word;
    auto point = [&](std::istringstream& s) {
        platform::Point p;
        char comma = 0;
        s >> p.x >> comma >> p.y;
        return p;
    };
    while (in >> word) {
        std::istringstream rest(word.substr(1));
        switch (word[0]) {
        case 'M':
            path->moveTo(point(rest));
            break;
        case 'L':
            path->lineTo(point(rest));
            break;
        case 'C': {
            const platform::Point c1 = point(rest);
            // A curve spans three words: "C1,2" holds the first control, and the other two points
            // come from the outer stream.
            std::string w2, w3;
            in >> w2 >> w3;
            std::istringstream r2(w2), r3(w3);
            const platform::Point c2 = point(r2);
            // The text puts the end point last, while curveTo() takes it first.
            path->curveTo(point(r3), c1, c2);
            break;
        }
        case 'Z':
            path->closePath();
            break;
        default:
            break;
        }
    }
    return path;
}

// The closed polygon through the corners, in their order.
inline platform::Ref<platform::BezierPath> closedPolygonPath(const std::vector<platform::Point>& corners) {
    auto path = platform::BezierPath::path();
    path->appendPoints(corners);
    path->closePath();
    return path;
}
