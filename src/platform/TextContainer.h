#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

namespace platform {

enum class LineSweepDirection { left = 0, right = 1, down = 2, up = 3 };
enum class LineMovementDirection {
    doesntMove = 0,
    movesLeft = 1,
    movesRight = 2,
    movesDown = 3,
    movesUp = 4
};

// The region text is laid out in, asked line by line. Coordinates are the container's own: origin at
// the top left, y growing downward. Subclasses shape the lines (inside a path, around obstacles).
class TextContainer : public Object {
public:
    static constexpr double kDefaultLineFragmentPadding = 5;
    // Large enough for any drawing: the size of a container that never limits its text.
    static constexpr double kUnlimited = 1e7;

    explicit TextContainer(Size size = {kUnlimited, kUnlimited});

    Size containerSize() const { return size; }
    // Sizes that are negative or not finite count as zero.
    void setContainerSize(Size newSize);
    // Kept clear at both ends of every line fragment.
    double lineFragmentPadding() const { return padding; }
    void setLineFragmentPadding(double p);

    virtual bool isSimpleRectangularTextContainer() const { return true; }

    // The part of the proposed line rect that text may use, cut to the container's width; remaining
    // receives what is left of the line to the right of it (the zero rect when nothing is), to be
    // proposed next. The zero rect means no further line fits this container. A container may answer
    // a rect lower than proposed when the proposed line is blocked.
    virtual Rect lineFragmentRectForProposedRect(const Rect& proposed, LineSweepDirection sweep,
                                                 LineMovementDirection movement, Rect* remaining) const;

    // Bumped by every change that affects layout, so layouts know to redo their lines.
    unsigned long generation() const { return changes; }

protected:
    void changed() { ++changes; }

private:
    Size size;
    double padding = kDefaultLineFragmentPadding;
    unsigned long changes = 0;
};

} // namespace platform
