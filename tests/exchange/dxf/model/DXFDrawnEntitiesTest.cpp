// What the kinds of entity a CAD program draws become, read from a drawing ezdxf wrote
// (tests/fixtures/exchange/dxf/make-ezdxf-entities.py) beside `ezdxf draw`'s picture of it.
#include "exchange/DXFDrawing.h"

#include "annotations/VLDDimension.h"
#include "annotations/VLDFullDimension.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDHatchPath.h"
#include "document/VLDLayer.h"
#include "exchange/dxf/model/DXFHeaderSection.h"
#include "exchange/dxf/model/DXFImportedDrawing.h"
#include "model/VLDGroup.h"
#include "model/VLDInteractive.h"
#include "shapes/VLDBezier.h"
#include "text/VLDTextArea.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/CubicBezier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <span>
#include <string>
#include <vector>

using platform::Point;
using platform::Ref;

namespace {

constexpr double kPointsPerMillimetre = 72 / 25.4;

const Ref<DXFDrawing>& entitiesDrawing() {
    static const Ref<DXFDrawing> drawing = crosslinkedDXFDrawing(dxfFixtureText("ezdxf-entities.dxf"));
    return drawing;
}

const VLDLayer* drawnLayer(const DXFDrawing& drawing, const std::string& name) {
    for (const Ref<VLDLayer>& layer : drawing.vldLayers())
        if (layer->layerName() == name)
            return layer.get();
    ADD_FAILURE() << "no layer " << name;
    return nullptr;
}

// The graphics of a layer of one class, in layer order.
std::vector<const VLDGraphic*> drawnOfClass(const VLDLayer& layer, std::string_view className) {
    std::vector<const VLDGraphic*> found;
    for (const Ref<VLDGraphic>& graphic : layer.layerGraphics())
        if (graphic->className() == className)
            found.push_back(graphic.get());
    return found;
}

std::array<long, 3> drawnBytes(const Ref<const platform::Color>& color) {
    return {std::lround(color->redComponent() * 255), std::lround(color->greenComponent() * 255),
            std::lround(color->blueComponent() * 255)};
}

// A DXF point of the fixture (millimetres) in drawing points.
Point drawnPoint(const DXFDrawing& drawing, double x, double y) {
    return drawing.dxfHeader()->vldPointWithDXFX(x, y);
}

void expectNear(Point shown, Point wanted, double tolerance, const std::string& what) {
    EXPECT_NEAR(shown.x, wanted.x, tolerance) << what;
    EXPECT_NEAR(shown.y, wanted.y, tolerance) << what;
}

TEST(DXFDrawnEntities, ByLayerWrittenOutAndTopLevelByBlockShowInRealColours) {
    ASSERT_TRUE(entitiesDrawing());
    const VLDLayer& walls = *drawnLayer(*entitiesDrawing(), "Walls");
    const std::vector<const VLDGraphic*> lines = drawnOfClass(walls, "VLDLine");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(drawnBytes(lines[0]->graphicStyle()->lineColor()), (std::array<long, 3>{255, 0, 0}))
        << "62 = 256 is the layer's red";
    const std::vector<const VLDGraphic*> fills = drawnOfClass(walls, "VLDPolygon");
    ASSERT_EQ(fills.size(), 1u) << "the BYBLOCK hatch";
    ASSERT_TRUE(fills[0]->graphicStyle()->drawsFill());
    EXPECT_EQ(drawnBytes(fills[0]->graphicStyle()->fillColor()), (std::array<long, 3>{0, 0, 0}))
        << "BYBLOCK at the top shows in the foreground colour, not white";
}

TEST(DXFDrawnEntities, DashesFollowTheLineTypeScalesWithButtEnds) {
    ASSERT_TRUE(entitiesDrawing());
    const std::vector<const VLDGraphic*> lines =
        drawnOfClass(*drawnLayer(*entitiesDrawing(), "Dashes"), "VLDLine");
    ASSERT_EQ(lines.size(), 2u);
    // DASHED is 1.27 on and 0.254 off; $LTSCALE is 2, the second line's own scale 0.5.
    const struct { double scale; } rows[] = {{2}, {1}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Ref<const VLDDashPattern> dashes = lines[i]->dashPattern();
        ASSERT_TRUE(dashes && dashes->dash()) << i;
        ASSERT_EQ(dashes->patternDash().size(), 2u) << i;
        EXPECT_NEAR(dashes->patternDash()[0], 1.27 * rows[i].scale * kPointsPerMillimetre, 1e-9) << i;
        EXPECT_NEAR(dashes->patternDash()[1], 0.254 * rows[i].scale * kPointsPerMillimetre, 1e-9) << i;
        EXPECT_EQ(lines[i]->graphicStyle()->lineCapStyle(), kLineCapButt)
            << "square caps would cover gaps narrower than the line";
    }
    const std::vector<const VLDGraphic*> solid =
        drawnOfClass(*drawnLayer(*entitiesDrawing(), "Walls"), "VLDLine");
    ASSERT_EQ(solid.size(), 1u);
    EXPECT_EQ(solid[0]->graphicStyle()->lineCapStyle(), kLineCapSquare) << "solid lines keep their caps";
}

TEST(DXFDrawnEntities, FrozenLayersComeInOff) {
    ASSERT_TRUE(entitiesDrawing());
    EXPECT_EQ(drawnLayer(*entitiesDrawing(), "Frozen")->layerState(), VLDLayer::kLayerStateOff);
    EXPECT_NE(drawnLayer(*entitiesDrawing(), "Walls")->layerState(), VLDLayer::kLayerStateOff);
}

TEST(DXFDrawnEntities, SplinesThroughFitPointsOnlyPassThroughThem) {
    ASSERT_TRUE(entitiesDrawing());
    const std::vector<const VLDGraphic*> curves =
        drawnOfClass(*drawnLayer(*entitiesDrawing(), "Walls"), "VLDBezier");
    ASSERT_EQ(curves.size(), 1u);
    const platform::BezierPath& path = *curves[0]->bezPath();
    const Point fits[] = {{50, 0}, {60, 15}, {75, 5}, {90, 20}};
    ASSERT_EQ(path.elementCount(), 4);
    for (int i = 0; i < 4; ++i)
        expectNear(path.elementEndPoint(i), drawnPoint(*entitiesDrawing(), fits[i].x, fits[i].y), 1e-6,
                   "fit point " + std::to_string(i));
    // Between them it runs where ezdxf draws it: points of its curve (mm) halfway along each piece.
    const Point halfway[] = {{53.874, 9.655}, {67.313, 10.394}, {83.473, 9.731}};
    for (int i = 1; i < 4; ++i) {
        std::array<Point, 3> controls{};
        ASSERT_EQ(path.elementAt(i, controls), platform::PathElement::curveTo);
        const platform::CubicBezier piece{path.elementEndPoint(i - 1), controls[0], controls[1], controls[2]};
        expectNear(piece.pointAt(0.5), drawnPoint(*entitiesDrawing(), halfway[i - 1].x, halfway[i - 1].y),
                   0.1 * kPointsPerMillimetre, "piece " + std::to_string(i));
    }
}

TEST(DXFDrawnEntities, TitleBlocksShowVisibleAttributesOnlyAndKeepTheirPlace) {
    ASSERT_TRUE(entitiesDrawing());
    const VLDLayer& notes = *drawnLayer(*entitiesDrawing(), "Notes");
    std::size_t texts = 0;
    for (const Ref<VLDGraphic>& graphic : notes.layerGraphics())
        texts += graphic->className().find("Text") != std::string_view::npos;
    EXPECT_EQ(texts, 1u) << "the visible attribute only";
    // Neither the definitions at (250, 130) nor the hidden attribute at (250, 200) count in the extent.
    const platform::Rect& extent = entitiesDrawing()->dxfHeader()->drawingBounds();
    EXPECT_NEAR(extent.origin.y + extent.size.height, 60, 1e-6);
    EXPECT_NEAR(extent.origin.x + extent.size.width, 180, 1e-6);
}

TEST(DXFDrawnEntities, ArrayInsertsShowEveryCell) {
    ASSERT_TRUE(entitiesDrawing());
    // The cell's square lies on layer 0, which takes the insert's layer.
    const VLDLayer& cells = *drawnLayer(*entitiesDrawing(), "Walls");
    const VLDGroup* array = nullptr;
    for (const Ref<VLDGraphic>& graphic : cells.layerGraphics())
        if (const auto* group = dynamic_cast<const VLDGroup*>(graphic.get());
            group && group->groupArray().size() == 6)
            array = group;
    ASSERT_TRUE(array) << "3 columns by 2 rows";
    const platform::Rect all = array->hiddenBounds();
    EXPECT_NEAR(all.size.width, 25 * kPointsPerMillimetre, 0.01) << "two spacings of 10 and a cell of 5";
    EXPECT_NEAR(all.size.height, 13 * kPointsPerMillimetre, 0.01) << "one spacing of 8 and a cell of 5";
}

TEST(DXFDrawnEntities, LeadersAreaAndFacesAndPointsDraw) {
    ASSERT_TRUE(entitiesDrawing());
    const DXFDrawing& drawing = *entitiesDrawing();
    const std::vector<const VLDGraphic*> leaders = drawnOfClass(*drawnLayer(drawing, "Notes"), "VLDPath");
    ASSERT_EQ(leaders.size(), 1u);
    expectNear(leaders[0]->bezPath()->elementEndPoint(0), drawnPoint(drawing, 50, 40), 1e-6, "leader tip");
    ASSERT_TRUE(leaders[0]->arrow());
    EXPECT_TRUE(leaders[0]->arrow()->arrowAtFrontEnd()) << "the head at the first vertex";
    EXPECT_FALSE(leaders[0]->arrow()->arrowAtBackEnd());

    const VLDLayer& areas = *drawnLayer(drawing, "Areas");
    const std::vector<const VLDGraphic*> filled = drawnOfClass(areas, "VLDPolygon");
    ASSERT_EQ(filled.size(), 2u) << "the SOLID and the TRACE";
    for (const VLDGraphic* area : filled) {
        EXPECT_TRUE(area->graphicStyle()->drawsFill());
        EXPECT_FALSE(area->graphicStyle()->drawsLine());
        EXPECT_EQ(drawnBytes(area->graphicStyle()->fillColor()), (std::array<long, 3>{0, 255, 255}));
    }
    // Corners 1, 2, 4, 3: the SOLID is a square, not a bow tie.
    const platform::BezierPath& solid = *filled[0]->bezPath();
    expectNear(solid.elementEndPoint(2), drawnPoint(drawing, 100, 50), 1e-6, "third corner drawn");
    expectNear(solid.elementEndPoint(3), drawnPoint(drawing, 90, 50), 1e-6, "fourth corner drawn");
    const std::vector<const VLDGraphic*> faces = drawnOfClass(areas, "VLDPath");
    ASSERT_EQ(faces.size(), 1u) << "the 3DFACE";
    EXPECT_FALSE(faces[0]->graphicStyle()->drawsFill());

    const std::vector<const VLDGraphic*> points = drawnOfClass(*drawnLayer(drawing, "Walls"), "VLDCircle");
    ASSERT_EQ(points.size(), 1u);
    EXPECT_TRUE(points[0]->graphicStyle()->drawsFill()) << "a dot";
    EXPECT_EQ(drawnBytes(points[0]->graphicStyle()->fillColor()), (std::array<long, 3>{255, 0, 0}));
    EXPECT_GE(points[0]->bezPath()->bounds().size.width, 1.0) << "wide enough to see";
}

} // namespace

