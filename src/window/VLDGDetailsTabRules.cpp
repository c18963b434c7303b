/*
 * Chooses the details tab and loader for a graphic by trying an ordered table of tests and
 * stopping at the first that passes. The order is therefore part of the logic: a graphic that
 * passes both the VLDMathRotRect and the VLDRotatedRect test gets the Math tab, since that rule
 * comes first. The result carries the rule's number, the tab identifier and the loader. Images get
 * one more check after the match, which can swap the identifier.
 */
#include "window/VLDGDetailsTabRules.h"

#include "annotations/VLDConnector.h"
#include "annotations/VLDOrthogonalPath.h"
#include "images/VLDImage.h"
#include "model/VLDGroup.h"
#include "model/VLDInteractive.h"
#include "model/VLDPivotInteractive.h"
#include "shapes/VLDArc.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDCircle.h"
#include "shapes/VLDDiamond.h"
#include "shapes/VLDEquilateralPolygon.h"
#include "shapes/VLDLine.h"
#include "shapes/VLDOval.h"
#include "shapes/VLDPie.h"
#include "shapes/VLDRadiusRectangle.h"
#include "shapes/VLDRectangle.h"
#include "shapes/VLDRotatedRect.h"
#include "shapes/VLDRoundedRectangle.h"
#include "shapes/VLDSpiral.h"
#include "shapes/VLDSquare.h"
#include "shapes/VLDStellate.h"
#include "shapes/VLDWallLine.h"
#include "shapes/VLDWallOpenings.h"
#include "shapes/chart/VLDBrace.h"
#include "shapes/chart/VLDGridRect.h"
#include "shapes/chart/VLDHexGrid.h"
#include "shapes/chart/VLDPatternTicker.h"
#include "shapes/chart/VLDRectGraphic.h"
#include "shapes/parametric/VLDCorner.h"
#include "shapes/parametric/VLDMathRotRect.h"
#include "text/VLDLabelText.h"
#include "text/VLDTextArea.h"

#include <initializer_list>
#include <typeinfo>

