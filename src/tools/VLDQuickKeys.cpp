/*
 * Turns a plain key press into a tool choice or a menu command. checkQuickKeys reduces the key to
 * one UTF-16 unit, walks the records of the installed table and asks the tool panel which palette
 * cell stands for the record's class or action. A creation class goes to checkQuickKeyClass, an
 * action to applyQuickKeyAction, and a record without a cell to the menu action router. One
 * program-wide memory of the last key and its time, shared by the drawing views, tells a quick
 * second press, which holds the tool instead of choosing it again.
 */
#include "tools/VLDQuickKeys.h"

#include "canvas/CanvasKeyHooks.h"
#include "canvas/CanvasToolState.h"
#include "canvas/VLDDocumentView.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "tools/VLDToolButton.h"
#include "tools/VLDToolMatrix.h"
#include "tools/VLDToolPalettes.h"
#include "tools/VLDToolPanel.h"

#include "platform/DoubleClickInterval.h"
#include "platform/Event.h"
#include "platform/HookSlot.h"
#include "platform/Menu.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Control, Option and Command: with any of them held the key is not a quick key.
constexpr platform::ModifierFlags kQuickKeyBlockingFlags = 0x1C0000;
// Two presses of one key within this many double-click intervals hold the tool.
constexpr double kQuickKeyDoublePressIntervals = 1.5;
// The cell state display of a held tool.
constexpr std::int32_t kQuickKeyHeldCellState = 13;

// Names are compared whole, with case and spaces, so "Filled Shape" and "DistributLeftEdges" must
// keep the exact spelling that the table's records use. The count is written out: one entry too
// many won't compile, while a count that is too high leaves empty pairs at the end, which an empty
// action name would then match.
constexpr std::array<std::pair<std::string_view, std::string_view>, 35> kQuickKeyCommands = {{
    {"AbstractFill", "abstractFill:"},
    {"ClearColor", "instantAlphaMenuAction:"},
    {"Numerate", "numerateAction:"},
    {"Union", "combineUnion:"},
    {"Difference", "combineDifference:"},
    {"Intersection", "combineIntersection:"},
    {"Fillet", "combineFillet:"},
    {"Chamfer", "combineChamfer:"},
    {"Weld", "convertToBezierWeld:"},
    {"Join", "convertToBezierJoin:"},
    {"Unjoin", "convertToUnjoined:"},
    {"Filled Shape", "convertToFilledShape:"},
    {"Bezier", "convertToBezierPath:"},
    {"AlignLeft", "alignLeftEdges:"},
    {"AlignHorizontalCenter", "alignHorizontalCenters:"},
    {"AlignRight", "alignRightEdges:"},
    {"AlignTop", "alignTopEdges:"},
    {"AlignVertical", "alignVerticalCenters:"},
    {"AlignBottom", "alignBottomEdges:"},
    {"DistributCentersAcross", "distributeCentersAcross:"},
    {"DistributLeftEdges", "distributeLeftEdges:"},
    {"DistributRightEdges", "distributeRightEdges:"},
    {"DistributeTops", "distributeTops:"},
    {"DistributeCentersDown", "distributeCentersDown:"},
    {"DistributeBottoms", "distributeBottoms:"},
    {"FlipHorizontal", "flipHorizontalMenuAction:"},
    {"FlipVertical", "flipVerticalMenuAction:"},
    {"FlipMirror", "flipMirrorMenuAction:"},
    {"Flip90Clockwise", "flipPlus90MenuAction:"},
    {"Flip90CounterClockwise", "flipMinus90MenuAction:"},
    {"FlipReversePath", "reversePathMenuAction:"},
    {"SendFront", "sendToFront:"},
    {"SendBack", "sendToBack:"},
    {"SendForward", "sendForward:"},
    {"SendBackward", "sendBackward:"},
}};

// Action tools that a key clicks whatever their state.
constexpr std::array<std::string_view, 17> kQuickKeyClickedTools = {"ZoomInActionTool",
                                                                    "ZoomOutActionTool",
                                                                    "ZoomDocActionTool",
                                                                    "Zoom100ActionTool",
                                                                    "ZoomCalibrateActionTool",
                                                                    "ZoomInteractiveActionTool",
                                                                    "ZoomSelectActionTool",
                                                                    "ZoomDragActionTool",
                                                                    "RectangleTouchActionTool",
                                                                    "RectangleIncludeActionTool",
                                                                    "FreeTouchActionTool",
                                                                    "FreeIncludeActionTool",
                                                                    "HandActionTool",
                                                                    "AbstractFill",
                                                                    "ClearColor",
                                                                    "Numerate",
                                                                    "Union"};