// Circles, arcs, both kinds of polyline, inserts, solids, elliptic arcs and hatches in planes seen from below
// (as a CAD program's mirror leaves them) stand where their twins in the drawing's own axes stand, tracing
// the same outline from the same end; a line with the same extrusion keeps its world coordinates
// (tests/fixtures/exchange/dxf/make-ezdxf-mirrored-entities.py). A hatch's twin is its outline as ezdxf
// traces it, hatched again: the same area, drawn with other pieces.
TEST(DXFDrawnEntities, EntitiesInPlanesSeenFromBelowStandWhereTheirTwinsFaceUp) {
    const Ref<DXFDrawing> drawing = crosslinkedDXFDrawing(dxfFixtureText("ezdxf-mirrored-entities.dxf"));
    ASSERT_TRUE(drawing);
    const VLDLayer* mirrored = drawnLayer(*drawing, "Mirrored");
    const VLDLayer* up = drawnLayer(*drawing, "Up");
    ASSERT_TRUE(mirrored && up);
    struct Kind {
        const char* name;
        bool samePieces;
    };
    const std::array<Kind, 14> kinds{{{"circle", true},
                                      {"arc", true},
                                      {"bulged polyline", true},
                                      {"line", true},
                                      {"bulged 2D POLYLINE", true},
                                      {"insert of an L", true},
                                      {"three-cornered SOLID", true},
                                      {"quarter ellipse", true},
                                      {"hatch of lines, arcs and an ellipse", false},
                                      {"hatch of a bulged polyline", false},
                                      {"hatch of a spline and a line", false},
                                      {"text from its insertion point", true},
                                      {"text placed by its right end", true},
                                      // Its twin hangs from the line by the other mirror, its outline
                                      // starting at another corner.
                                      {"text fitted between its points", false}}};
    ASSERT_EQ(mirrored->layerGraphics().size(), kinds.size());
    ASSERT_EQ(up->layerGraphics().size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(kinds[i].name);
        const VLDGraphic& below = *mirrored->layerGraphics()[i];
        const VLDGraphic& twin = *up->layerGraphics()[i];
        // Twins of other pieces (the hatches' cubics where the arcs were, the fitted text's other mirror)
        // are checked by their bounds, good to a hundredth of a millimetre.
        const double near = kinds[i].samePieces ? 1e-6 : 0.01 * kPointsPerMillimetre;
        const platform::Rect a = below.visibleBounds(), b = twin.visibleBounds();
        expectNear(a.origin, b.origin, near, "the outline's corner");
        expectNear({a.size.width, a.size.height}, {b.size.width, b.size.height}, near, "the outline's size");
        if (!kinds[i].samePieces)
            continue;
        EXPECT_EQ(below.className(), twin.className());
        const Ref<platform::BezierPath> belowPath = below.bezPathForDrawing();
        const Ref<platform::BezierPath> twinPath = twin.bezPathForDrawing();
        ASSERT_EQ(belowPath == nullptr, twinPath == nullptr);
        if (!belowPath || belowPath->elementCount() == 0)
            continue;
        platform::Point first[3], twinFirst[3];
        belowPath->elementAt(0, first);
        twinPath->elementAt(0, twinFirst);
        expectNear(first[0], twinFirst[0], 1e-6, "where the outline starts");
        expectNear(belowPath->currentPoint(), twinPath->currentPoint(), 1e-6, "where the outline ends");
    }
}

