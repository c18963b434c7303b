#pragma once

#include "tools/QuickKeyTableHooks.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDDocumentView;
class VLDToolController;
namespace platform {
class Event;
}

// The drawing view's quick keys: a key without Command, Control or Option picks the creation tool, picks
// or toggles the action tool, or performs the command that the table binds to it. Pressing a tool's key
// twice quickly holds the tool for repeated use. The memory of the last key is one for the program.
class VLDQuickKeys {
public:
    // True when a record of the table (QuickKeyTableHooks) matched the key.
    static bool checkQuickKeys(VLDDocumentView& view, const platform::Event& event);
    // Picks the creation tool of graphicClass at row and column of palette, or drops it when it is the
    // tool in use.
    static void checkQuickKeyClass(VLDDocumentView& view, std::string_view graphicClass,
                                   VLDToolController& palette, std::int64_t row, std::int64_t column);
    // The command a table action name performs on the view ("AbstractFill" → "abstractFill:"); empty for
    // a name that names none.
    static std::string_view commandForAction(std::string_view action);
    // The double-press memory back to none, as at launch.
    static void resetMemory();
};

// Makes quick keys the drawing windows' (false takes them out).
void installQuickKeys(bool install = true);
