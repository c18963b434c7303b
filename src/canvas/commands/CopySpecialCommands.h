#pragma once

#include "canvas/VLDDocumentView.h"

// Copy Special of the view it acts on: the selected paths as text, a table, SVG or interpolated points on the
// general pasteboard. Holds nothing but the view: make one where a command runs.
class CopySpecialCommands {
public:
    using Graphics = VLDDocumentView::Graphics;
    using LayerSwitches = VLDDocumentView::LayerSwitches;

    explicit CopySpecialCommands(VLDDocumentView& view) : view(view) {}

    enum class CopeeTextKind { text, table, svg, interpolate };
    // The selected paths (group members included, in painting order) as plain text on the general
    // pasteboard; nothing is written, and the pasteboard keeps what it held, when no path is selected.
    void copeeSpecialPathAsText();
    void copeeSpecialPathAsTable();
    void copeeSpecialPathAsSVG();
    void copeeSpecialInterpolate();
    // Flip one flag of the column separator; turning off the last one leaves another on.
    void copeeSpecialComma();
    void copeeSpecialTab();
    void copeeSpecialSpace();
    // The text those commands post: each path's lines, one line end between paths; nothing without a
    // path.
    static std::optional<std::string> copeeSpecialText(const VLDDocumentView& view, CopeeTextKind kind);
    static Graphics loadCopeeTextGraphics(const VLDDocumentView& view);
    void copeeSpecialTextWithKind(CopeeTextKind kind);

private:
    VLDDocumentView& view;
};