// The path commands a palette's cell stands for, performed on the view.
constexpr std::array<std::string_view, 7> kQuickKeyPaletteCommands = {
    "Fillet", "Chamfer", "Weld", "Join", "Unjoin", "Filled Shape", "Bezier"};

// What one key press leaves for the next. The time and the character are kept apart because they
// are forgotten at different moments.
struct QuickKeyMemory {
    // Empty when there is no press that a second one could pair with: at the start, after a tool
    // was held, and after an action tool was applied.
    std::optional<double> lastTime;
    // The last key that passed the modifier test, stored even when no record matched it, so
    // another key pressed in between breaks a double press.
    char16_t lastCharacter = 0;
    // Set at the first knife, insert or rotate key that finds its cell unselected; from then on no
    // window is loaded here until resetMemory.
    bool palettesPrepared = false;
};

HookSlot<QuickKeyTableHooks> quickKeyTableHooksSlot;

// Built on first use and kept for the life of the program.
QuickKeyMemory& quickKeyMemory() {
    static QuickKeyMemory memory;
    return memory;
}

template <std::size_t N>
bool quickKeyListed(const std::array<std::string_view, N>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// The one UTF-16 unit of a key's UTF-8 text; none for no text or more than one character.
std::optional<char16_t> singleQuickKeyCharacter(const std::string& text) {
    // Unsigned bytes keep the tests and shifts below right where char is signed.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    if (n == 1 && bytes[0] < 0x80)
        return char16_t(bytes[0]);
    // Two bytes carry 5 and 6 bits: C3 A9 gives 0x03 << 6 | 0x29 = 0xE9. Two ASCII characters also
    // have length 2 but fail the lead-byte test and give none.
    if (n == 2 && (bytes[0] & 0xE0) == 0xC0)
        return char16_t(((bytes[0] & 0x1F) << 6) | (bytes[1] & 0x3F));
    // Three bytes carry 4, 6 and 6 bits: E2 82 AC gives 0x2000 | 0x80 | 0x2C = 0x20AC.
    if (n == 3 && (bytes[0] & 0xF0) == 0xE0)
        return char16_t(((bytes[0] & 0x0F) << 12) | ((bytes[1] & 0x3F) << 6) | (bytes[2] & 0x3F));
    // Four-byte characters end here too, since they would need two UTF-16 units.
    return std::nullopt;
}

// Sends the command through the menu's router as if a menu item had been chosen. An empty command,
// which commandForAction gives for an unknown name, does nothing.
void performQuickKeyCommand(std::string_view command) {
    platform::MenuActionRouter* router = platform::Menu::actionRouter();
    if (command.empty() || !router)
        return;
    // The item has no title and lives only for this call; it just carries the action name.
    platform::MenuItem item{std::string()};
    item.setActionName(std::string(command));
    router->performAction(item);
}

void clickQuickKeyCell(VLDToolController& palette, std::int64_t row, std::int64_t column) {
    if (VLDToolMatrix* matrix = palette.toolMatrix())
        matrix->performClick(row, column);
}

bool quickKeyCellSelected(const VLDToolController& palette, std::int64_t row, std::int64_t column) {
    const VLDToolMatrix* matrix = palette.toolMatrix();
    // The test for a selected cell comes first, because otherwise a missing cell and an empty
    // selection would compare equal as two nulls.
    return matrix && matrix->selectedCell() && matrix->selectedCell() == matrix->cellAtRow(row, column);
}

// Drops the tool in use: clears the selections, sets the arrow and ends a hold on the given
// palette, which may be null. The notice is posted last, so it goes out when the whole change is
// made.
void quickKeyBackToArrow(VLDToolController* palette) {
    VLDToolPanel& panel = VLDToolPalettes::current().toolPanel();
    panel.clearAllToolSelections();
    panel.setToolPaletteToolToArrowSelectTool();
    if (palette)
        palette->setHoldButtonOnUse(false);
    panel.postSelectedToolDidChange();
}

// An action tool's key; false when the row keeps the remembered time (the palette's path commands and
// unknown names).
bool applyQuickKeyAction(VLDDocumentView& view, std::string_view action, VLDToolController& palette,
                         std::int64_t row, std::int64_t column) {
    VLDToolPanel& panel = VLDToolPalettes::current().toolPanel();
    // Read before any branch clears or clicks, as the toggling branches depend on the state before
    // the key.
    const bool selected = quickKeyCellSelected(palette, row, column);
    if (quickKeyListed(kQuickKeyClickedTools, action) || action == "Difference" || action == "Intersection") {
        clickQuickKeyCell(palette, row, column);
    } else if (action == "BottomPickActionTool" || action == "TopPickActionTool") {
        // The key works as a toggle: a first press picks the tool, a press while its cell is
        // selected goes back to the arrow.
        selected ? quickKeyBackToArrow(&palette) : clickQuickKeyCell(palette, row, column);
    } else if (action == "ArrowActionTool") {
        // When the view is to return to the tape tool, the arrow's cell is clicked like any other;
        // otherwise the arrow is set directly and a hold ends. Both ways share the notice below.
        if (view.toolToReturnTo() == kActionToolTape) {
            clickQuickKeyCell(palette, row, column);
        } else {
            panel.clearAllToolSelections();
            panel.setToolPaletteToolToArrowSelectTool();
            palette.setHoldButtonOnUse(false);
        }
        panel.postSelectedToolDidChange();
    } else if (action == "TapeActionTool") {
        if (selected) {
            // Pressing the tape key again clicks the main tool panel's cell for tool 0 rather than
            // calling quickKeyBackToArrow, and this branch posts no notice of its own.
            clickQuickKeyCell(panel, VLDToolPanel::rowOfTool(0), VLDToolPanel::columnOfTool(0));
        } else {
            clickQuickKeyCell(palette, row, column);
            panel.postSelectedToolDidChange();
        }
    } else if (action == "KnifeActionTool" || action == "InsertActionTool" || action == "RotateActionTool") {
        if (selected) {
            quickKeyBackToArrow(&palette);
        } else {
            // The tools' cells live in the palette's window, made once here without showing it.
            QuickKeyMemory& memory = quickKeyMemory();
            if (!memory.palettesPrepared) {
                // Marked before the load, so the load is tried once even if it fails. The click
                // that follows copes with a palette that still has no matrix.
                memory.palettesPrepared = true;
                if (!palette.windowHasLoaded())
                    (void)palette.loadWindow();
            }
            clickQuickKeyCell(palette, row, column);
        }
    } else if (action == "NodeEditActionTool") {
        if (selected) {
            // The same steps as quickKeyBackToArrow, except that the palette's hold setting is
            // left alone.
            panel.clearAllToolSelections();
            panel.setToolPaletteToolToArrowSelectTool();
            panel.postSelectedToolDidChange();
        } else {
            clickQuickKeyCell(palette, row, column);
        }
    } else if (quickKeyListed(kQuickKeyPaletteCommands, action)) {
        // Runs the command on the view instead of clicking the palette's cell, so "Weld" sends
        // "convertToBezierWeld:".
        performQuickKeyCommand(VLDQuickKeys::commandForAction(action));
        return false;
    } else {
        return false;
    }
    return true;
}

} // namespace

