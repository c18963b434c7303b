/*
 * Holds the rows of the arrange, orient and distribute-along menus as compile-time tables, with no
 * code that runs them. A row ties a menu tag, a title and an action name to what the command
 * needs: a member function of ArrangeCommands, an angle with its relative flag, or a reference
 * constant of OrientCommands. Code that builds a menu, handles an action or validates an item can
 * search the same row by tag or action name, so a command changes in one place.
 */
#pragma once

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/ArrangeCommands.h"
#include "canvas/commands/OrientCommands.h"

#include <cstdint>

// The arrange commands of the menus as one table each, so that the menus, the actions they send and
// the validation of their items read the same rows.

struct ArrangeViewCommand {
    // Tags differ across all the tables here, so a tag alone identifies a command; a new row needs
    // one that is still free.
    std::int64_t tag;
    const char* title;
    // Written as an Objective-C selector, the colon standing for one argument. The compiler does
    // not check this string against perform, so renaming a command means changing both by hand.
    const char* action;
    // A pointer to member, called on an ArrangeCommands object as (commands.*row.perform)(). It
    // takes no argument, so whatever the action receives as its sender does not reach the command.
    void (ArrangeCommands::*perform)();
};

// Format ▸ Arrange, and its Distribute submenu after the first seven.
inline constexpr ArrangeViewCommand kAlignMenuCommands[] = {
    {506001, "Align Right", "alignRightEdges:", &ArrangeCommands::alignRightEdges},
    {506002, "Align Left", "alignLeftEdges:", &ArrangeCommands::alignLeftEdges},
    {506003, "Align Top", "alignTopEdges:", &ArrangeCommands::alignTopEdges},
    {506004, "Align Bottom", "alignBottomEdges:", &ArrangeCommands::alignBottomEdges},
    {506005, "Align Horizontal Centers", "alignHorizontalCenters:", &ArrangeCommands::alignHorizontalCenters},
    {506006, "Align Vertical Centers", "alignVerticalCenters:", &ArrangeCommands::alignVerticalCenters},
    {506007, "Align Centers", "alignCenters:", &ArrangeCommands::alignCenters},
};
inline constexpr ArrangeViewCommand kSizeMenuCommands[] = {
    {506008, "Make Same Width", "makeSameWidth:", &ArrangeCommands::makeSameWidth},
    {506009, "Make Same Height", "makeSameHeight:", &ArrangeCommands::makeSameHeight},
    {506010, "Make Natural Size", "makeNaturalSize:", &ArrangeCommands::makeNaturalSize},
};
// Numbering skips 506011 between the size rows and these, so a row has to be found by comparing
// tags, not by subtracting a base from the tag.
inline constexpr ArrangeViewCommand kDistributeMenuCommands[] = {
    {506012, "Right Edges", "distributeRightEdges:", &ArrangeCommands::distributeRightEdges},
    {506013, "Left Edges", "distributeLeftEdges:", &ArrangeCommands::distributeLeftEdges},
    {506014, "Centers Across", "distributeCentersAcross:", &ArrangeCommands::distributeCentersAcross},
    {506015, "Centers Down", "distributeCentersDown:", &ArrangeCommands::distributeCentersDown},
    {506016, "Tops", "distributeTops:", &ArrangeCommands::distributeTops},
    {506017, "Bottoms", "distributeBottoms:", &ArrangeCommands::distributeBottoms},
};
inline constexpr ArrangeViewCommand kEdgeSpacingMenuCommands[] = {
    {506018, "Make Right to Left", "makeRightToLeft:", &ArrangeCommands::makeRightToLeft},
    {506019, "Make Bottom to Top", "makeBottomToTop:", &ArrangeCommands::makeBottomToTop},
    {506020, "Space Edges…", "spaceEdges:", &ArrangeCommands::spaceEdges},
};

// An orient command: relative to the first selected graphic or absolute, by an angle in degrees as the
// drawing measures it (clockwise on the screen), so a command named for N degrees counter-clockwise
// passes 360 − N.
struct OrientMenuCommand {
    std::int64_t tag;
    const char* title;
    const char* action;
    bool relative;
    // Already converted to the clockwise measure, so it can be passed on as it stands; subtracting
    // it from 360 again would mirror the direction.
    double degrees;
};

