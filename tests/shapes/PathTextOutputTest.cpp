/*
 * Checks the text forms a path can be written in: CSV, table rows, plain text, interpolated points
 * and SVG data. Each test gives its path as element text, has textGraphicOf build a graphic from
 * it, and compares what the output functions deliver with strings or counts worked out by hand.
 * Coordinates pass through the formatters of commaCoordinates, so a row makes a coordinate
 * unprintable by giving a negative x. The functions that fill a list keep line breaks as separate
 * strings, which concatenated joins before comparing.
 */
#include "shapes/PathTextOutput.h"
#include "shapes/PathElementText.h"
#include "shapes/VLDBezier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using platform::Ref;

namespace {

// Writes coordinates as plain numbers; a negative x does not format, as a coordinate the layer cannot
// show.
std::optional<std::string> plainNumber(double v) {
    // The default stream format keeps six significant digits, enough for the small coordinates
    // used here: 40 prints as "40", with no trailing zeros.
    std::ostringstream text;
    text << v;
    return text.str();
}

PathTextCoordinates commaCoordinates() {
    PathTextCoordinates coordinates;
    // Only x can fail to format: the point -1,0 has no text, while a negative y would print.
    coordinates.across = [](double x) { return x < 0 ? std::nullopt : plainNumber(x); };
    coordinates.down = plainNumber;
    coordinates.separator = ",";
    coordinates.layerName = "Layer 1";
    return coordinates;
}

Ref<VLDBezier> textGraphicOf(const char* text) {
    const Ref<VLDBezier> graphic = platform::make<VLDBezier>();
    graphic->setBezPath(pathFromText(text));
    // The index comes back as the second CSV field, the 3 in "Layer 1,3,M".
    graphic->setGraphicLayerIndex(3);
    return graphic;
}

std::string concatenated(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line;
    return text;
}

} // namespace

// A kind is followed by six coordinate fields: a move or line fills the last two, a curve all six.
// One coordinate that does not format blanks all six, so C -1,2 3,4 5,6 loses its sound points
// too. The move that a close appends is not written after X.
TEST(PathTextOutput, CSVLineOfEachElementKind) {
    PathTextCoordinates coordinates = commaCoordinates();
    struct Case {
        const char* path;
        bool named;
        std::string expected;
    };
    const Case cases[] = {
        {"M 0,0 L 40,0 L 0,30 Z", true, "Layer 1,3,M,,,,,0,0,L,,,,,40,0,L,,,,,0,30,X,,,,,,\n"},
        {"M 0,0 L 40,0", false, " ,3,M,,,,,0,0,L,,,,,40,0,\n"},
        {"M 0,0 C 1,2 3,4 5,6 L -1,0", true, "Layer 1,3,M,,,,,0,0,C,1,2,3,4,5,6,L,,,,,,,\n"},
        {"M 0,0 C -1,2 3,4 5,6", true, "Layer 1,3,M,,,,,0,0,C,,,,,,,\n"},
    };
    for (const Case& test : cases) {
        // Without a layer name the first field is a single space, not an empty field.
        coordinates.layerName = test.named ? std::optional<std::string>("Layer 1") : std::nullopt;
        EXPECT_EQ(exportCSVString(*textGraphicOf(test.path), coordinates).value_or("none"), test.expected)
            << test.path;
    }
    EXPECT_FALSE(exportCSVString(*platform::make<VLDBezier>(), coordinates));
}

// One curve anywhere pads the rows of moves and lines, so "L,10,0" becomes "L,,,,,10,0". A row
// whose point does not format is its bare letter, unpadded.
TEST(PathTextOutput, TableRowsArePaddedToSevenColumnsWhenThePathCurves) {
    const PathTextCoordinates coordinates = commaCoordinates();
    std::vector<std::string> lines;
    tableTextForGraphic(*textGraphicOf("M 0,0 L 10,0 C 10,5 5,10 0,10 L -1,0"), coordinates, &lines);
    EXPECT_EQ(concatenated(lines), "M,,,,,0,0\nL,,,,,10,0\nC,10,5,5,10,0,10\nL");

    lines.clear();
    tableTextForGraphic(*textGraphicOf("M 0,0 L 10,0 L 0,10 Z"), coordinates, &lines);
    EXPECT_EQ(concatenated(lines), "M,0,0\nL,10,0\nL,0,10\nX");
    // Four rows, M, L, L and X, with three breaks between them.
    EXPECT_EQ(lines.size(), 7u) << "a line break is a string of its own";
}

// After Z the path holds a move back to 0,0, which must not be written again before 20,20; the
// later move to 50,50 is written.
TEST(PathTextOutput, TextFormWritesAClosedSubpathsStartOnce) {
    const PathTextCoordinates coordinates = commaCoordinates();
    std::vector<std::string> lines;
    textTextForGraphic(*textGraphicOf("M 0,0 L 10,0 L 0,10 Z L 20,20 M 50,50 C 60,50 70,60 70,70"), coordinates,
                       &lines);
    EXPECT_EQ(concatenated(lines), "0,0\n10,0\n0,10\n20,20\n50,50\n60,50,70,60,70,70");
}

TEST(PathTextOutput, InterpolationSpacesPointsAlongCurves) {
    const PathTextCoordinates coordinates = commaCoordinates();
    struct Case {
        const char* path;
        std::size_t points;
    };
    // Counts include both ends: 9 points inside the arc make 11, 24 inside the bunched curve make
    // 26. Straight lines gain none, and a lone move writes nothing.
    const Case cases[] = {
        {"M 0,0 L 10,0 L 10,10", 3},
        // A gentle arc: 9 points inside.
        {"M 0,0 C 33,20 67,20 100,0", 11},
        // Controls bunched at the start bend the parameter far from the length: 24 inside.
        {"M 0,0 C 1,1 2,1 100,0", 26},
        {"M 0,0", 0},
    };
    for (const Case& test : cases) {
        std::vector<std::string> lines;
        interpolateTextForGraphic(*textGraphicOf(test.path), coordinates, &lines);
        const auto points = static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(), [](const std::string& line) { return line != "\n"; }));
        EXPECT_EQ(points, test.points) << test.path;
        if (!lines.empty()) {
            EXPECT_NE(lines.back(), "\n") << test.path;
        }
    }
}

TEST(PathTextOutput, SVGFormIsOneStringOfPathData) {
    std::vector<std::string> lines;
    svgTextForGraphic(*textGraphicOf("M 0,0 L 10,0"), &lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].front(), 'M');
    lines.clear();
    svgTextForGraphic(*platform::make<VLDBezier>(), &lines);
    EXPECT_TRUE(lines.empty());
}