namespace {

using Loader = VLDGDetailsTabRules::Loader;
namespace tab = gdetails_tab;

using gdetails_class::exactly;
using gdetails_class::kindOf;

// A class the program does not have yet, by its stored name; its subclasses join when it arrives.
bool named(const VLDGraphic& graphic, std::initializer_list<std::string_view> names) {
    // Compares the stored class name as a whole, so a subclass with its own name does not match
    // unless it is listed too.
    for (std::string_view name : names)
        if (graphic.className() == name)
            return true;
    return false;
}

// A rule's position in the table is also its reported number, so inserting or moving one renumbers
// those after it. Put a narrower test ahead of a broader one that would accept the same graphic.
struct Rule {
    // A plain function pointer, so the table's lambdas cannot capture anything. Only the
    // VLDLabelText rule reads editingText: it refuses a label being edited, which then goes on to
    // the later rules, starting with VLDTextArea.
    bool (*test)(const VLDGraphic&, bool editingText);
    // Empty for the VLDLine and VLDBezier rules, whose loader is pathLoaders; code using the
    // choice must not expect an identifier there.
    std::string_view identifier;
    // Loader::image carries a duty: choiceForGraphic casts the graphic to VLDImage on the strength
    // of this value alone, so a rule may use it only if its test proves that type.
    Loader loader;
};

// In the order they are tried; rule n is entry n − 1.
const Rule kRules[] = {
    {[](const VLDGraphic& g, bool) { return kindOf<VLDHexGrid>(g); }, tab::kHexGrid, Loader::drawer},
    {[](const VLDGraphic& g, bool) { return exactly<VLDRectangle>(g); }, tab::kRect, Loader::drawer},
    {[](const VLDGraphic& g, bool) { return kindOf<VLDBrace>(g); }, tab::kBrace, Loader::drawer},
    {[](const VLDGraphic& g, bool) { return kindOf<VLDRectGraphic>(g); }, tab::kBoundedShape, Loader::drawer},
    {[](const VLDGraphic& g, bool) { return kindOf<VLDRoundedRectangle>(g); }, tab::kRoundRect,
     Loader::drawer},
    {[](const VLDGraphic& g, bool) { return kindOf<VLDConnector>(g) && !kindOf<VLDOrthogonalPath>(g); },
     tab::kConnector, Loader::drawer},
    {[](const VLDGraphic& g, bool) { return exactly<VLDPivotInteractive>(g); }, tab::kPivot, Loader::drawer},
    {[](const VLDGraphic& g, bool) { return kindOf<VLDInteractive>(g); }, tab::kInteractive, Loader::drawer},
    {[](const VLDGraphic& g, bool) { return kindOf<VLDGroup>(g); }, tab::kGroup, Loader::drawer},
    {[](const VLDGraphic& g, bool) { return kindOf<VLDRadiusRectangle>(g); }, tab::kRadiusRectangle,
     Loader::drawer},
    {[](const VLDGraphic& g, bool) { return exactly<VLDOval>(g); }, tab::kOval, Loader::drawer},
    {[](const VLDGraphic& g, bool) { return exactly<VLDCorner>(g); }, tab::kCorner, Loader::drawer},
    {[](const VLDGraphic& g, bool) { return exactly<VLDDiamond>(g); }, tab::kDiamond, Loader::drawer},
    {[](const VLDGraphic& g, bool) { return kindOf<VLDPatternTicker>(g); }, tab::kGridTicker,
     Loader::gridTicker},
    {[](const VLDGraphic& g, bool) { return kindOf<VLDLine>(g); }, {}, Loader::pathLoaders},
    {[](const VLDGraphic& g, bool) {
         // One class is tested by type and five by stored name, all sharing a tab. Another polygon
         // class needs its name added here, or it falls through to the later rules.
         return exactly<VLDEquilateralPolygon>(g) ||
                named(g, {"VLDConvexEPoly", "VLDConcaveEPoly", "VLDDualRadiusEPoly", "VLDAltConcaveEPoly",
                          "VLDAltConvexEPoly"});
     },
     tab::kEqPly, Loader::drawer},
    {[](const VLDGraphic& g, bool) { return kindOf<VLDImage>(g); }, tab::kImage, Loader::image},
    {[](const VLDGraphic& g, bool editing) { return kindOf<VLDLabelText>(g) && !editing; }, tab::kLabelText,
     Loader::labelText},
    {[](const VLDGraphic& g, bool) { return kindOf<VLDTextArea>(g); }, tab::kText, Loader::text},
    {[](const VLDGraphic& g, bool) { return exactly<VLDWallLine>(g); }, tab::kWall, Loader::wall},
    {[](const VLDGraphic& g, bool) { return exactly<VLDFreeWindow>(g); }, tab::kWindow, Loader::window},
    {[](const VLDGraphic& g, bool) { return exactly<VLDFreeBayWindow>(g); }, tab::kBayWindow,
     Loader::bayWindow},
    {[](const VLDGraphic& g, bool) { return exactly<VLDDoor>(g) || exactly<VLDFreeDoor>(g); }, tab::kDoor,
     Loader::door},
    {[](const VLDGraphic& g, bool) { return named(g, {"VLDStar"}); }, tab::kStar, Loader::drawer},
    {[](const VLDGraphic& g, bool) { return named(g, {"VLDCrossStar"}); }, tab::kCrossStar, Loader::drawer},
    {[](const VLDGraphic& g, bool) { return kindOf<VLDStellate>(g); }, tab::kStellate, Loader::drawer},
    {[](const VLDGraphic& g, bool) { return kindOf<VLDMathRotRect>(g); }, tab::kMath, Loader::drawer},
    {[](const VLDGraphic& g, bool) { return kindOf<VLDRotatedRect>(g); }, tab::kRotRect, Loader::drawer},
    {[](const VLDGraphic& g, bool) { return exactly<VLDArc>(g); }, tab::kArc, Loader::drawer},
    {[](const VLDGraphic& g, bool) { return exactly<VLDPie>(g); }, tab::kPie, Loader::drawer},
    {[](const VLDGraphic& g, bool) { return exactly<VLDSpiral>(g); }, tab::kSpiral, Loader::drawer},
    {[](const VLDGraphic& g, bool) { return exactly<VLDCircle>(g); }, tab::kCircle, Loader::drawer},
    {[](const VLDGraphic& g, bool) {
         // Either name opens the same tab. The exact VLDCircle test just above is a separate rule
         // with its own tab.
         return named(g, {"VLDCogCircle", "VLDKeyCircle"});
     },
     tab::kCog, Loader::drawer},
    {[](const VLDGraphic& g, bool) {
         // A circle variant whose name is missing both here and above is left to the last three
         // rules, for VLDGridRect, VLDSquare and VLDBezier.
         return named(g, {"VLDFlatCircle", "VLDDoubleFlatCircle"});
     },
     tab::kFlatCircle, Loader::drawer},
    {[](const VLDGraphic& g, bool) { return kindOf<VLDGridRect>(g); }, tab::kGridRect, Loader::drawer},
    {[](const VLDGraphic& g, bool) { return exactly<VLDSquare>(g); }, tab::kSquare, Loader::drawer},
    {[](const VLDGraphic& g, bool) { return kindOf<VLDBezier>(g); }, {}, Loader::pathLoaders},
};

} // namespace

VLDGDetailsTabRules::Choice VLDGDetailsTabRules::choiceForGraphic(const VLDGraphic& graphic,
                                                                  bool editingText) {
    // Numbers start at 1, so the first table entry, VLDHexGrid, reports 1 and not its array index
    // 0.
    int number = 1;
    for (const Rule& rule : kRules) {
        if (rule.test(graphic, editingText)) {
            // Copied from the rule so that the identifier can be changed without touching the
            // constant table. A still image gives number 17 with kImage; one that accepts
            // animation keeps number 17 and the image loader but carries kGIF.
            Choice choice{number, rule.identifier, rule.loader};
            // An animated image shows its own tab.
            if (rule.loader == Loader::image && static_cast<const VLDImage&>(graphic).acceptsAnimate())
                choice.identifier = gdetails_tab::kGIF;
            return choice;
        }
        // Reached only when the test failed, which keeps the number in step with the rule being
        // tried.
        ++number;
    }
    // No rule matched, for example a class whose stored name is not listed; the caller gets a
    // Choice with its default values.
    return {};
}