// The exact extent of what graphic draws: its outlines (its members' through the transform it shows them
// by, whose own bounds are those of its transformed frame), each taken through placed.
platform::Rect drawnExtent(const VLDGraphic& graphic, const platform::AffineTransform& placed = {}) {
    platform::AffineTransform shown;
    const auto* group = dynamic_cast<const VLDGroup*>(&graphic);
    if (!group) {
        const Ref<platform::BezierPath> outline = graphic.bezPathForDrawing();
        if (!outline)
            return {};
        const Ref<platform::BezierPath> moved = outline->copy();
        moved->transformUsing(placed);
        return moved->bounds();
    }
    platform::AffineTransform through = placed;
    if (const auto* interactive = dynamic_cast<const VLDInteractive*>(group);
        interactive && interactive->shownMemberTransform(&shown))
        through.prependTransform(shown);
    platform::Rect all;
    for (const Ref<VLDGraphic>& member : group->groupArray()) {
        const platform::Rect part = drawnExtent(*member, through);
        all = all.size.width <= 0 && all.size.height <= 0 ? part : platform::unionRect(all, part);
    }
    return all;
}

// Each graphic of shown beside its twin, the graphic at the same place in twins: the same drawn extent,
// to within tolerance, named by its kind.
void expectTwinsDrawAlike(const VLDLayer& shown, const VLDLayer& twins, std::span<const char* const> kinds,
                          double tolerance) {
    ASSERT_EQ(shown.layerGraphics().size(), kinds.size());
    ASSERT_EQ(twins.layerGraphics().size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(kinds[i]);
        const platform::Rect a = drawnExtent(*shown.layerGraphics()[i]);
        const platform::Rect b = drawnExtent(*twins.layerGraphics()[i]);
        EXPECT_GT(a.size.width, 0);
        expectNear(a.origin, b.origin, tolerance, "the outline's corner");
        expectNear({a.size.width, a.size.height}, {b.size.width, b.size.height}, tolerance,
                   "the outline's size");
    }
}

