#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>

class DXFDimStyleRecord;
class DXFHeaderSection;
class VLDFullDimension;
class VLDGraphic;

// Where the fit check puts what does not fit between the witness lines.
struct DXFDimensionFit {
    enum Outcome {
        // Arrowheads and text fit: nothing changes.
        kFits,
        // The dimension becomes its external twin, the heads outside the witness lines.
        kExternal,
        // The text goes outside the first witness line; the heads stay.
        kTextOutside,
        // The heads are switched off and the text put in the middle.
        kNoArrowheads,
    };
    Outcome outcome = kFits;
    // For an external dimension: the text still fits inside.
    bool textInside = false;

    // A = four arrow sizes against span with t of text across it (its width, or its height for a left or
    // right dimension), w the text's width, the style's fit option and arrow suppression.
    static DXFDimensionFit check(double arrowSize, double span, double t, double w, std::int32_t fitOption,
                                 bool suppressArrows);
};

// The builder of a program dimension from a DIMENSION entity's points and style: the subclasses choose
// and place the dimension; this base applies the style, moves text run along the line, and carries out
// the fit check's result. Points are drawing points (y down).
class DXFDimension : public platform::Object {
public:
    // Gap (points) between text pushed outside and the witness line or leader it stands beside.
    static constexpr double kOutsideTextGap = 3;
    // Spans this short (points) put the text in the middle.
    static constexpr double kShortestSpan = 0.5;
    // How near (points) a dimension's end must be to its target's connection point to glue to it.
    static constexpr double kImportSnapDistance = 1;

    ~DXFDimension() override;

    // The dimension built; null when the points gave none.
    VLDFullDimension* vldDimension() const { return dimension.get(); }
    // Glues the dimension's ends to graphic.
    void snapToGraphic(VLDGraphic& graphic);

protected:
    DXFDimension(const DXFDimStyleRecord* style, const DXFHeaderSection* header);

    void setVLDDimension(platform::Ref<VLDFullDimension> made);
    // The style's colours, width, units, texts and font; a null style leaves the dimension's own.
    void loadDimStyle();
    // The size of the text; with text along the line, its position moved by half its width.
    platform::Size loadDimPosition(platform::Point left, platform::Point right);
    // Carries out the fit check over span; makeExternal gives the external twin of the dimension.
    void applyFit(double span, double t, double w,
                  platform::Ref<VLDFullDimension> (*makeExternal)(const VLDFullDimension&));
    // The side lengths of the style (zero without one).
    double styleOverhang() const;
    double styleStandOff() const;
    bool styleWantsAlong() const;
    void applyStyleArrow();
    void rebuild();

    const DXFDimStyleRecord* style;
    const DXFHeaderSection* header;

private:
    void loadTextColor();
    void loadPrefixAndSuffix();
    void loadFont();

    platform::Ref<VLDFullDimension> dimension;
};