void installQuickKeyTableHooks(QuickKeyTableHooks* hooks) {
    quickKeyTableHooksSlot.install(hooks);
}

void VLDQuickKeys::resetMemory() {
    QuickKeyMemory& memory = quickKeyMemory();
    memory.lastTime.reset();
    memory.lastCharacter = 0;
    memory.palettesPrepared = false;
}

std::string_view VLDQuickKeys::commandForAction(std::string_view action) {
    for (const auto& [name, command] : kQuickKeyCommands)
        if (name == action)
            return command;
    // No name matched. The views answered above point at string literals, so callers may keep
    // them.
    return {};
}

void VLDQuickKeys::checkQuickKeyClass(VLDDocumentView&, std::string_view graphicClass,
                                      VLDToolController& palette, std::int64_t row, std::int64_t column) {
    VLDToolPanel& panel = VLDToolPalettes::current().toolPanel();
    // Compared before anything is cleared, while the panel still tells which tool is in use.
    if (panel.currentGraphicClass() == graphicClass) {
        quickKeyBackToArrow(&palette);
        return;
    }
    panel.clearAllToolSelections();
    // The cell is selected before toolAction runs, because that call is given neither row nor
    // column.
    if (VLDToolMatrix* matrix = palette.toolMatrix())
        matrix->selectCellAtRow(row, column);
    palette.toolAction(nullptr);
}