// The extent of a drawing of one circle of radius 2 at (10, 5) in the plane of the extrusion whose codes
// follow 210 in extrusion.
void expectExtentOfOneCircleInPlane(const std::string& extrusion, const platform::Rect& expected) {
    const Ref<DXFDrawing> alone =
        crosslinkedDXFDrawing("0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n8\n0\n10\n10\n20\n5\n40\n2\n210\n" +
                              extrusion + "\n0\nENDSEC\n0\nEOF\n");
    ASSERT_TRUE(alone);
    const platform::Rect extent = alone->dxfHeader()->drawingBounds();
    expectNear(extent.origin, expected.origin, 1e-9, "the extent's corner");
    expectNear({extent.size.width, extent.size.height}, {expected.size.width, expected.size.height}, 1e-9,
               "the extent's size");
}

// Pattern hatches in a plane seen from below run as their patterns' mirrors: each beside its boundary in
// world coordinates hatched face up with the mirrored families, which ezdxf's own drawing of the pattern
// follows (make-ezdxf-mirrored-patterns.py).
TEST(DXFDrawnEntities, PatternsInPlanesSeenFromBelowRunAsTheirMirrors) {
    const Ref<DXFDrawing> drawing = crosslinkedDXFDrawing(dxfFixtureText("ezdxf-mirrored-patterns.dxf"));
    ASSERT_TRUE(drawing);
    const VLDLayer* mirrored = drawnLayer(*drawing, "Mirrored");
    const VLDLayer* up = drawnLayer(*drawing, "Up");
    ASSERT_TRUE(mirrored && up);
    const std::array<const char*, 2> kinds{"ANSI31 turned and scaled", "two families, one dashed"};
    ASSERT_EQ(mirrored->layerGraphics().size(), kinds.size());
    ASSERT_EQ(up->layerGraphics().size(), kinds.size());
    // The twins' boundaries are flattened to within half a micrometre, which moves where the seed lies.
    const double near = 0.001 * kPointsPerMillimetre;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(kinds[i]);
        const Ref<const VLDHatch> shown = mirrored->layerGraphics()[i]->graphicHatch();
        const Ref<const VLDHatch> twin = up->layerGraphics()[i]->graphicHatch();
        ASSERT_TRUE(shown && twin);
        EXPECT_NEAR(std::remainder(shown->angleHatch() - twin->angleHatch(), 2 * std::numbers::pi), 0, 1e-9);
        EXPECT_DOUBLE_EQ(shown->scaleHatch(), twin->scaleHatch());
        EXPECT_EQ(shown->seedHatch(), twin->seedHatch());
        ASSERT_EQ(shown->pathsHatch().size(), twin->pathsHatch().size());
        for (std::size_t k = 0; k < twin->pathsHatch().size(); ++k) {
            const VLDHatchPath& a = *shown->pathsHatch()[k];
            const VLDHatchPath& b = *twin->pathsHatch()[k];
            EXPECT_NEAR(std::remainder(shown->angleHatch() + a.angleHatchPath() -
                                           (twin->angleHatch() + b.angleHatchPath()),
                                       2 * std::numbers::pi),
                        0, 1e-9)
                << "family " << k << "'s direction";
            expectNear(a.seedVectorHatchPath(), b.seedVectorHatchPath(), near, "the family's seed");
            expectNear(a.offsetVectorHatchPath(), b.offsetVectorHatchPath(), 1e-9, "the family's offset");
            EXPECT_EQ(a.dashPatternHatchPath()->patternDash(), b.dashPatternHatchPath()->patternDash());
            EXPECT_NEAR(a.dashPatternHatchPath()->phaseDash(), b.dashPatternHatchPath()->phaseDash(), 1e-9);
        }
    }
}

