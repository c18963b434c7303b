#pragma once

#include "platform/Object.h"

namespace platform {
class Color;
}
class VLDDocumentWindowController;
class VLDPattern;

// What the fill, stroke and pattern pickers send the window's drawing: each puts its value, with undo, into
// the selected graphics that accept it, through the attribute panels the application installs (with none
// installed nothing is applied). The caller names the undo step. Main thread only.
class VLDToolbarPickActions {
public:
    // A colour switches fill drawing on with that colour, no colour switches it off; either way the
    // pattern and gradient fills go off.
    static void fillColorAction(VLDDocumentWindowController& controller, const platform::Color* color);
    static void strokeColorAction(VLDDocumentWindowController& controller, const platform::Color* color);
    static void patternPickAction(VLDDocumentWindowController& controller,
                                  const platform::Ref<const VLDPattern>& pattern);
};
