#pragma once

// The pen tablet settings of a document: line widths drawn from pen pressure.
class GraphicTablet {
public:
    virtual ~GraphicTablet() = default;
    // The line width for a pen pressure in (0, 1).
    virtual double lineWidthWithPressure(double pressure) = 0;
    // Forgets the largest pressure met, so that the next strokes are measured afresh.
    virtual void resetMaxPressure() = 0;
    // Starts a new graphic drawn with width, the line width of its style.
    virtual void initForDrawingWithLineWidth(double width) = 0;
};
