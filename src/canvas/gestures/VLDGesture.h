#pragma once

#include <string>

// One magnify or rotate event of a trackpad gesture as recorded: its scale change (0 for a rotation) and
// its turn in degrees (0 for a magnification). The time is kept for the record; nothing reads it.
class VLDGesture {
public:
    double timeGesture() const { return time; }
    void setTimeGesture(double value) { time = value; }
    double magnificationGesture() const { return magnification; }
    void setMagnificationGesture(double value) { magnification = value; }
    double rotationGesture() const { return rotation; }
    void setRotationGesture(double value) { rotation = value; }

    // "Gesture magnification: %f  rotation: %f".
    std::string description() const;

private:
    double time = 0;
    double magnification = 0;
    double rotation = 0;
};
