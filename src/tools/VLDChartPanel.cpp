/*
 * Supplies the data that turns the general creation palette into the charting one. The tool array
 * gives each number its cell, picture and graphic class, and the palette table wraps that array
 * with the names, menu tag and grid size. The constructor hands the table to the base class, which
 * does the loading, picking and clearing from it. Nothing here changes at run time, so a new shape
 * or a moved cell is a change to the data alone.
 */
#include "tools/VLDChartPanel.h"

namespace {

// Numbers run from 935 to 994 without a gap, but they do not follow the grid: 935 sits in row 6,
// while the top left cell is 955. The sixty entries fill each cell of rows 0 to 14 and columns 0
// to 3 once. Keep it so, because the base class takes the first entry that matches a cell and
// would never reach a second one. The header's toolbar picks pass 939, 940 and 981 as plain
// numbers, so renumbering those entries would make the toolbar pick other shapes.
constexpr VLDCreationTool kChartTools[] = {
    {935, 6, 0, "VLDBiLengthOctagon", "VLDBiOctagonRect"},
    {936, 6, 1, "VLDCutCornerRect", "VLDCutCornerRect"},
    {937, 6, 2, "VLDUniformKnotchRect", "VLDUniformKnotchRect"},
    {938, 6, 3, "VLDKnotchRect", "VLDKnotchRect"},
    {939, 7, 0, "VLDRoundedRect", "VLDRoundedRectangle"},
    {940, 7, 1, "VLDRadiusRect", "VLDRadiusRectangle"},
    {941, 7, 2, "VLDInvRoundedRect", "VLDInvRoundedRect"},
    {942, 7, 3, "VLDInvRadiusRect", "VLDInvRadiusRect"},
    {943, 1, 0, "VLDRightBoxArrow", "VLDRightBoxArrow"},
    {944, 1, 1, "VLDDownBoxArrow", "VLDDownBoxArrow"},
    {945, 1, 2, "VLDLeftBoxArrow", "VLDLeftBoxArrow"},
    {946, 1, 3, "VLDUpBoxArrow", "VLDUpBoxArrow"},
    {947, 2, 0, "VLDRightTearOff", "VLDRightTearOff"},
    {948, 2, 1, "VLDDownTearOff", "VLDDownTearOff"},
    {949, 2, 2, "VLDLeftTearOff", "VLDLeftTearOff"},
    {950, 2, 3, "VLDUpTearOff", "VLDUpTearOff"},
    {951, 8, 0, "VLDRightTriangle", "VLDTriangleRight"},
    {952, 8, 1, "VLDDownTriangle", "VLDTriangleDown"},
    {953, 8, 2, "VLDLeftTriangle", "VLDTriangleLeft"},
    {954, 8, 3, "VLDUpTriangle", "VLDTriangleUp"},
    {955, 0, 0, "VLDRightFatArrow", "VLDRightFatArrow"},
    {956, 0, 1, "VLDDownFatArrow", "VLDDownFatArrow"},
    {957, 0, 2, "VLDLeftFatArrow", "VLDLeftFatArrow"},
    {958, 0, 3, "VLDUpFatArrow", "VLDUpFatArrow"},
    {959, 13, 0, "VLDRightNose", "VLDRightNoseRect"},
    {960, 13, 1, "VLDDownNose", "VLDDownNoseRect"},
    {961, 13, 2, "VLDLeftNose", "VLDLeftNoseRect"},
    {962, 13, 3, "VLDUpNose", "VLDUpNoseRect"},
    {963, 14, 0, "VLDRightMushroom", "VLDRightMushroom"},
    {964, 14, 1, "VLDDownMushroom", "VLDDownMushroom"},
    {965, 14, 2, "VLDLeftMushroom", "VLDLeftMushroom"},
    {966, 14, 3, "VLDUpMushroom", "VLDUpMushroom"},
    {967, 12, 0, "VLDRightFlameArrow", "VLDRightFlameArrow"},
    {968, 12, 1, "VLDDownFlameArrow", "VLDDownFlameArrow"},
    {969, 12, 2, "VLDLeftFlameArrow", "VLDLeftFlameArrow"},
    {970, 12, 3, "VLDUpFlameArrow", "VLDUpFlameArrow"},
    {971, 9, 0, "VLDRightTrapezoid", "VLDRightTrapezoid"},
    {972, 9, 1, "VLDDownTrapezoid", "VLDDownTrapezoid"},
    {973, 9, 2, "VLDLeftTrapezoid", "VLDLeftTrapezoid"},
    {974, 9, 3, "VLDUpTrapezoid", "VLDUpTrapezoid"},
    {975, 10, 3, "VLDVParallelogram", "VLDHParallelogram"},
    {976, 10, 1, "VLDHParallelogram", "VLDVParallelogram"},
    {977, 10, 0, "VLDUpParallelogram", "VLDUpParallelogram"},
    {978, 10, 2, "VLDBackParallelogram", "VLDBParallelogram"},
    {979, 11, 1, "VLDBowtie", "VLDBowTie"},
    {980, 11, 0, "VLDFreeParallelogram", "VLDParallelogram"},
    {981, 11, 2, "VLDDiamond", "VLDDiamond"},
    {982, 11, 3, "VLDHexagon", "VLDHexagonChart"},
    {983, 4, 0, "VLDRightDrum", "VLDRightDrum"},
    {984, 4, 1, "VLDDownDrum", "VLDDownDrum"},
    {985, 4, 2, "VLDLeftDrum", "VLDLeftDrum"},
    {986, 4, 3, "VLDUpDrum", "VLDUpDrum"},
    {987, 3, 0, "VLDRightBrace", "VLDRightBrace"},
    {988, 3, 1, "VLDDownBrace", "VLDDownBrace"},
    {989, 3, 2, "VLDLeftBrace", "VLDLeftBrace"},
    {990, 3, 3, "VLDUpBrace", "VLDUpBrace"},
    {991, 5, 0, "VLDFileFolderChart", "VLDFolderChart"},
    {992, 5, 1, "VLDPaperChart", "VLDPaperChart"},
    {993, 5, 2, "VLDCardChart", "VLDCardChart"},
    {994, 5, 3, "VLDCloud", "VLDCloud"},
};

// The base class keeps a reference to this table and the table a span over the array, so both must
// outlive the palette, as constants of static lifetime do. The grid size has to cover the highest
// row and column used above, 14 and 3. The last two values let a double click hold a tool and keep
// showing the palette from recording the panel states.
constexpr VLDCreationPaletteTable kChartTable = {"Charting",
                                                 "VLDChartPanel",
                                                 VLDChartPanel::kMenuItemTag,
                                                 VLDChartPanel::kNoneTool,
                                                 15,
                                                 4,
                                                 {34, 34},
                                                 kChartTools,
                                                 VLDChartPanel::kSlot,
                                                 true,
                                                 false};

} // namespace

VLDChartPanel::VLDChartPanel() : VLDCreationPalette(kChartTable) {}

// The same array the table spans, so callers see exactly the tools the palette works with.
std::span<const VLDCreationTool> VLDChartPanel::creationTools() {
    return kChartTools;
}

// The constructor is private, so the object is created here, inside the class, and handed straight
// to the Ref.
platform::Ref<VLDChartPanel> VLDChartPanel::make() {
    return platform::Ref<VLDChartPanel>::adopt(new VLDChartPanel());
}
