/*
 * Supplies the fixed data behind the mathematical palette and creates the panel from it. One table
 * places each tool by number, row and column; a second joins that list to the palette's title,
 * tag, slot and grid size. The constructor hands the second table to the base class, and this code
 * adds no behaviour of its own.
 */
#include "tools/VLDMathPanel.h"

namespace {

// Numbers run along each row and on into the next: number = 9202 + 4 * row + column. Row 7, column
// 2 gives 9202 + 28 + 2 = 9232. Keep the three in step when adding or moving an entry, and keep
// the order, since creationTools() promises the list in number order.
constexpr VLDCreationTool kMathTools[] = {
    {9202, 0, 0, "VLDParabolic", "VLDParabolaMath"},
    {9203, 0, 1, "VLDRightParabolic", "VLDPlusParabolaMath"},
    {9204, 0, 2, "VLDLeftParabolic", "VLDMirrorPlusParabolaMath"},
    {9205, 0, 3, "VLDAdjustParabolic", "VLDAdjustParabolic"},
    {9206, 1, 0, "VLDCubic", "VLDMirrorXCubedsymtotic"},
    {9207, 1, 1, "VLDMirrorCubic", "VLDXCubedsymtotic"},
    {9208, 1, 2, "VLDPlusCubic", "VLDPlusCubicMath"},
    {9209, 1, 3, "VLDMirrorPlusCubic", "VLDMirrorPlusCubicMath"},
    {9210, 2, 0, "VLDQuartic", "VLDQuarticMath"},
    {9211, 2, 1, "VLDRightQuartic", "VLDPlusQuarticMath"},
    {9212, 2, 2, "VLDLeftQuartic", "VLDMirrorQuarticMath"},
    {9213, 2, 3, "VLDAdjustQuartic", "VLDAdjustQuartic"},
    {9214, 3, 0, "VLDOneOverX", "VLDOneOverXMath"},
    {9215, 3, 1, "VLDMirrorOneOverX", "VLDMirrorOneOverXMath"},
    {9216, 3, 2, "VLDMirrorXToFifth", "VLDMirrorXToFifthAsymtotic"},
    {9217, 3, 3, "VLDXToFifth", "VLDXToFifthAsymtotic"},
    {9218, 4, 0, "VLDExponential", "VLDExponentMath"},
    {9219, 4, 1, "VLDMirrorExponential", "VLDMirrorExponentMath"},
    {9220, 4, 2, "VLDLogarithm", "VLDLogMath"},
    {9221, 4, 3, "VLDMirrorLogarithm", "VLDMirrorLogMath"},
    {9222, 5, 0, "VLDTangent", "VLDMirrorTangentAsymtotic"},
    {9223, 5, 1, "VLDMirrorTangent", "VLDTangentAsymtotic"},
    {9224, 5, 2, "VLDMirrorSinH", "VLDMirrorSinHyperbolicAsymtotic"},
    {9225, 5, 3, "VLDSinH", "VLDSinHyperbolicAsymtotic"},
    {9226, 6, 0, "VLDTanH", "VLDTanHyperbolicAsymtotic"},
    {9227, 6, 1, "VLDMirrorTanH", "VLDMirrorTanHyperbolicAsymtotic"},
    {9228, 6, 2, "VLDCosH", "VLDCosHyperbolic"},
    {9229, 6, 3, "VLDOneOverXSquared", "VLDOneOverOneMinusXSquaredAsymtotic"},
    {9230, 7, 0, "VLDGaussian", "VLDGaussianMath"},
    {9231, 7, 1, "VLDLorentzian", "VLDLorentzianMath"},
    {9232, 7, 2, "VLDSinXOverX", "VLDSinXOverXMath"},
    {9233, 7, 3, "VLDFootball", "VLDFootball"},
    {9234, 8, 0, "VLDSquareWave", "VLDSquareWave"},
    {9235, 8, 1, "VLDSawToothWave", "VLDSawToothWave"},
    {9236, 8, 2, "VLDTriangleWave", "VLDTriangleWave"},
    {9237, 8, 3, "VLDPulseWave", "VLDPulseWave"},
    {9238, 9, 0, "VLDSin", "VLDSineWave"},
    {9239, 9, 1, "VLDSinAbs", "VLDAbsSineWave"},
    {9240, 9, 2, "VLDSinCubed", "VLDSineCubedWave"},
    {9241, 9, 3, "VLDSinCubedAbs", "VLDAbsSineCubedWave"},
};

// The 10 and 4 are the grid's rows and columns and have to cover the highest indices in
// kMathTools, row 9 and column 3; a tool in a new row 10 needs 11 rows here.
constexpr VLDCreationPaletteTable kMathTable = {"Mathematical",
                                                "VLDMathPanel",
                                                VLDMathPanel::kMenuItemTag,
                                                VLDMathPanel::kNoneTool,
                                                10,
                                                4,
                                                {40, 45},
                                                kMathTools,
                                                VLDMathPanel::kSlot,
                                                true,
                                                true};

} // namespace

VLDMathPanel::VLDMathPanel() : VLDCreationPalette(kMathTable) {}

// The span views the static table, so it needs no panel and stays valid for the whole run.
std::span<const VLDCreationTool> VLDMathPanel::creationTools() {
    return kMathTools;
}

// The constructor is private, so panels are created here; adopt takes over the new object's
// reference.
platform::Ref<VLDMathPanel> VLDMathPanel::make() {
    return platform::Ref<VLDMathPanel>::adopt(new VLDMathPanel());
}
