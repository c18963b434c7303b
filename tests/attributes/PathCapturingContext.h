#pragma once

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/RecordingGraphicsContext.h"

#include <string>
#include <vector>

// Whether the path holds a curve: ovals and rings do, squares and frames do not.
inline bool pathHasCurve(const platform::BezierPath& path) {
    for (int i = 0; i < path.elementCount(); ++i) {
        if (path.elementAt(i) == platform::PathElement::curveTo)
            return true;
    }
    return false;
}

// A recording context that also keeps a copy of every path it strokes, fills or clips to, with its line
// settings and dash as they were at that moment, and the colour it was drawn in.
class PathCapturingContext : public platform::RecordingGraphicsContext {
public:
    enum class Kind { stroke, fill, clip };
    struct Drawn {
        Kind kind;
        platform::Ref<platform::BezierPath> path;
        platform::Ref<const platform::Color> color;
    };

    static platform::Ref<PathCapturingContext> context() { return platform::make<PathCapturingContext>(); }

    const std::vector<Drawn>& drawn() const { return paths; }
    std::vector<Drawn> drawn(Kind kind) const {
        std::vector<Drawn> found;
        for (const Drawn& d : paths) {
            if (d.kind == kind)
                found.push_back(d);
        }
        return found;
    }
    void clear() {
        paths.clear();
        clearLog();
    }

    void strokePath(const platform::BezierPath& path, const platform::Color& color) override {
        paths.push_back({Kind::stroke, path.copy(), platform::Ref<const platform::Color>::retaining(&color)});
        RecordingGraphicsContext::strokePath(path, color);
    }
    void fillPath(const platform::BezierPath& path, const platform::Color& color) override {
        paths.push_back({Kind::fill, path.copy(), platform::Ref<const platform::Color>::retaining(&color)});
        RecordingGraphicsContext::fillPath(path, color);
    }
    void clipToPath(const platform::BezierPath& path, platform::WindingRule rule) override {
        paths.push_back({Kind::clip, path.copy(), nullptr});
        RecordingGraphicsContext::clipToPath(path, rule);
    }
    using RecordingGraphicsContext::clipToPath;

private:
    std::vector<Drawn> paths;
};
