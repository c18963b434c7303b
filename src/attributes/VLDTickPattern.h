#pragma once

#include "foundation/VLDPersistence.h"

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

template <typename Owner> struct VLDStoredField;

namespace platform {
class BezierPath;
}
class VLDGraphicStyle;

// Tick pattern codes; the names are stored in rulers and tick-mark graphics.
inline constexpr int kTickPatternMajorOnly = 0;
inline constexpr int kTickPatternHalves = 1;
inline constexpr int kTickPatternQuarters = 2;
inline constexpr int kTickPatternEighths = 3;
inline constexpr int kTickPatternSixteenths = 4;
inline constexpr int kTickPatternFifths = 5;
inline constexpr int kTickPatternEvenTenths = 6;
inline constexpr int kTickPatternTenths = 7;
inline constexpr int kTickPatternArchitectural = 8;
inline constexpr int kTickPatternTwentieths = 9;
inline constexpr int kTickPatternLog = 10;
inline constexpr int kTickPatternLogFine = 11;
// A pattern without ticks, also named "Major Only"; the state of a pattern not built yet.
inline constexpr int kTickPatternUnbuilt = 12;

// The tick marks of one major interval of a ruler or tick-mark graphic (the stretch between two numbered
// labels): positions as fractions of the interval, ascending from the major tick at 0, and lengths as
// fractions of the full tick height. Main thread only.
class VLDTickPattern : public platform::Object, public VLDPersistence {
public:
    static constexpr int kMaxTicks = 30;

    // "Quarters".
    VLDTickPattern();
    // A new pattern built for the same code.
    platform::Ref<VLDTickPattern> copy() const;

    static constexpr int maxTicks() { return kMaxTicks; }
    static constexpr int minTickPatternIndex() { return kTickPatternMajorOnly; }
    static constexpr int maxTickPatternIndex() { return kTickPatternLogFine; }

    int tickPatternStyle() const { return style; }
    // Clears the pattern and builds the code's ticks; nothing when the code is already built. Code 12 and
    // codes outside 0…12 leave the pattern empty.
    void setTickPatternStyle(int code);
    // The fraction of the major spacing that one minor grid step stands for.
    double minorGridSpacing() const;
    const std::vector<double>& tickPositions() const { return positions; }
    const std::vector<double>& tickLengths() const { return lengths; }
    bool tickerWillDraw() const;

    void clearTicks();
    // Ignored once the pattern holds kMaxTicks ticks.
    void addTickPosition(double position, double length);

    // {"TickPatternStyle": the English name}.
    platform::PlistValue propertyListRepresentation() const override;
    // An unknown name reads as "Major Only"; a list without the key changes nothing.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

    // Lays the pattern along the line start→end, one interval after another: each tick stands on the
    // left-hand normal from offset to length × height, measured from the line. phase shifts the ticks by a
    // fraction of the interval. Nothing for an interval of 0.01 or less.
    void appendTicksToBezier(platform::BezierPath& path, platform::Point start, platform::Point end,
                             double interval, double height, double offset, double phase) const;
    // Whether point lies within hitDistance of one of the ticks appendTicksToBezier lays, its
    // perpendicular foot on the tick.
    bool graphicIsUnderPoint(platform::Point point, double hitDistance, platform::Point start,
                             platform::Point end, double interval, double height, double offset,
                             double phase) const;
    // The band the ticks of a line path (a move, then a line) can cover, grown by half the wider of the
    // style's line width and minLineWidth; the zero rect for any other path.
    platform::Rect tickerBoundsForPath(const platform::BezierPath& path, const VLDGraphicStyle* hostStyle,
                                       double minLineWidth, double height, double offset) const;

    // The English name (localised when asked); code 12 is also "Major Only"; nothing for other codes.
    static std::optional<std::string> tickPatternName(int code, bool localize);
    // The code of a name; a name that matches none gives 0.
    static int tickPatternFromString(std::string_view name, bool localize);
    // Localised names of codes 0…9 (what rulers offer) and 0…11, in code order.
    static const std::vector<std::string>& tickPatternNoLogNameStrings();
    static const std::vector<std::string>& tickPatternNameStrings();

private:
    static std::span<const VLDStoredField<VLDTickPattern>> storedFields();

    int style = kTickPatternUnbuilt;
    std::vector<double> positions;
    std::vector<double> lengths;
};