bool VLDQuickKeys::checkQuickKeys(VLDDocumentView& view, const platform::Event& event) {
    const std::optional<char16_t> character = singleQuickKeyCharacter(event.charactersIgnoringModifiers());
    // Shift is not among the blocking flags, so a shifted key can still match a record by its own
    // character. A refused key leaves the memory untouched.
    if (!character || (event.modifierFlags() & kQuickKeyBlockingFlags))
        return false;
    QuickKeyMemory& memory = quickKeyMemory();
    QuickKeyTableHooks* tableHooks = quickKeyTableHooksSlot.installed();
    // The loop runs over its own vector, so a command that changes the stored table can't disturb
    // it. Without table hooks the vector is empty and no key is taken.
    const std::vector<VLDQuickKeyRecord> table =
        tableHooks ? tableHooks->quickKeyTable() : std::vector<VLDQuickKeyRecord>{};
    bool matched = false;
    VLDToolPalettes& palettes = VLDToolPalettes::current();
    // There is no stop at the first match: a key bound in several records acts for each of them,
    // in table order.
    for (const VLDQuickKeyRecord& record : table) {
        if (record.quickKey != *character)
            continue;
        // Set before the record is resolved, so a key whose class or command turns out unknown
        // still counts as taken.
        matched = true;
        // Class names from the stored table go through the registry of the program's own classes.
        std::string graphicClass, action;
        // A class takes precedence over an action. A class name the registry refuses leaves both
        // strings empty, and the record's action is not tried in its place.
        if (record.classStringUserTool) {
            if (VLDArchiveClassRegistry::newObjectOfGraphicClass(*record.classStringUserTool))
                graphicClass = *record.classStringUserTool;
        } else if (record.actionUserTool) {
            action = *record.actionUserTool;
        }
        std::int64_t row = 0, column = 0;
        // Finds the palette and fills in the cell's row and column. A record with neither class
        // nor action skips the search.
        VLDToolController* palette =
            graphicClass.empty() && action.empty()
                ? nullptr
                : palettes.toolPanel().toolControllerForClass(graphicClass, action, &row, &column);
        // Names such as "Union" have both a command and a place among the clicked tools: with a
        // palette cell they are clicked further down, without one their command is sent here.
        if (!palette) {
            performQuickKeyCommand(commandForAction(action));
            continue;
        }
        const double now = palettes.now();
        // With a double-click interval of 0.5 s the limit is 0.75 s: a second press of the same
        // key after 0.7 s holds the tool, one after 0.75 s counts as a new press.
        if (memory.lastTime &&
            now - *memory.lastTime < kQuickKeyDoublePressIntervals * platform::doubleClickInterval() &&
            *character == memory.lastCharacter) {
            // Forgetting the time makes a third quick press an ordinary one, which for a creation
            // tool in use drops it and ends the hold.
            memory.lastTime.reset();
            palette->setHoldButtonOnUse(true);
            if (VLDToolMatrix* matrix = palette->toolMatrix())
                if (VLDToolButton* cell = matrix->cellAtRow(row, column))
                    cell->setShowsStateBy(kQuickKeyHeldCellState);
            continue;
        }
        // Stored before the tool is applied; a creation tool keeps this time, so its next press
        // can become a hold.
        memory.lastTime = now;
        if (!graphicClass.empty()) {
            checkQuickKeyClass(view, graphicClass, *palette, row, column);
            continue;
        }
        // An action that was applied forgets the time, so pressing its key twice quickly toggles
        // or clicks it twice instead of holding it.
        if (!action.empty() && applyQuickKeyAction(view, action, *palette, row, column))
            memory.lastTime.reset();
    }
    // Updated after the loop, so that while the records are handled it still names the previous
    // press.
    memory.lastCharacter = *character;
    return matched;
}

void installQuickKeys(bool install) {
    // Static, so the pointer given to the key hooks stays valid after this call.
    static CanvasKeyFunction<VLDQuickKeys::checkQuickKeys> quickKeys;
    installCanvasKeyHooks(CanvasKeyTaker::quickKeys, install ? &quickKeys : nullptr);
}
