#pragma once

// The SVG reader's value readers: paints and colours, numbers, lengths with units, transform lists,
// viewBoxes, point lists, angles, preserveAspectRatio flags, dash arrays and references by id. Each answers
// false on failure and fills the error slot from the error catalogue (keeping an error already there); the
// pixel scale (points per user unit) is passed in, since two reads may run at once.

#include "platform/Object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDGraphic;
namespace platform {
class AffineTransform;
class Color;
class ErrorInfo;
struct Point;
struct Rect;
} // namespace platform

using SVGErrorSlot = platform::Ref<const platform::ErrorInfo>*;

// preserveAspectRatio flags.
enum : std::uint32_t {
    kSVGAlignXMin = 0x1,
    kSVGAlignXMid = 0x2,
    kSVGAlignXMax = 0x4,
    kSVGAlignYMin = 0x10,
    kSVGAlignYMid = 0x20,
    kSVGAlignYMax = 0x40,
    kSVGAspectMeet = 0x100,
    kSVGAspectSlice = 0x200,
    kSVGAspectNone = 0x8000,
    kSVGAspectDefault = kSVGAlignXMid | kSVGAlignYMid | kSVGAspectMeet,
};

// Whether c is a blank between a value's words: space, tab, carriage return or line feed.
bool svgIsBlank(char c);
// The text without the blanks at its ends.
std::string_view svgTrimmedBlanks(std::string_view text);
// A paint: a colour (at alpha), a reference ('#id' from 'url(#id)', with the colour of a fallback after it
// when one is written) or, for "inherit", neither.
bool parseSVGPaint(std::string_view value, platform::Ref<const platform::Color>* color,
                   std::string* reference, SVGErrorSlot error, double alpha);
// A colour: hexadecimal, rgb(a) and hsl(a) functions, "transparent" or a keyword in any case; the
// opacity a colour carries is multiplied into alpha.
bool parseSVGColor(std::string_view value, platform::Ref<const platform::Color>* color, SVGErrorSlot error,
                   double alpha);
bool svgColorFromHex(std::string_view digits, platform::Ref<const platform::Color>* color, SVGErrorSlot error,
                     double alpha);
// The text after "rgb" or "hsl" (an "a" after them included).
bool svgColorFromRGBFunction(std::string_view text, platform::Ref<const platform::Color>* color,
                             SVGErrorSlot error, double alpha);
bool svgColorFromHSLFunction(std::string_view text, platform::Ref<const platform::Color>* color,
                             SVGErrorSlot error, double alpha);
// One of the 147 keyword names, in lower case.
bool svgColorForKeyword(std::string_view name, platform::Ref<const platform::Color>* color,
                        SVGErrorSlot error, double alpha);

// A number with an optional final "%" (not divided by 100). No value: success, output unchanged.
bool parseSVGNumber(const std::string* value, double* number, bool* percent, SVGErrorSlot error);
bool parseSVGPlainNumber(const std::string* value, double* number, SVGErrorSlot error);

// One length in points; text after it is ignored. No value: success, nothing written.
bool parseSVGLength(const std::string* value, std::optional<double> percentReference, double* length,
                    SVGErrorSlot error, double scale);
// The first length, and with a list slot every length when more than one is given.
bool parseSVGLengths(const std::string* value, std::optional<double> percentReference, double* first,
                     std::vector<double>* list, SVGErrorSlot error, double scale);
// One length from at; next receives the index of the value after the separators that follow.
bool parseSVGLengthAt(std::string_view text, std::size_t at, std::optional<double> percentReference,
                      double* length, std::size_t* next, SVGErrorSlot error, double scale);
// What font-relative and viewport lengths refer to while an element is read, in points: its font size,
// the root element's, and the nearest viewport's size.
struct SVGLengthContext {
    double fontSize = 12;
    double rootFontSize = 12;
    double viewportWidth = 0;
    double viewportHeight = 0;
    // Drawing points per point of an absolute length (VLDSVGReadSettings).
    double absoluteUnitScale = 1;
};
// Sets the context for the reading thread while it lives.
class SVGLengthContextScope {
public:
    explicit SVGLengthContextScope(const SVGLengthContext& context);
    ~SVGLengthContextScope();
    SVGLengthContextScope(const SVGLengthContextScope&) = delete;
    SVGLengthContextScope& operator=(const SVGLengthContextScope&) = delete;

private:
    SVGLengthContext saved;
};
const SVGLengthContext& svgLengthContext();

// The unit table applied to number in place; false (no error) for a unit outside it.
bool applySVGUnitSuffix(std::string_view unit, std::optional<double> percentReference, double* number,
                        double scale);

// A transform list composed into transform (each one prepended, so the last listed applies first).
bool parseSVGTransformAttribute(std::string_view value, platform::AffineTransform* transform,
                                SVGErrorSlot error, double scale);
// Numbers between open and close from at (which moves past close); at most maximum of them.
bool parseSVGNumberList(std::string_view text, std::size_t* at, char open, char close,
                        std::vector<double>* numbers, std::size_t maximum, SVGErrorSlot error);
// Four numbers, each scaled; no value: success, nothing written.
bool parseSVGViewBox(const std::string* value, platform::Rect* box, SVGErrorSlot error, double scale);
bool parseSVGNumbersWithUnits(std::string_view text, std::vector<double>* numbers, SVGErrorSlot error,
                              double scale);
// Two points or more. On an error the whole pairs read before it are still given.
bool parseSVGPoints(std::string_view value, std::vector<platform::Point>* points, SVGErrorSlot error,
                    double scale);
// The first angle of the text, in radians; a text without a number leaves angle as it is.
bool parseSVGAngle(std::string_view text, double* angle, SVGErrorSlot error);
bool applySVGAngleUnit(std::string_view unit, double* angle, double number);
bool parseSVGPreserveAspectRatio(const std::string* value, std::uint32_t* flags, SVGErrorSlot error);
// The transform that fits a viewBox into a viewport by preserveAspectRatio flags (meet, slice or none and
// the alignment); a box or port without area only moves the origin.
platform::AffineTransform svgViewBoxTransform(const platform::Rect& box, std::uint32_t flags,
                                              const platform::Rect& port);
// A transform-origin: one or two keywords (left, center, right, top, bottom) or lengths, percentages of
// the reference box's sides; a third (depth) value is taken and ignored. Its default is the box's origin.
bool parseSVGTransformOrigin(std::string_view value, const platform::Rect& reference, platform::Point* origin,
                             SVGErrorSlot error, double scale);
bool parseSVGClipPathReference(std::string_view value, std::string* reference, SVGErrorSlot error);
// The text with its ASCII letters in lower case, as SVG keywords compare.
std::string svgLowercased(std::string_view text);

// What percentages of lengths that run in no one direction (dashes, stroke widths) refer to: the
// viewport's diagonal over the square root of two.
double svgNormalizedDiagonal();
// Dash lengths as given (percentages of the viewport's normalised diagonal), an odd list repeated once;
// total is their sum, and an all but zero total gives no lengths.
bool parseSVGDashArray(std::string_view value, std::vector<double>* lengths, double* total,
                       SVGErrorSlot error, double scale);

// The graphic a '#id' reference names among graphics (tag strings first, then names; newest first).
VLDGraphic* resolveSVGReference(std::string_view text, const std::vector<platform::Ref<VLDGraphic>>& objects);
VLDGraphic* findSVGObjectByID(std::string_view id, const std::vector<platform::Ref<VLDGraphic>>& objects);
