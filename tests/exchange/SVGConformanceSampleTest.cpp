// A fixed sample of the public SVG conformance suite that sits beside the source tree (../shared/svg-suite):
// each file opened as the program opens it and drawn by the raster export at its reference's size. Those
// that pass must keep passing; the others must still open or be refused cleanly. scripts/svg-conformance
// runs the whole suite.
#include "SVGConformance.h"
#include "model/VLDGraphicRef.h"

#include "document/GraphicClasses.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The ".." steps stay in the path and are resolved when it is opened: a fixtures folder
// /w/app/tests/fixtures leads to /w/shared/svg-suite/tests. Nothing is checked here, so the caller
// has to test that the folder exists.
std::filesystem::path suiteFolder() {
    return std::filesystem::path(VELONMAR_FIXTURES_DIR) / ".." / ".." / ".." / "shared" / "svg-suite" / "tests";
}

// One row of the table. The reference picture has no column of its own, because the test derives
// its name from the drawing's.
struct SuiteCase {
    // Path below the suite folder, also printed as the label of a failure.
    const char* file;
    // True demands Outcome::pass. False accepts a failing comparison and an import error alike,
    // and a pass then prints a note instead of failing the test.
    bool passes;
};

// Fifteen or more of each category, text left out (its drawing depends on the fonts installed); none near
// the pass mark, so that another machine's antialiasing does not move them across it.
const SuiteCase kSuiteCases[] = {
    {"paint-servers/linearGradient/attributes-via-xlink-href-from-radialGradient.svg", true},
    {"paint-servers/linearGradient/default-attributes.svg", true},
    {"paint-servers/linearGradient/invalid-gradientTransform.svg", true},
    {"paint-servers/linearGradient/invalid-spreadMethod.svg", true},
    {"paint-servers/linearGradient/invalid-xlink-href.svg", true},
    {"paint-servers/linearGradient/recursive-xlink-href-1.svg", true},
    {"paint-servers/linearGradient/recursive-xlink-href-3.svg", true},
    {"paint-servers/linearGradient/self-recursive-xlink-href.svg", true},
    {"paint-servers/linearGradient/stops-via-xlink-href-complex-order-1.svg", true},
    {"paint-servers/linearGradient/stops-via-xlink-href-complex-order-2.svg", true},
    {"paint-servers/linearGradient/stops-via-xlink-href-from-radialGradient.svg", true},
    {"paint-servers/linearGradient/stops-via-xlink-href.svg", true},
    {"paint-servers/linearGradient/unresolved-xlink-href.svg", true},
    {"paint-servers/pattern/missing-width.svg", true},
    {"paint-servers/radialGradient/fr=0.2.svg", true},
    {"paint-servers/radialGradient/fr=0.5.svg", true},
    {"paint-servers/radialGradient/zero-r-with-stop-opacity-1.svg", true},
    {"paint-servers/stop/invalid-offset-1.svg", true},
    {"paint-servers/stop/stop-color-with-currentColor-1.svg", true},
    {"paint-servers/stop/stop-color-with-inherit-1.svg", true},
    {"painting/color/inherit.svg", true},
    {"painting/context/in-nested-use-and-marker.svg", true},
    {"painting/context/with-gradient-in-use.svg", true},
    {"painting/context/with-gradient-on-marker.svg", true},
    {"painting/isolation/as-property.svg", true},
    {"painting/mix-blend-mode/hue.svg", true},
    {"painting/mix-blend-mode/multiply.svg", true},
    {"painting/opacity/group-opacity.svg", true},
    {"painting/display/none-on-svg.svg", false},
    {"painting/fill-opacity/on-parent.svg", true},
    {"painting/image-rendering/optimizeSpeed-on-SVG.svg", true},
    {"painting/fill/double-inherit.svg", true},
    {"painting/fill/inherit.svg", true},
    {"painting/fill/random-value.svg", true},
    {"painting/fill/rgba-0-127-0--1.svg", true},
    {"painting/marker/only-marker-start.svg", true},
    {"painting/marker/the-marker-property.svg", true},
    {"painting/marker/zero-length-path-1.svg", true},
    {"painting/paint-order/stroke-markers.svg", true},
    {"painting/shape-rendering/inheritance.svg", true},
    {"painting/stroke-linecap/open-path-with-square.svg", true},
    {"painting/stroke-miterlimit/default.svg", true},
    {"painting/stroke/control-points-clamping-2.svg", true},
    {"shapes/circle/missing-cx-and-cy-attributes.svg", true},
    {"shapes/ellipse/missing-rx-attribute.svg", true},
    {"shapes/ellipse/negative-rx-and-ry-attributes.svg", true},
    {"shapes/ellipse/negative-ry-attribute.svg", true},
    {"shapes/line/percent-units.svg", true},
    {"shapes/path/M-H-H.svg", true},
    {"shapes/path/M-L.svg", true},
    {"shapes/path/M-T-Q-rel.svg", true},
    {"shapes/path/M-Z.svg", true},
    {"shapes/path/negative-large-arc-flag-value.svg", true},
    {"shapes/polygon/missing-points-attribute.svg", true},
    {"shapes/rect/ch-values.svg", true},
    {"shapes/rect/negative-rx-and-ry-attributes-resolving.svg", true},
    {"shapes/rect/percentage-values-2.svg", true},
    {"shapes/rect/rem-values.svg", false},
    {"structure/a/on-shape.svg", true},
    {"structure/defs/style-inheritance.svg", false},
    {"structure/image/embedded-jpeg-without-mime.svg", true},
    {"structure/image/embedded-png.svg", true},
    {"structure/image/embedded-svg.svg", true},
    {"structure/image/embedded-svgz.svg", true},
    {"structure/image/no-height-non-square.svg", true},
    {"structure/image/preserveAspectRatio=xMidYMid-slice-on-svg.svg", true},
    {"structure/image/preserveAspectRatio=xMinYMin-meet-on-svg.svg", true},
    {"structure/image/preserveAspectRatio=none-on-svg.svg", false},
    {"structure/image/with-zero-width-and-height.svg", true},
    {"structure/style/type-selector.svg", true},
    {"structure/svg/explicit-svg-namespace.svg", true},
    {"structure/svg/negative-size.svg", false},
    {"structure/svg/nested-svg-with-overflow-auto.svg", true},
    {"structure/svg/preserveAspectRatio=xMidYMid.svg", true},
    {"structure/svg/xmlns-validation.svg", true},
    {"structure/switch/systemLanguage=en-US.svg", true},
    {"structure/symbol/indirect-symbol-reference.svg", true},
    {"structure/symbol/with-viewBox-and-custom-use-rect.svg", true},
    {"structure/transform-origin/length-px.svg", true},
    {"structure/transform-origin/on-gradient-object-bounding-box.svg", true},
    {"structure/transform-origin/on-pattern-user-space-on-use.svg", true},
    {"structure/transform-origin/transform-on-parent.svg", true},
    {"structure/transform/scale.svg", true},
    {"structure/use/indirect-recursive-1.svg", true},
    {"structure/use/nested-xlink-to-svg-element-with-rect-and-size.svg", true},
    {"structure/use/opacity-inheritance.svg", true},
    {"structure/use/xlink-to-svg-element-with-viewBox.svg", true},
};

} // namespace

