/*
 * Turns a line by rewriting the two points of its path, each time computed afresh from the points
 * recorded at the start. The constructor picks the fixed point once and records the line's angle
 * and length; each rotate event combines these with the turned angle, and the end registers an
 * undo holding both pairs of points. Clearing the target in deactivate switches off both later
 * turns and the undo, so endGesture has to run before it.
 */
#include "canvas/gestures/VLDLineRotateGesture.h"

#include "attributes/VLDLock.h"
#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezExtensions.h"
#include "shapes/VLDLine.h"

#include "platform/BezierPath.h"
#include "platform/Event.h"
#include "platform/UndoManager.h"

#include <cmath>
#include <string>
#include <typeinfo>

using platform::Point;
using platform::Ref;

Ref<VLDLineRotateGesture> VLDLineRotateGesture::initWithGestureSequence(const VLDGestureSequence& sequence) {
    const VLDDocumentView* view = sequence.graphicView();
    if (view == nullptr || view->selectedGraphics().empty())
        return nullptr;
    auto* line = dynamic_cast<VLDLine*>(view->selectedGraphics().front().get());
    // Path elements 0 and 1 are read and written by index from here on, so a path with fewer than
    // two elements is turned away.
    if (line == nullptr || line->bezPath()->elementCount() < 2)
        return nullptr;
    return platform::make<VLDLineRotateGesture>(sequence, *line);
}

VLDLineRotateGesture::VLDLineRotateGesture(const VLDGestureSequence& sequence, VLDLine& line)
    : VLDGestureSequence(sequence), targetLine(&line) {
    holdTarget(line);
    const platform::BezierPath& path = *line.bezPath();
    lineStartStartPt = pointAtBezierIndex(path, 0);
    lineEndStartPt = pointAtBezierIndex(path, 1);
    lineCenterStartPt = (lineStartStartPt + lineEndStartPt) * 0.5;
    if (line.vldLock() && line.vldLock()->centerLock()) {
        spinOnCenter = true;
    } else {
        const Point fingers = cursorPoint();
        const double toStart = distanceBetweenPoints(fingers, lineStartStartPt);
        const double toCenter = distanceBetweenPoints(fingers, lineCenterStartPt);
        const double toEnd = distanceBetweenPoints(fingers, lineEndStartPt);
        // For a line from (0,0) to (100,0), fingers at (20,0) are 20 from the start and 30 from
        // the middle, so the start stays fixed; at (60,0) the middle is nearest. A tie between
        // start and middle goes to the middle, one between middle and end to the end.
        if (toCenter > toStart)
            (toEnd > toStart ? spinOnStart : spinOnEnd) = true;
        else
            (toEnd > toCenter ? spinOnCenter : spinOnEnd) = true;
    }
    startAngle = angleFromPointToPoint(lineStartStartPt, lineEndStartPt);
    lineLength = distanceBetweenPoints(lineStartStartPt, lineEndStartPt);
}

void VLDLineRotateGesture::rotateWithEvent(const platform::Event& event) {
    VLDGestureSequence::rotateWithEvent(event);
    VLDDocumentView* view = graphicView();
    if (targetLine == nullptr || view == nullptr ||
        (targetLine->vldLock() && targetLine->vldLock()->angleLock()))
        return;
    view->invalidateGraphic(*targetLine);
    const double angle = turnedAngle(startAngle, event);
    // The unit vector points from start to end, matching the order in which startAngle was
    // measured; swapping either would flip the line.
    const Point unit{std::cos(angle), std::sin(angle)};
    Point start = lineStartStartPt;
    Point end = lineEndStartPt;
    // About the middle, a line from (0,0) to (100,0) turned to a quarter circle gets the points
    // (50,-50) and (50,50). In the other branches the fixed end keeps its recorded point exactly.
    if (spinOnCenter) {
        start = lineCenterStartPt - unit * (lineLength / 2);
        end = lineCenterStartPt + unit * (lineLength / 2);
    } else if (spinOnStart) {
        end = lineStartStartPt + unit * lineLength;
    } else {
        start = lineEndStartPt - unit * lineLength;
    }
    platform::BezierPath& path = *targetLine->bezPath();
    path.setAssociatedPoints(0, &start);
    path.setAssociatedPoints(1, &end);
    targetLine->didChange();
    view->invalidateGraphic(*targetLine);
}

void VLDLineRotateGesture::deactivate() {
    lineStartStartPt = lineEndStartPt = lineCenterStartPt = {};
    lineLength = 0;
    targetLine = nullptr;
    VLDGestureSequence::deactivate();
}

void VLDLineRotateGesture::endGesture() {
    VLDDocumentView* view = graphicView();
    if (view && targetLine && view->document()) {
        // The undo action can outlive the gesture, so it keeps its own reference to the line and
        // copies of the coordinates.
        const Ref<VLDLine> line = Ref<VLDLine>::retaining(targetLine);
        const platform::BezierPath& path = *targetLine->bezPath();
        const Point startNow = pointAtBezierIndex(path, 0);
        const Point endNow = pointAtBezierIndex(path, 1);
        const std::array<double, 4> before{lineStartStartPt.x, lineStartStartPt.y, lineEndStartPt.x,
                                           lineEndStartPt.y};
        const std::array<double, 4> now{startNow.x, startNow.y, endNow.x, endNow.y};
        registerViewUndo([line, before, now](VLDDocumentView& target) {
            target.gestures().swapLineOrient(*line, before, now);
        });
        view->document()->undoManager()->setActionName(std::string("Rotate"));
    }
    VLDGestureSequence::endGesture();
}
