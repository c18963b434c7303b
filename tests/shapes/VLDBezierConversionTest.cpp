#include "shapes/PathElementText.h"
#include "shapes/VLDBezier.h"

#include "foundation/VLDArchiveClassRegistry.h"
#include "model/GraphicFakes.h"
#include "shapes/PathClassNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using platform::Ref;

namespace {

// Stands in for a path class that is not built here: a path graphic answering another class name.
template <const std::string_view& Name> class NamedPathClass : public VLDBezier {
public:
    std::string_view className() const override { return Name; }

protected:
    Ref<VLDGraphic> makeGraphicOfSameClass() const override { return platform::make<NamedPathClass>(); }
};

template <const std::string_view& Name> void registerUnlessBuilt() {
    VLDArchiveClassRegistry::registerGraphicClass(Name,
                                                  [] { return platform::make<NamedPathClass<Name>>(); });
}

class PathConversionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The real classes win where they are built; the stand-ins register only the missing names.
        registerShapeGraphicClasses();
        registerUnlessBuilt<pathclass::kLine>();
        registerUnlessBuilt<pathclass::kPath>();
        registerUnlessBuilt<pathclass::kContinuousBezier>();
        registerUnlessBuilt<pathclass::kPolygon>();
        registerUnlessBuilt<pathclass::kCircle>();
    }

    Ref<VLDBezier> pathGraphic(const std::string& text, std::string_view className = VLDBezier::kClassName) {
        const Ref<VLDBezier> graphic =
            platform::refCast<VLDBezier>(VLDArchiveClassRegistry::newObjectOfGraphicClass(className));
        graphic->setBezPath(pathFromText(text));
        graphic->setGraphicDocument(&doc);
        return graphic;
    }

    // A closed polyline through count points on the circle of radius 50 about (100, 100).
    Ref<VLDBezier> circlePolygon(int count) {
        const Ref<VLDBezier> graphic = platform::make<VLDBezier>();
        const Ref<platform::BezierPath> path = platform::BezierPath::path();
        for (int i = 0; i < count; ++i) {
            const double angle = 2 * std::numbers::pi * i / count;
            const platform::Point p{100 + 50 * std::cos(angle), 100 + 50 * std::sin(angle)};
            i == 0 ? path->moveTo(p) : path->lineTo(p);
        }
        path->closePath();
        graphic->setBezPath(path);
        graphic->setGraphicDocument(&doc);
        return graphic;
    }

    static std::string textOf(const Ref<VLDGraphic>& graphic) {
        const auto* bezier = dynamic_cast<const VLDBezier*>(graphic.get());
        return bezier ? elementText(*bezier->bezPath()) : "not a path graphic";
    }

    FakeDocument doc;
};

} // namespace

TEST_F(PathConversionTest, ClassRulesAcceptAndMakeTheTargetClass) {
    struct Case {
        const char* name;
        std::string path;
        std::string_view sourceClass;
        std::string_view target;
        bool accepted;
        std::vector<std::string> expected; // element text of each graphic made
    };
    const Case cases[] = {
        {"an all-curve path to its own class: refused, though a copy is still made",
         "M 0,0 C 0,10 10,10 10,0",
         VLDBezier::kClassName,
         VLDBezier::kClassName,
         false,
         {"M 0,0 C 0,10 10,10 10,0"}},
        {"a path with a line to its own class: the line a straight cubic",
         "M 0,0 L 30,0 C 30,10 40,10 40,0",
         VLDBezier::kClassName,
         VLDBezier::kClassName,
         true,
         {"M 0,0 C 10,0 20,0 30,0 C 30,10 40,10 40,0"}},
        {"a line graphic to a polyline: refused",
         "M 0,0 L 10,10",
         pathclass::kLine,
         pathclass::kPath,
         false,
         {}},
        {"a curve to a polyline: its chord",
         "M 0,0 C 0,10 10,10 10,0 L 20,0",
         VLDBezier::kClassName,
         pathclass::kPath,
         true,
         {"M 0,0 L 10,0 L 20,0"}},
        {"a polyline to a bezier: every line a straight cubic",
         "M 0,0 L 30,0 L 30,30",
         pathclass::kPath,
         VLDBezier::kClassName,
         true,
         {"M 0,0 C 10,0 20,0 30,0 C 30,10 30,20 30,30"}},
        {"one element to a bezier: refused", "M 5,5", pathclass::kPath, VLDBezier::kClassName, false, {}},
        {"a bezier to a smooth bezier keeps its lines",
         "M 0,0 L 30,0 L 30,30",
         VLDBezier::kClassName,
         pathclass::kContinuousBezier,
         true,
         {"M 0,0 L 30,0 L 30,30"}},
        {"two elements to a smooth bezier: refused",
         "M 0,0 L 30,0",
         VLDBezier::kClassName,
         pathclass::kContinuousBezier,
         false,
         {}},
        {"an open polyline to a polygon: curved and closed",
         "M 0,0 L 30,0 L 30,30",
         pathclass::kPath,
         pathclass::kPolygon,
         true,
         {"M 0,0 C 10,0 20,0 30,0 C 30,10 30,20 30,30 Z M 0,0"}},
        {"segments to lines: one line graphic each",
         "M 0,0 L 30,0 L 30,30",
         VLDBezier::kClassName,
         pathclass::kLine,
         true,
         {"M 0,0 L 30,0", "M 30,0 L 30,30"}},
        {"a class that is not registered: refused",
         "M 0,0 L 30,0 L 30,30",
         VLDBezier::kClassName,
         "VLDNoSuchShape",
         false,
         {}},
    };
    for (const Case& test : cases) {
        const Ref<VLDBezier> source = pathGraphic(test.path, test.sourceClass);
        const std::string before = elementText(*source->bezPath());
        EXPECT_EQ(source->acceptsConvertToClass(test.target), test.accepted) << test.name;
        const std::vector<Ref<VLDGraphic>> made = source->convertToClass(test.target);
        std::vector<std::string> texts;
        for (const Ref<VLDGraphic>& graphic : made) {
            texts.push_back(textOf(graphic));
            EXPECT_EQ(graphic->className(), test.target) << test.name;
        }
        EXPECT_EQ(texts, test.expected) << test.name;
        EXPECT_EQ(elementText(*source->bezPath()), before) << test.name << ": the source must not change";
    }
}

TEST_F(PathConversionTest, ShortSegmentCircleBecomesTheCircleOfItsBounds) {
    const Ref<VLDBezier> polygon = circlePolygon(24);
    EXPECT_TRUE(polygon->acceptsConvertToClass(pathclass::kCircle));
    const std::vector<Ref<VLDGraphic>> circles = polygon->convertToClass(pathclass::kCircle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0]->className(), pathclass::kCircle);
    // The circle's rect; its fitted curves overshoot it by a ten-millionth of the radius.
    const platform::Rect bounds = circles[0]->hiddenBounds();
    EXPECT_NEAR(bounds.origin.x, 50, 1e-6);
    EXPECT_NEAR(bounds.origin.y, 50, 1e-6);
    EXPECT_NEAR(bounds.size.width, 100, 1e-6);
    EXPECT_NEAR(bounds.size.height, 100, 1e-6);

    const Ref<VLDBezier> square = pathGraphic("M 50,50 L 150,50 L 150,150 L 50,150 Z");
    EXPECT_FALSE(square->acceptsConvertToClass(pathclass::kCircle));
    EXPECT_TRUE(square->convertToClass(pathclass::kCircle).empty());
}