// Records in planes tilted away from the drawing's show as seen from above: each beside ezdxf's outline of
// it in world coordinates with z dropped (make-ezdxf-tilted-entities.py).
TEST(DXFDrawnEntities, EntitiesInTiltedPlanesShowAsSeenFromAbove) {
    const Ref<DXFDrawing> drawing = crosslinkedDXFDrawing(dxfFixtureText("ezdxf-tilted-entities.dxf"));
    ASSERT_TRUE(drawing);
    const VLDLayer* tilted = drawnLayer(*drawing, "Tilted");
    const VLDLayer* up = drawnLayer(*drawing, "Up");
    ASSERT_TRUE(tilted && up);
    const std::array<const char*, 9> kinds{"circle at an elevation",
                                           "arc",
                                           "bulged polyline at an elevation",
                                           "2D POLYLINE",
                                           "insert of an L",
                                           "three-cornered SOLID",
                                           "whole ellipse",
                                           "partial ellipse",
                                           "hatch of a bulged polyline"};
    // The twins are flattened to within half a micrometre.
    expectTwinsDrawAlike(*tilted, *up, kinds, 0.001 * kPointsPerMillimetre);
    // The circle is the ellipse it shows as, an ellipse of its own; the other outlines are path graphics of
    // their own, the insert a group of them, their lines as wide as the file's (a free transform would
    // squash them with the shapes), the solid hatch a filled one.
    EXPECT_EQ(tilted->layerGraphics().front()->className(), "VLDRotatedOval");
    for (std::size_t i = 0; i < kinds.size(); ++i)
        EXPECT_FALSE(dynamic_cast<const VLDInteractive*>(tilted->layerGraphics()[i].get())) << kinds[i];
    const std::function<bool(const VLDGraphic&)> pathsOnly = [&](const VLDGraphic& graphic) {
        if (const auto* group = dynamic_cast<const VLDGroup*>(&graphic))
            return !dynamic_cast<const VLDInteractive*>(group) &&
                   std::ranges::all_of(group->groupArray(),
                                       [&](const Ref<VLDGraphic>& m) { return pathsOnly(*m); });
        return dynamic_cast<const VLDBezier*>(&graphic) != nullptr;
    };
    EXPECT_TRUE(pathsOnly(*tilted->layerGraphics()[4]));
    // The extent of a drawing of one circle tilted half a right angle about x is the ellipse it shows as.
    expectExtentOfOneCircleInPlane("0\n220\n-1\n230\n1",
                                   platform::makeRect(8, 3 / std::sqrt(2.0), 4, 4 / std::sqrt(2.0)));
}

