#pragma once

#include "attributes/VLDTextShadowHooks.h"

#include "platform/Geometry.h"

#include <optional>

// The text container of one run of an annotation's text: a box placed in the drawing at its rect's
// origin and turned about that corner by its angle, holding one glyph (letter-by-letter layouts along a
// path) or the whole text (box layouts). Its layout manager is the only one of its text storage.
class VLDAnnoContainer : public VLDTextShadowRunContainer {
public:
    // Room for any run: containers are placed by their rect, not limited by their size.
    static constexpr platform::Size kDefaultContainerSize = {10000, 1000};

    // No padding: a run's glyphs start at its rect's origin.
    explicit VLDAnnoContainer(platform::Size size = kDefaultContainerSize);

    platform::Rect containerRect() const override { return rect; }
    void setContainerRect(const platform::Rect& value) { rect = value; }
    double containerDegrees() const override { return degrees; }
    void setContainerDegrees(double value) { degrees = value; }
    // The height of the line the typesetter last proposed: the line height of the run's text.
    double heightRequested() const { return requestedHeight; }
    // The width of the run's letter, measured when the letter was typeset alone; nothing while it has
    // to be measured again (a new or changed letter).
    std::optional<double> letterWidth() const { return measuredWidth; }
    void setLetterWidth(std::optional<double> value) { measuredWidth = value; }
    // The descender of the run's first font (zero or negative).
    double descender() const { return descent; }
    void setDescender(double value) { descent = value; }
    // The axis-aligned bounds of the rect turned by the angle about its origin.
    platform::Rect enclosingRect() const { return enclosing; }
    void computeEnclosingRectangles();
    // Minus the direction of the path where the run is anchored, in degrees.
    double pathTangentDegrees() const { return tangentDegrees; }
    void setPathTangentDegrees(double value) { tangentDegrees = value; }
    // The anchor on the path, and the anchor moved off the path by the annotation's shift.
    platform::Point pathTagPoint() const { return pathTag; }
    void setPathTagPoint(platform::Point value) { pathTag = value; }
    platform::Point containerTagPoint() const { return containerTag; }
    void setContainerTagPoint(platform::Point value) { containerTag = value; }
    // Moves the rects and both anchors.
    void moveContainer(platform::Point vector);

    // The run keeps no outline cache of its glyph: the text's own colours are drawn, so a shadow colours
    // the storage itself before it asks the run to draw.
    bool canCache() const override { return false; }
    // Draws the glyph range of the storage's layout manager at point.
    void drawGlyphsForGlyphRange(platform::GraphicsContext& context, platform::Range glyphRange,
                                 platform::Point point, platform::TextStorage& storage,
                                 const platform::Ref<const platform::Color>& shadowColor) override;
    // The proposed line cut to the container's width; the line's height is remembered.
    platform::Rect lineFragmentRectForProposedRect(const platform::Rect& proposed,
                                                   platform::LineSweepDirection sweep,
                                                   platform::LineMovementDirection movement,
                                                   platform::Rect* remaining) const override;

private:
    platform::Rect rect;
    platform::Rect enclosing;
    double degrees = 0;
    mutable double requestedHeight = 0;
    double descent = 0;
    std::optional<double> measuredWidth;
    double tangentDegrees = 0;
    platform::Point pathTag;
    platform::Point containerTag;
};
