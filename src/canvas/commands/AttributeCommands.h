#pragma once

#include "canvas/VLDDocumentView.h"

// One-click attribute commands of the toolbar's line, arrow, dash, fill and stroke items on the selected
// graphics of the view it acts on. Holds nothing but the view: make one where a command runs.
class AttributeCommands {
public:
    using Graphics = VLDDocumentView::Graphics;
    using LayerSwitches = VLDDocumentView::LayerSwitches;

    explicit AttributeCommands(VLDDocumentView& view) : view(view) {}

    // One-click attribute commands of the toolbar's line, arrow and dash items, handed to the attribute
    // panels the application installs (nothing without them). Widths are in points.
    void lineThicknessActionWithThickness(double points);
    // Presets 0 to 3: 0.5, 1, 3, 6 points, or 0.2, 0.5, 1, 2 mm while the style lengths show millimetres.
    void lineThicknessPresetAction(int preset);
    // The first selected styled graphic's width times 1.3 (0.7) to the selection; nothing without one.
    void lineThickerAction();
    void lineThinnerAction();
    void arrowNoneAction();
    // Form 0, 17 or 1 for digits 0 to 2, at the path's start, end or both.
    void arrowPresetAction(int digit, bool front, bool back);
    // Preset 0 turns dashing off and keeps the lengths; 1 to 7 set their patterns.
    void dashPresetAction(int preset);
    // The template a preset starts from: the first selected graphic's that takes one, else the arrows
    // panel's default (the shared default without one). With nothing selected that takes an arrow, the
    // arrow commands set the panel's default.
    static platform::Ref<const VLDArrow> arrowTemplate(const VLDDocumentView& view);
    static platform::Ref<const VLDDashPattern> dashTemplate(const VLDDocumentView& view);
    // Fill (line) drawing on or off for the selection, named "Change Draw Fill" ("Change Draw Stroke"); the
    // fill going off takes the gradient and pattern fills with it.
    void fillSwitchAction(bool on);
    void strokeSwitchAction(bool on);
    // The picked gradient fill to the selection with the pattern fill off, named "Gradient Fill"; the
    // nothing pick (the default gradient, no gradient) removes both. Null (an unreadable pick) only takes
    // the pattern off.
    void gradientPickAction(const platform::Ref<const VLDGradientFill>& gradient);
    // The colour to the text of every selected graphic that has text, named "Text Color"; no colour
    // makes the text fully transparent.
    void textColorAction(const platform::Color* color);
    // The next snap of a drawn or dragged path end looks for a tangent (a perpendicular); no undo.
    void tangentSnapAction();
    void perpendicularSnapAction();

private:
    VLDDocumentView& view;
};