// An insert in a tilted plane holding a text shows its line as a path graphic and its text, which the
// view would slant, through a free transform of its own.
TEST(DXFDrawnEntities, ATiltedInsertShowsItsLinesAsPathsAndItsTextsThroughTheView) {
    const Ref<DXFDrawing> drawing = crosslinkedDXFDrawing(
        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nTag\n70\n0\n10\n0\n20\n0\n0\nLINE\n8\n0\n10\n0\n20\n0\n11"
        "\n"
        "4\n21\n0\n0\nTEXT\n8\n0\n10\n0\n20\n1\n40\n1\n1\nA\n0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
        "0\nINSERT\n8\n0\n2\nTag\n10\n5\n20\n5\n210\n0\n220\n-1\n230\n1\n0\nENDSEC\n0\nEOF\n");
    ASSERT_TRUE(drawing);
    std::vector<const VLDGraphic*> drawn;
    for (const Ref<VLDLayer>& layer : drawing->vldLayers())
        for (const Ref<VLDGraphic>& graphic : layer->layerGraphics())
            drawn.push_back(graphic.get());
    ASSERT_EQ(drawn.size(), 1u);
    const VLDGraphic& insert = *drawn.front();
    ASSERT_FALSE(dynamic_cast<const VLDInteractive*>(&insert)) << insert.className();
    const auto* group = dynamic_cast<const VLDGroup*>(&insert);
    ASSERT_TRUE(group);
    std::vector<std::string> kinds;
    for (const Ref<VLDGraphic>& member : group->groupArray())
        kinds.push_back(std::string(member->className()));
    EXPECT_EQ(kinds, (std::vector<std::string>{"VLDBezier", "VLDFreeTransformInteractive"}));
    // The line runs 4 along the plane's x axis, which the view leaves as it is (a file of no units).
    EXPECT_NEAR(group->groupArray().front()->bezPath()->bounds().size.width, 4, 1e-9);
}

