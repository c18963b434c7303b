#pragma once

#include <string_view>

// The command buttons of a user tool palette: each sends one drawing-view command, by the action name
// the menus use for it, to the drawing of the main window, or (four of them) to the first drawing window
// in window order.

enum class VLDUserToolCommandTarget { mainDrawing, firstDrawing };

struct VLDUserToolCommand {
    std::string_view identifier;
    std::string_view action;
    VLDUserToolCommandTarget target;
};

inline constexpr VLDUserToolCommand kUserToolCommands[] = {
    {"Numerate", "numerateAction:", VLDUserToolCommandTarget::mainDrawing},
    {"Union", "combineUnion:", VLDUserToolCommandTarget::mainDrawing},
    {"Difference", "combineDifference:", VLDUserToolCommandTarget::mainDrawing},
    {"Intersection", "combineIntersection:", VLDUserToolCommandTarget::mainDrawing},
    {"Fillet", "combineFillet:", VLDUserToolCommandTarget::mainDrawing},
    {"Chamfer", "combineChamfer:", VLDUserToolCommandTarget::mainDrawing},
    {"Weld", "convertToBezierWeld:", VLDUserToolCommandTarget::mainDrawing},
    {"Join", "convertToBezierJoin:", VLDUserToolCommandTarget::mainDrawing},
    {"Unjoin", "convertToUnjoined:", VLDUserToolCommandTarget::mainDrawing},
    {"Filled Shape", "convertToFilledShape:", VLDUserToolCommandTarget::mainDrawing},
    {"Bezier", "convertToBezierPath:", VLDUserToolCommandTarget::mainDrawing},
    {"AlignLeft", "alignLeftEdges:", VLDUserToolCommandTarget::mainDrawing},
    {"AlignHorizontalCenter", "alignHorizontalCenters:", VLDUserToolCommandTarget::mainDrawing},
    {"AlignRight", "alignRightEdges:", VLDUserToolCommandTarget::mainDrawing},
    {"AlignTop", "alignTopEdges:", VLDUserToolCommandTarget::firstDrawing},
    {"AlignVertical", "alignVerticalCenters:", VLDUserToolCommandTarget::mainDrawing},
    {"AlignBottom", "alignBottomEdges:", VLDUserToolCommandTarget::mainDrawing},
    {"DistributCentersAcross", "distributeCentersAcross:", VLDUserToolCommandTarget::mainDrawing},
    {"DistributLeftEdges", "distributeLeftEdges:", VLDUserToolCommandTarget::mainDrawing},
    {"DistributRightEdges", "distributeRightEdges:", VLDUserToolCommandTarget::mainDrawing},
    {"DistributeTops", "distributeTops:", VLDUserToolCommandTarget::firstDrawing},
    {"DistributeCentersDown", "distributeCentersDown:", VLDUserToolCommandTarget::mainDrawing},
    {"DistributeBottoms", "distributeBottoms:", VLDUserToolCommandTarget::firstDrawing},
    {"FlipHorizontal", "flipHorizontalMenuAction:", VLDUserToolCommandTarget::mainDrawing},
    {"FlipVertical", "flipVerticalMenuAction:", VLDUserToolCommandTarget::mainDrawing},
    {"FlipMirror", "flipMirrorMenuAction:", VLDUserToolCommandTarget::firstDrawing},
    {"Flip90Clockwise", "flipPlus90MenuAction:", VLDUserToolCommandTarget::mainDrawing},
    {"Flip90CounterClockwise", "flipMinus90MenuAction:", VLDUserToolCommandTarget::mainDrawing},
    {"FlipReversePath", "reversePathMenuAction:", VLDUserToolCommandTarget::mainDrawing},
    {"SendFront", "sendToFront:", VLDUserToolCommandTarget::mainDrawing},
    {"SendBack", "sendToBack:", VLDUserToolCommandTarget::mainDrawing},
    {"SendForward", "sendForward:", VLDUserToolCommandTarget::mainDrawing},
    {"SendBackward", "sendBackward:", VLDUserToolCommandTarget::mainDrawing},
};

// The command button of an action identifier; null for the other identifiers.
const VLDUserToolCommand* userToolCommandForIdentifier(std::string_view identifier);

// Whether the target drawing exists: the main window shows a drawing, or a drawing window is open.
bool userToolDrawingExists(VLDUserToolCommandTarget target);
// Sends the command to the target drawing's view: to the main drawing as its menu item sends it (and only
// when the item would be enabled), to the first drawing window directly. Nothing without the drawing.
void performUserToolDrawingCommand(VLDUserToolCommandTarget target, std::string_view action);
