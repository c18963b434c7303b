/*
 * Describes the Technical palette as data and hands it to VLDCreationPalette, which the panel
 * extends without adding behaviour here. The same tool table serves the palette and creationTools,
 * through which the tool artwork looks up the class behind a picture name.
 */
#include "tools/VLDTechPanel.h"

namespace {

// Each entry holds the tool's number, row, column, picture name and graphic class. The numbers
// follow the grid as 3013 + 4 * row + column: row 8, column 0 gives 3045. The toolbar methods in
// the header repeat some of these numbers, so a renumbering must reach them as well. Picture and
// class names often differ, as with VLDUpDim and VLDTopDimension, and cannot stand in for each
// other.
constexpr VLDCreationTool kTechTools[] = {
    {3013, 0, 0, "VLDOrthPathTech", "VLDOrthogonalPath"},
    {3014, 0, 1, "VLDOrthRadiusPath", "VLDOrthRadiusPath"},
    {3015, 0, 2, "VLDConnector", "VLDConnector"},
    {3016, 0, 3, "VLDOrthConn", "VLDOrthConnector"},
    {3017, 1, 0, "VLDAutoLine", "VLDAutoLine"},
    {3018, 1, 1, "VLDAutoConnector", "VLDAutoConnector"},
    {3019, 1, 2, "VLDFullDim", "VLDFullDimension"},
    {3020, 1, 3, "VLDExtDim", "VLDExternalDimension"},
    {3021, 2, 0, "VLDLeftDim", "VLDLeftDimension"},
    {3022, 2, 1, "VLDUpDim", "VLDTopDimension"},
    {3023, 2, 2, "VLDDownDim", "VLDBottomDimension"},
    {3024, 2, 3, "VLDRightDim", "VLDRightDimension"},
    {3025, 3, 0, "VLDLeftExtDim", "VLDLeftExternalDim"},
    {3026, 3, 1, "VLDUpExtDim", "VLDTopExternalDim"},
    {3027, 3, 2, "VLDDownExtDim", "VLDBottomExternalDim"},
    {3028, 3, 3, "VLDRightExtDim", "VLDRightExternalDim"},
    {3029, 4, 0, "VLDReportDim", "VLDReportDimension"},
    {3030, 4, 1, "VLDCenterDim", "VLDCenterDimension"},
    {3031, 4, 2, "VLDDiameterDim", "VLDDiameterDimension"},
    {3032, 4, 3, "VLDAngleDim", "VLDAngleDimension"},
    {3033, 5, 0, "VLDRndTxtBubble", "VLDRoundedTextBubble"},
    {3034, 5, 1, "VLDOvalTxtBubble", "VLDOvalTextBubble"},
    {3035, 5, 2, "VLDCloudTxtBubble", "VLDCloudTextBubble"},
    {3036, 5, 3, "VLDShoutTxtBubble", "VLDShoutTextBubble"},
    {3037, 6, 0, "VLDWallTool", "VLDWallLine"},
    {3038, 6, 1, "VLDWindowTool", "VLDFreeWindow"},
    {3039, 6, 2, "VLDDoorTool", "VLDFreeDoor"},
    {3040, 6, 3, "VLDBayWindowTool", "VLDFreeBayWindow"},
    {3041, 7, 0, "VLDFreeWallTool", "VLDWallFreePath"},
    {3042, 7, 1, "VLDPathPathTool", "VLDPathPath"},
    {3043, 7, 2, "VLDBezWall", "VLDBezWall"},
    {3044, 7, 3, "VLDSmoothWall", "VLDSmoothWall"},
    {3045, 8, 0, "VLDCogTechButton", "VLDCogCircle"},
    {3046, 8, 1, "VLDKeyTechButton", "VLDKeyCircle"},
    {3047, 8, 2, "VLDFlatCircleTechButton", "VLDFlatCircle"},
    {3048, 8, 3, "VLDDoubleFlatCircleTechButton", "VLDDoubleFlatCircle"},
    {3049, 9, 0, "VLDTickButton", "VLDPatternTicker"},
    {3050, 9, 1, "VLDLabelButton", "VLDLabelText"},
    {3051, 9, 2, "VLDGridTechButton", "VLDGridRect"},
    {3052, 9, 3, "VLDHexGridTechButton", "VLDHexGrid"},
};

// The 10 rows and 4 columns must cover the 40 entries above; a tool added in a new row needs the
// row count raised too.
constexpr VLDCreationPaletteTable kTechTable = {"Technical",
                                                "VLDTechPanel",
                                                VLDTechPanel::kMenuItemTag,
                                                VLDTechPanel::kNoneTool,
                                                10,
                                                4,
                                                {37, 33},
                                                kTechTools,
                                                VLDTechPanel::kSlot,
                                                false,
                                                true};

} // namespace

VLDTechPanel::VLDTechPanel() : VLDCreationPalette(kTechTable) {}

std::span<const VLDCreationTool> VLDTechPanel::creationTools() {
    // The span points into the static table, so it stays valid for the life of the program.
    return kTechTools;
}

platform::Ref<VLDTechPanel> VLDTechPanel::make() {
    // adopt takes over the reference the new object starts with. The constructor is private, so
    // outside code comes here for a panel.
    return platform::Ref<VLDTechPanel>::adopt(new VLDTechPanel());
}