// Records in planes standing upright show as the lines they are seen from above: each beside ezdxf's
// outline of it in world coordinates with z dropped (make-ezdxf-edge-on-entities.py).
TEST(DXFDrawnEntities, EntitiesInUprightPlanesShowAsTheLinesSeenFromAbove) {
    const Ref<DXFDrawing> drawing = crosslinkedDXFDrawing(dxfFixtureText("ezdxf-edge-on-entities.dxf"));
    ASSERT_TRUE(drawing);
    const VLDLayer* edgeOn = drawnLayer(*drawing, "EdgeOn");
    const VLDLayer* up = drawnLayer(*drawing, "Up");
    ASSERT_TRUE(edgeOn && up);
    const std::array<const char*, 12> kinds{"circle at an elevation",
                                            "arc",
                                            "bulged polyline at an elevation",
                                            "2D POLYLINE",
                                            "insert of an L",
                                            "whole ellipse",
                                            "partial ellipse standing straight up",
                                            "insert of a tag, its text face up",
                                            "three-cornered SOLID",
                                            "text, face up where it stands",
                                            "multiline text turned in its plane",
                                            "multiline text running straight up"};
    expectTwinsDrawAlike(*edgeOn, *up, kinds, 0.001 * kPointsPerMillimetre);
    // No view of no area to draw through: each is drawn as its own outline, a fill by its line.
    for (const Ref<VLDGraphic>& graphic : edgeOn->layerGraphics())
        EXPECT_EQ(dynamic_cast<const VLDInteractive*>(graphic.get()), nullptr);
    const Ref<const VLDGraphicStyle> solid = edgeOn->layerGraphics().at(8)->graphicStyle();
    ASSERT_TRUE(solid);
    EXPECT_TRUE(solid->drawsLine() && !solid->drawsFill());
    // The extent of a drawing of one circle in the upright plane facing x is the line it shows as.
    expectExtentOfOneCircleInPlane("1\n220\n0\n230\n0", platform::makeRect(0, 8, 0, 4));
}

// MTEXTs in planes seen from below or tilted show as seen from above: each beside the same text laid out
// face up and placed by an insert as ezdxf's frame of the text shows it (make-ezdxf-plane-mtexts.py).
TEST(DXFDrawnEntities, MultilineTextsInOtherPlanesShowAsSeenFromAbove) {
    const Ref<DXFDrawing> drawing = crosslinkedDXFDrawing(dxfFixtureText("ezdxf-plane-mtexts.dxf"));
    ASSERT_TRUE(drawing);
    const VLDLayer* plane = drawnLayer(*drawing, "Plane");
    const VLDLayer* up = drawnLayer(*drawing, "Up");
    ASSERT_TRUE(plane && up);
    const std::array<const char*, 3> kinds{"seen from below, turned", "seen from below, along a direction",
                                           "tilted, along x"};
    expectTwinsDrawAlike(*plane, *up, kinds, 1e-6);
}

// Dimensions in planes seen from below or tilted, one lifted off the origin, show as seen from above: a
// linear one seen from below as the live dimension made face up in world coordinates, the others as
// ezdxf's outlines of their blocks in world coordinates (make-ezdxf-plane-dimensions.py).
TEST(DXFDrawnEntities, DimensionsInOtherPlanesShowAsSeenFromAbove) {
    const Ref<DXFDrawing> drawing = crosslinkedDXFDrawing(dxfFixtureText("ezdxf-plane-dimensions.dxf"));
    ASSERT_TRUE(drawing);
    const VLDLayer* plane = drawnLayer(*drawing, "Plane");
    const VLDLayer* up = drawnLayer(*drawing, "Up");
    ASSERT_TRUE(plane && up);
    const std::array<const char*, 5> kinds{"linear, seen from below", "radius, seen from below",
                                           "radius, tilted", "linear, tilted", "radius, tilted and lifted"};
    // The twins' outlines are flattened to within half a micrometre.
    expectTwinsDrawAlike(*plane, *up, kinds, 0.001 * kPointsPerMillimetre);
    ASSERT_FALSE(plane->layerGraphics().empty() || up->layerGraphics().empty());
    const auto* mirrored = dynamic_cast<const VLDFullDimension*>(plane->layerGraphics()[0].get());
    const auto* faceUp = dynamic_cast<const VLDFullDimension*>(up->layerGraphics()[0].get());
    ASSERT_TRUE(mirrored && faceUp) << "seen from below a linear dimension is still one";
    EXPECT_EQ(mirrored->className(), faceUp->className());
    ASSERT_TRUE(mirrored->dimension() && faceUp->dimension());
    EXPECT_NEAR(mirrored->dimension()->annotatePosition(), faceUp->dimension()->annotatePosition(), 1e-9)
        << "the text stands where it does face up";
}

