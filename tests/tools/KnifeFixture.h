#pragma once

#include "canvas/MouseFixture.h"

#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/GraphicsContext.h"

#include <string>
#include <vector>

// A drawing view on a one-layer document with scripted mouse events (the fake window's half handle is 2
// units), and path graphics of straight segments added to its layer.
class KnifeFixture : public MouseFixture {
public:
    platform::Ref<VLDBezier> addPath(const std::vector<platform::Point>& points, bool closed = false,
                                     const std::string& name = {}) {
        platform::Ref<platform::BezierPath> outline = platform::BezierPath::path();
        outline->appendPoints(points);
        if (closed)
            outline->closePath();
        platform::Ref<VLDBezier> path = platform::make<VLDBezier>();
        path->setBezPath(outline);
        if (!name.empty())
            path->setNameGraphic(name);
        document->addGraphic(path);
        view->queueUpdateOnScreenGraphics();
        return path;
    }
};

inline void expectNear(platform::Point actual, platform::Point expected, double tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

// A closed square of side 100 from (100, 100).
inline const std::vector<platform::Point> kKnifeSquare = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};

// A transparent bitmap of the drawing's first size × size points and a context drawing into it.
struct KnifeCanvas {
    explicit KnifeCanvas(int size)
        : bitmap(platform::BitmapImageRep::create(size, size, 8, 4, true, false,
                                                  platform::kCalibratedRGBColorSpace, 4 * size)),
          context(platform::GraphicsContext::contextWithBitmapImageRep(bitmap)) {}
    unsigned alphaAt(platform::Point point) {
        context->flushGraphics();
        unsigned samples[4] = {};
        bitmap->getPixel(static_cast<int>(point.x), static_cast<int>(point.y), samples);
        return samples[3];
    }
    platform::Ref<platform::BitmapImageRep> bitmap;
    platform::Ref<platform::GraphicsContext> context;
};
