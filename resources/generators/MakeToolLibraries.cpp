// Writes the built-in tool libraries My Menu installs: "Charting", "Math", "Stellate", "Technical",
// "Tools" and "CharacterBuilderLibrary", each a text library file of simple drawn elements. Run by the
// build; the argument is the folder to write them into.

#include "document/DocumentTypes.h"
#include "library/VLDLib.h"
#include "library/VLDLibCollectionElement.h"
#include "library/VLDLibDocument.h"
#include "library/VLDLibElement.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

using Draw = std::function<void(BezierPath&)>;

// One drawing of a library: the name is given to both the graphic and its library entry, and draw
// appends the outline to the path it receives.
struct Element {
    const char* name;
    Draw draw;
};

// The name also becomes the file's name, so it has to be usable as one. Elements are added to the
// document in the order they stand here.
struct Library {
    const char* name;
    std::vector<Element> elements;
};

// Each call begins with its own moveTo, so several calls on one path give separate strokes, as the
// two lines of "Cross" do. With closed set, the edge from the last point back to the first is
// added, so the first point is not repeated in the list.
void polyline(BezierPath& path, std::initializer_list<Point> points, bool closed) {
    bool first = true;
    for (const Point& point : points) {
        if (first)
            path.moveTo(point);
        else
            path.lineTo(point);
        first = false;
    }
    if (closed)
        path.closePath();
}

// A star of points tips, the inner radius a share of the outer one.
Draw star(int points, double innerShare) {
    // The counts are captured by value, because the function runs only after star() has returned.
    return [points, innerShare](BezierPath& path) {
        constexpr double kOuter = 30;
        // Corners alternate between tip and notch, half a tip's spacing apart. star(5, 0.4) gives
        // ten corners 36 degrees apart, with radii 30 and 12 in turn, the first at about (30, 0).
        for (int i = 0; i < 2 * points; ++i) {
            const double angle = std::numbers::pi * i / points - std::numbers::pi / 2;
            const double radius = i % 2 == 0 ? kOuter : kOuter * innerShare;
            // The centre is at (30, 30), as far from the origin as the outer radius, so the
            // coordinates stay within 0 and 60.
            const Point at{kOuter + radius * std::cos(angle), kOuter + radius * std::sin(angle)};
            if (i == 0)
                path.moveTo(at);
            else
                path.lineTo(at);
        }
        path.closePath();
    };
}