// An attribute whose value is a multiline text shows it whole, as its text's own MTEXT shows it; a hidden
// one shows nothing (make-ezdxf-multiline-attributes.py).
TEST(DXFDrawnEntities, MultilineAttributesShowTheirWholeText) {
    const Ref<DXFDrawing> drawing = crosslinkedDXFDrawing(dxfFixtureText("ezdxf-multiline-attributes.dxf"));
    ASSERT_TRUE(drawing);
    const VLDLayer* attributes = drawnLayer(*drawing, "Attributes");
    const VLDLayer* twins = drawnLayer(*drawing, "Twins");
    ASSERT_TRUE(attributes && twins);
    const std::array<const char*, 1> kinds{"two lines, turned"};
    expectTwinsDrawAlike(*attributes, *twins, kinds, 1e-6);
    ASSERT_EQ(attributes->layerGraphics().size(), 1u);
    const auto* value = dynamic_cast<const VLDTextArea*>(attributes->layerGraphics()[0].get());
    ASSERT_TRUE(value);
    EXPECT_EQ(value->vldContents()->utf8String(), "Line one\nLine two");
    EXPECT_EQ(drawnLayer(*drawing, "Blocks")->layerGraphics().size(), 1u) << "the insert itself";
}

// A block's text stretches with an insert scaled without a turn, about the insertion point, as the insert
// of the block at its own size places it.
TEST(DXFDrawnEntities, TextsOfScaledInsertsStretchAboutTheInsertionPoint) {
    const struct { double xScale, yScale; } scales[] = {{1, 1}, {2, 2}, {1, 0.5}, {3, 1}};
    std::string entities;
    for (const auto& scale : scales)
        entities += "0\nINSERT\n8\n0\n2\nB\n10\n100\n20\n10\n41\n" + std::to_string(scale.xScale) + "\n42\n" +
                    std::to_string(scale.yScale) + "\n";
    const Ref<DXFDrawing> drawing = crosslinkedDXFDrawing(
        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n3\nB\n"
        "0\nMTEXT\n8\n0\n10\n0\n20\n0\n40\n2.5\n41\n30\n1\nScaled\n0\nENDBLK\n8\n0\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n" +
        entities + "0\nENDSEC\n0\nEOF\n");
    ASSERT_TRUE(drawing);
    const VLDLayer* layer = nullptr;
    for (const Ref<VLDLayer>& each : drawing->vldLayers())
        if (!each->layerGraphics().empty())
            layer = each.get();
    ASSERT_TRUE(layer);
    ASSERT_EQ(layer->layerGraphics().size(), std::size(scales));
    const Point at = drawnPoint(*drawing, 100, 10);
    const platform::Rect own = drawnExtent(*layer->layerGraphics()[0]);
    ASSERT_GT(own.size.width, 0);
    for (std::size_t i = 1; i < std::size(scales); ++i) {
        SCOPED_TRACE(std::to_string(scales[i].xScale) + " by " + std::to_string(scales[i].yScale));
        const platform::Rect shown = drawnExtent(*layer->layerGraphics()[i]);
        const double sx = scales[i].xScale, sy = scales[i].yScale;
        expectNear(shown.origin, {at.x + (own.origin.x - at.x) * sx, at.y + (own.origin.y - at.y) * sy}, 1e-6,
                   "the text's corner");
        expectNear({shown.size.width, shown.size.height}, {own.size.width * sx, own.size.height * sy}, 1e-6,
                   "the text's size");
    }
}