// Runs the whole table in one test. The checks inside the loop are non-fatal, so one bad file does
// not hide the result of those after it.
TEST(SVGConformanceSample, SuiteFilesKeepTheirOutcome) {
    const std::filesystem::path suite = suiteFolder();
    // A machine without the suite skips the test, and the skip returns from the body before any
    // service is set up. A suite that is there but lacks one of the files is treated differently:
    // that counts as a failure in the loop.
    if (!std::filesystem::is_directory(suite))
        GTEST_SKIP() << "no SVG suite at " << suite;
    // Done once and ahead of the loop, since every check reads a document.
    registerGraphicClasses();
    // Must stay alive for the whole loop, because drawSVGFile steps the main run loop on this
    // object's test clock and relies on its automatic alert answers. The clock is shared by all
    // the files and goes on from where the previous file left it. The destructor puts the system
    // clock back at the end of the test.
    svgconformance::OpenServices services;
    for (const SuiteCase& c : kSuiteCases) {
        const std::filesystem::path svg = suite / c.file;
        // Without this check a missing drawing could end as an import error, which a row with
        // passes false accepts, and its absence would go unnoticed.
        if (!std::filesystem::exists(svg)) {
            ADD_FAILURE() << c.file << ": missing from the suite";
            continue;
        }
        // replace_extension changes the path it is called on, so it works on a copy and svg keeps
        // its name. It replaces what follows the last dot: "fr=0.2.svg" gives "fr=0.2.png".
        const svgconformance::Result result =
            svgconformance::checkSVGFile(svg, std::filesystem::path(svg).replace_extension(".png"));
        // The pass mark is kPassRMSE, 0.05, and is itself a pass: a picture off by 12 of 255 in
        // every sample has an RMSE of about 0.047 and passes, one off by 13 has about 0.051 and
        // fails. The message needs both values, since an import error leaves rmse at 1 and fills
        // error, while a failed comparison has a measured rmse and an empty error.
        if (c.passes)
            EXPECT_EQ(result.outcome, svgconformance::Outcome::pass)
                << c.file << ": RMSE " << result.rmse << " " << result.error;
        else if (result.outcome == svgconformance::Outcome::pass)
            std::printf("%s passes now: the table can say so\n", c.file);
    }
}
