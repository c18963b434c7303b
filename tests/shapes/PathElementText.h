#pragma once

#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

// Paths of the path-editing tests written and read as element text: "M x,y", "L x,y", "C c1x,c1y c2x,c2y
// x,y" and "Z", separated by spaces; numbers are rounded to 1e-6 so that results computed in floating
// point compare with the values worked out by hand.

inline std::string pointText(platform::Point p) {
    const auto rounded = [](double v) {
        const double r = std::round(v * 1e6) / 1e6;
        return r == 0 ? 0.0 : r; // no "-0"
    };
    std::ostringstream text;
    text.precision(12);
    text << rounded(p.x) << ',' << rounded(p.y);
    return text.str();
}

// A rect as its origin and size, "x,y w,h".
inline std::string rectText(const platform::Rect& r) {
    return pointText(r.origin) + " " + pointText({r.size.width, r.size.height});
}

inline std::string elementText(const platform::BezierPath& path) {
    std::string text;
    for (int i = 0; i < path.elementCount(); ++i) {
        platform::Point points[3];
        if (!text.empty())
            text += ' ';
        switch (path.elementAt(i, points)) {
        case platform::PathElement::moveTo:
            text += "M " + pointText(points[0]);
            break;
        case platform::PathElement::lineTo:
            text += "L " + pointText(points[0]);
            break;
        case platform::PathElement::curveTo:
            text += "C " + pointText(points[0]) + ' ' + pointText(points[1]) + ' ' + pointText(points[2]);
            break;
        case platform::PathElement::closePath:
            text += "Z";
            break;
        }
    }
    return text;
}

// A path from the same text (a close appends its trailing move, as the path store does).
inline platform::Ref<platform::BezierPath> pathFromText(const std::string& text) {
    const platform::Ref<platform::BezierPath> path = platform::BezierPath::path();
    std::istringstream in(text);
    std::string op;
    const auto point = [&in]() {
        std::string word;
        in >> word;
        platform::Point p;
        std::sscanf(word.c_str(), "%lf,%lf", &p.x, &p.y);
        return p;
    };
    while (in >> op) {
        if (op == "M") {
            path->moveTo(point());
        } else if (op == "L") {
            path->lineTo(point());
        } else if (op == "C") {
            const platform::Point c1 = point();
            const platform::Point c2 = point();
            path->curveTo(point(), c1, c2);
        } else if (op == "Z") {
            path->closePath();
        }
    }
    return path;
}