// Titles name counter-clockwise angles: "30°" holds 360 − 30 = 330 and "210°" holds 360 − 210 =
// 150. Perpendicular CW is a clockwise name and so keeps 90, while its CCW twin holds 360 − 90 =
// 270. The twelve angle titles appear twice, first relative and then absolute, so a title does not
// identify a row; the tag or action does. Tags 507009 and 507022 are skipped between the groups.
inline constexpr OrientMenuCommand kOrientMenuCommands[] = {
    {507001, "Parallel", "makeParallel:", true, 0},
    {507002, "Anti-Parallel", "makeAntiParallel:", true, 180},
    {507003, "Perpendicular CCW", "makePerpendicularCCW:", true, 270},
    {507004, "Perpendicular CW", "makePerpendicularCW:", true, 90},
    {507005, "Horizontal Right", "makeHorizontalRight:", false, 0},
    {507006, "Horizontal Left", "makeHorizontalLeft:", false, 180},
    {507007, "Vertical Up", "makeVerticalUp:", false, 270},
    {507008, "Vertical Down", "makeVerticalDown:", false, 90},
    {507010, "30°", "makeRelative30:", true, 330},
    {507011, "45°", "makeRelative45:", true, 315},
    {507012, "60°", "makeRelative60:", true, 300},
    {507013, "120°", "makeRelative120:", true, 240},
    {507014, "135°", "makeRelative135:", true, 225},
    {507015, "150°", "makeRelative150:", true, 210},
    {507016, "210°", "makeRelative210:", true, 150},
    {507017, "225°", "makeRelative225:", true, 135},
    {507018, "240°", "makeRelative240:", true, 120},
    {507019, "300°", "makeRelative300:", true, 60},
    {507020, "315°", "makeRelative315:", true, 45},
    {507021, "330°", "makeRelative330:", true, 30},
    {507023, "30°", "makeAbsolute30:", false, 330},
    {507024, "45°", "makeAbsolute45:", false, 315},
    {507025, "60°", "makeAbsolute60:", false, 300},
    {507026, "120°", "makeAbsolute120:", false, 240},
    {507027, "135°", "makeAbsolute135:", false, 225},
    {507028, "150°", "makeAbsolute150:", false, 210},
    {507029, "210°", "makeAbsolute210:", false, 150},
    {507030, "225°", "makeAbsolute225:", false, 135},
    {507031, "240°", "makeAbsolute240:", false, 120},
    {507032, "300°", "makeAbsolute300:", false, 60},
    {507033, "315°", "makeAbsolute315:", false, 45},
    {507034, "330°", "makeAbsolute330:", false, 30},
};

// A Distribute Along command and the point of each graphic it places.
struct DistributeAlongMenuCommand {
    std::int64_t tag;
    const char* title;
    const char* action;
    // One of the kDistributeAlong constants of OrientCommands. The field is a plain integer, so
    // the compiler does not reject a value outside that set.
    std::int32_t reference;
};

inline constexpr DistributeAlongMenuCommand kDistributeAlongMenuCommands[] = {
    {521001, "Centers", "distributeAlongCenters:", OrientCommands::kDistributeAlongCenters},
    {521002, "Top Left", "distributeAlongTopLeft:", OrientCommands::kDistributeAlongTopLeft},
    {521003, "Top Right", "distributeAlongTopRight:", OrientCommands::kDistributeAlongTopRight},
    {521004, "Bottom Right", "distributeAlongBottomRight:", OrientCommands::kDistributeAlongBottomRight},
    {521005, "Bottom Left", "distributeAlongBottomLeft:", OrientCommands::kDistributeAlongBottomLeft},
    {521006, "Right Center", "distributeAlongRightCenter:", OrientCommands::kDistributeAlongRightCenter},
    {521007, "Left Center", "distributeAlongLeftCenter:", OrientCommands::kDistributeAlongLeftCenter},
    {521008, "Top Center", "distributeAlongTopCenter:", OrientCommands::kDistributeAlongTopCenter},
    {521009, "Bottom Center", "distributeAlongBottomCenter:", OrientCommands::kDistributeAlongBottomCenter},
    {521010, "Grid Reference",
     "distributeAlongGridReference:", OrientCommands::kDistributeAlongGridReference},
};
