#pragma once

#include "canvas/VLDDocumentView.h"

// Union, difference and intersection of two selected closed graphics, and welding the selection into one
// bezier, in the view it acts on. Holds nothing but the view: make one where a command runs.
class CombineCommands {
public:
    using Graphics = VLDDocumentView::Graphics;
    using LayerSwitches = VLDDocumentView::LayerSwitches;

    explicit CombineCommands(VLDDocumentView& view) : view(view) {}

    // Union, Difference (the upper graphic taken from the lower) and Intersection of the two selected
    // closed graphics, replacing them by one graphic at the lower one's place: a polygon or path when the
    // outline stayed one straight chain, else a bezier curved throughout; drawn by the even-odd rule.
    // Each names its step when something changed and registers Repeat.
    void combineUnion();
    void combineDifference();
    void combineIntersection();
    // False when the selection does not combine; then nothing changed.
    bool combineKeepInside(bool insideA, bool insideB);
    // Two selected graphics that combine, overlap by more than 0.8 both ways and cross; Difference also
    // when one outline holds the other.
    static bool canCombine(const VLDDocumentView& view);
    static bool canDifference(const VLDDocumentView& view);
    static void combineMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers);
    static void differenceMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers);
    // Whether outer wholly holds inner: every vertex inside, and curves whose controls lie outside
    // sampled at tenths.
    static bool pathContainsPath(const platform::BezierPath& outer, const platform::Rect& outerBounds,
                                 const platform::BezierPath& inner, const platform::Rect& innerBounds);
    // Welds the selection end to end into one bezier ("Welded Bezier"), a straight path again when every
    // graphic was straight; repeatable for 2 to 29 straight paths.
    void convertToBezierWeld();
    static bool allSelectedAreLinearPaths(const VLDDocumentView& view);
    static void convertToBezierWeldRepeatMenuActionEnabled(const VLDDocumentView& view,
                                                           std::vector<bool>* answers);

private:
    void runCombine(bool insideA, bool insideB, std::string_view undoName, std::string_view action,
                    std::string_view enableQuery);
    VLDDocumentView& view;
};