std::vector<Library> libraries() {
    return {
        {"Charting",
         {{"Bars",
           [](BezierPath& p) {
               // Top and height change together so that the bars share the base line y = 40: the
               // first spans 31 to 40, the fourth 4 to 40. Bars 9 wide at steps of 12 leave gaps
               // of 3.
               for (int i = 0; i < 4; ++i)
                   p.appendRect(platform::makeRect(i * 12.0, 40.0 - (i + 1) * 9.0, 9, (i + 1) * 9.0));
           }},
          {"Axes",
           [](BezierPath& p) {
               polyline(p, {{0, 0}, {0, 40}, {50, 40}}, false);
           }},
          {"Pie Slice",
           [](BezierPath& p) {
               // The path starts at the centre, so that closing it after the arc draws the slice's
               // straight edge back to there.
               p.moveTo({20, 20});
               p.appendArc({20, 20}, 20, 0, 60);
               p.closePath();
           }}}},
        {"Math",
         {{"Plus",
           [](BezierPath& p) {
               // Twelve corners of two crossing bars, each 10 thick, in a square of 30. It is one
               // outline rather than two rectangles, so no inner edges are stroked where the bars
               // cross.
               polyline(p,
                        {{10, 0},
                         {20, 0},
                         {20, 10},
                         {30, 10},
                         {30, 20},
                         {20, 20},
                         {20, 30},
                         {10, 30},
                         {10, 20},
                         {0, 20},
                         {0, 10},
                         {10, 10}},
                        true);
           }},
          {"Minus", [](BezierPath& p) { p.appendRect(platform::makeRect(0, 10, 30, 10)); }},
          {"Equals",
           [](BezierPath& p) {
               p.appendRect(platform::makeRect(0, 4, 30, 8));
               p.appendRect(platform::makeRect(0, 18, 30, 8));
           }},
          {"Root",
           [](BezierPath& p) {
               polyline(p, {{0, 20}, {6, 16}, {12, 32}, {20, 0}, {44, 0}}, false);
           }}}},
        {"Stellate",
         {{"Star 5", star(5, 0.4)},
          {"Star 6", star(6, 0.55)},
          {"Star 8", star(8, 0.6)},
          {"Burst", star(12, 0.75)}}},
        {"Technical",
         {{"Door",
           [](BezierPath& p) {
               // The leaf and its swing, hinged at the origin.
               polyline(p, {{0, 0}, {0, -36}}, false);
               // Starts a new stroke at the point where the swing begins, apart from the leaf. The
               // arc of radius 36 then turns from 0 to -90 degrees and ends at (0, -36), the free
               // end of the leaf.
               p.moveTo({36, 0});
               p.appendArc({0, 0}, 36, 0, -90, true);
               polyline(p, {{-4, 0}, {40, 0}}, false);
           }},
          {"Window",
           [](BezierPath& p) {
               p.appendRect(platform::makeRect(0, 0, 48, 6));
               polyline(p, {{0, 3}, {48, 3}}, false);
           }},
          {"Stairs",
           [](BezierPath& p) {
               p.appendRect(platform::makeRect(0, 0, 30, 60));
               // Only the five inner treads, at y = 10 to 50; those at 0 and 60 are already edges
               // of the rectangle.
               for (int i = 1; i < 6; ++i)
                   polyline(p, {{0, i * 10.0}, {30, i * 10.0}}, false);
           }}}},
        {"Tools",
         {{"Check Mark",
           [](BezierPath& p) {
               polyline(p, {{0, 16}, {10, 28}, {32, 0}}, false);
           }},
          {"Cross",
           [](BezierPath& p) {
               polyline(p, {{0, 0}, {24, 24}}, false);
               polyline(p, {{24, 0}, {0, 24}}, false);
           }},
          {"Arrow Right",
           [](BezierPath& p) {
               // The shaft runs from y = 8 to 20 and the head from 0 to 28, so both are centred on
               // the tip's y = 14.
               polyline(p, {{0, 8}, {28, 8}, {28, 0}, {44, 14}, {28, 28}, {28, 20}, {0, 20}}, true);
           }}}},
        {"CharacterBuilderLibrary",
         {{"Head", [](BezierPath& p) { p.appendOvalInRect(platform::makeRect(0, 0, 40, 50)); }},
          {"Eye",
           [](BezierPath& p) {
               p.appendOvalInRect(platform::makeRect(0, 0, 16, 10));
               // Shares its centre (8, 5) with the larger oval; moving or resizing one means
               // adjusting the other.
               p.appendOvalInRect(platform::makeRect(5, 2, 6, 6));
           }},
          {"Mouth",
           [](BezierPath& p) {
               p.moveTo({0, 0});
               p.curveTo({30, 0}, {8, 12}, {22, 12});
           }}}},
    };
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::error_code failed;
    // A folder that already exists is no error. This overload reports a failure through the error
    // code instead of throwing.
    std::filesystem::create_directories(folder, failed);
    const std::string typeName = typeNameForDocumentType(kDocumentTypeLibraryText).value_or("");
    for (const Library& library : libraries()) {
        // A new document for each library, so that no elements carry over from the one before.
        const Ref<VLDLibDocument> document = VLDLibDocument::initWithType(typeName, nullptr);
        if (!document)
            return 1;
        document->vldLib().setPresentationLib(VLDLib::kPresentationElement);
        for (const Element& element : library.elements) {
            // The draw functions only append, so each element needs an empty path of its own; a
            // shared one would still hold the outlines drawn before.
            const Ref<BezierPath> path = platform::make<BezierPath>();
            element.draw(*path);
            const Ref<VLDBezier> graphic = platform::make<VLDBezier>();
            graphic->setBezPath(path);
            graphic->setNameGraphic(std::string(element.name));
            document->vldLib().libCollectionElement().addLibElement(
                VLDLibGraphicElement::withGraphic(graphic, element.name, nullptr));
        }
        const std::filesystem::path file = folder / (std::string(library.name) + ".vmdrawlib");
        // The first failed save ends the run with an error code; libraries saved before it stay in
        // the folder.
        if (!document->saveToURL(file.string(), typeName, nullptr)) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
