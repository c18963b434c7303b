#pragma once

#include "canvas/VLDDocumentView.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class VLDFillet;

// The path commands on the selection of the view they act on: rebuilds (reverse, double and halve
// vertices, smooth), unjoin, filled shapes, closing, extend and trim, and fillets. Holds nothing but the
// view: make one where a command runs. The queries of the menus and Repeat look at a view without acting.
class PathCommands {
public:
    explicit PathCommands(VLDDocumentView& view) : view(view) {}

    // Each replaces every selected graphic that takes the rebuild by its answer, in painting order, and
    // selects the answers; graphics that refuse it leave the selection unchanged. One undo step each,
    // named "Reverse Path", "Double Vertices" or "Halve Vertices", and registered for Repeat.
    void reversePathMenuAction();
    void doubleVerticesMenuAction();
    void halveVerticesMenuAction();
    // Repeat's validators: the first selected graphic that takes vertex doubling answers.
    static void reversePathMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers);
    static void doubleVerticesMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers);
    static void halveVerticesMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers);
    // The menu items' validation: some selected graphic takes the rebuild.
    static bool anySelectedAcceptsReversePath(const VLDDocumentView& view);
    static bool anySelectedAcceptsDoubleVertices(const VLDDocumentView& view);
    static bool anySelectedAcceptsHalveVertices(const VLDDocumentView& view);
    // Smooth, Shape and Round Path: the selected paths rebuilt as curves through their segments' mid-points,
    // corners pulled in by 0.25, 0.125 or not at all; each one undo step named "Smooth Graphic", repeatable.
    void smoothPathMenuAction();
    void shapePathMenuAction();
    void roundPathMenuAction();
    static void shapeMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers);
    static bool anySelectedAcceptsSmoothPath(const VLDDocumentView& view);
    // Unjoin: every selected path of several pieces becomes one graphic per piece. Convert to Filled
    // Shape: every selected stroke becomes the filled shapes that look the same. One undo step named
    // "Convert" each; neither is repeatable.
    void convertToUnjoined();
    void convertToFilledShape();
    // Convert to Closed: every selected open path that can close becomes its closed form; the graphics
    // that cannot stay selected as they are. One undo step named "Convert", not repeatable.
    void convertToClosed();
    // Lengthens (extend) or shortens (trim) a selected open path at its end nearer point to the first
    // on-screen graphic it meets; one undo step named "Extend" or "Trim", a beep when nothing is met.
    // Anything but a path is left alone.
    void extendKnobAtPoint(VLDGraphic& graphic, platform::Point point);
    void trimKnobAtPoint(VLDGraphic& graphic, platform::Point point);
    static bool anySelectedCanUnjoin(const VLDDocumentView& view);
    static bool anySelectedAcceptsConvertToFilledShape(const VLDDocumentView& view);
    // Extend and Trim ▸ Start and End: every selected open path lengthened or shortened at that end to
    // its nearest crossing with the graphics on screen; each path names its own undo step "Extend" or
    // "Trim" and beeps when its end meets nothing. Repeatable, named after the two menu titles.
    void extendStart();
    void extendEnd();
    void trimStart();
    void trimEnd();
    void callExtendBezier(std::int32_t end);
    void callTrimBezier(std::int32_t end);
    // Something is selected and the first selected graphic takes extending and trimming.
    static bool canExtendOrTrim(const VLDDocumentView& view);
    // The menu items' validation: canExtendOrTrim, or nothing selected.
    static bool canExtendOrTrimOrNoSelection(const VLDDocumentView& view);
    // Repeat's validator: exactly two graphics selected and canExtendOrTrim.
    static void extendMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers);

    // Fillets.

    // Rounds (or cuts) corners with the setting: two selected open paths of one layer are joined through
    // one fillet; otherwise every selected graphic that takes fillets is replaced by its filleted form.
    // One undo step named "Fillet", registered for Repeat under the setting's menu title.
    void performFillet(const VLDFillet& fillet);
    // Repeat: the last performed setting again; nothing before the first.
    void repeatFillet();
    static void filletRepeatMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers);
    // Whether the selection takes a fillet: two open paths of one layer, or some graphic among the first
    // 20 that fillets its own corners, or three or more open paths of one layer without text.
    static bool canFillet(const VLDDocumentView& view);
    // The setting's menu title: its type, its radius and, when it adds circles, "+ Circle".
    static std::string filletDisplayString(const VLDDocumentView& view, const VLDFillet& fillet);
    // Joins first and second through one fillet at first's place (with a marker circle under it when the
    // setting adds circles) and selects the joined path; beeps and changes nothing when they do not join.
    bool filletGraphics(const VLDFillet& fillet, const platform::Ref<VLDGraphic>& first,
                        const platform::Ref<VLDGraphic>& second);
    // Two or more selected paths that all take fillet welds, in end-to-end order; empty otherwise.
    static VLDDocumentView::Graphics orderedFiletGraphics(const VLDDocumentView& view);
    // The selected paths whose ends nearly meet get that corner filleted too.
    void filletClosingCorners(const VLDFillet& fillet);
    // The setting a new fillet or chamfer starts from: the last one of the type performed, else the first
    // of the type in history, else the factory setting of the type.
    static platform::Ref<const VLDFillet>
    startingFillet(int type, const std::vector<platform::Ref<const VLDFillet>>& history);
    // Forgets the fillets and chamfers performed in this run, as a new run would: Fillet starts from the
    // history again and Repeat Fillet has nothing to repeat.
    static void forgetRunState();

    // Removes oldGraphic and puts graphics at its place in its layer, in their order; a graphic that
    // contains text stays as it is and nothing is inserted.
    void replaceGraphicWithGraphics(const platform::Ref<VLDGraphic>& oldGraphic,
                                    const VLDDocumentView::Graphics& graphics);

private:
    // Names a path command's undo step, flushes, and registers Repeat when the command has an action.
    void finishPathCommand(std::string_view undoName, std::string_view action, std::string_view enableQuery);

    VLDDocumentView& view;
};
