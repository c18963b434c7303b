// The stored forms of a gradient fill: the normal form, the compact form older versions read, and the
// older keys the reader still accepts. One table says both forms; the reader notes which form the
// colours it read were in, and a read gradient keeps the given list only when the current setting writes
// that form.

#include "attributes/VLDGradientFill.h"

#include "attributes/VLDGradientTypes.h"
#include "attributes/VLDShadingFunction.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/StoredRepairs.h"
#include "foundation/VLDColorComparison.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDGeometryPlists.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDStoredFields.h"
#include "geometry/VLDBezWelding.h"
#include "geometry/VLDSVGPathData.h"

#include "platform/ArchiveStream.h"
#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>

using platform::BezierPath;
using platform::Color;
using platform::PlistArray;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Rect;
using platform::Ref;

namespace {

// The class name decides the type, and the readers of angle, burst, symmetry and focus ask the
// type, so this key has to be read before theirs. It is also the one key that
// fillNullGradientPropertyList writes.
constexpr std::string_view kClassKey = "GradientFillClass";
constexpr std::string_view kOnScreenAdjustKey = "OnScreenAdjust";
constexpr std::string_view kIntermediateColorsKey = "IntermediateColors";
constexpr std::string_view kIntermediateTransitionsKey = "IntermediateTransitions";
constexpr std::string_view kStartRGBKey = "StartGradientRGB";
constexpr std::string_view kEndRGBKey = "EndGradientRGB";
constexpr std::string_view kStartColorKey = "StartGradientColor";
constexpr std::string_view kEndColorKey = "EndGradientColor";
// Full-form angle, in degrees of the reflected angle. GradientAngleV5 holds the plain angle in the
// compact form, so the texts under the two keys cannot be compared with each other.
constexpr std::string_view kGradientFillPropertyListAngleKey = "GradientAngle";
constexpr std::string_view kAngleV5Key = "GradientAngleV5";
constexpr std::string_view kSymmetryKey = "SymmetryAngle";
constexpr std::string_view kRadiusKey = "GradientRadius";
constexpr std::string_view kOverlapKey = "GradientOverlap";
constexpr std::string_view kLevelsKey = "LevelsOfGradient";
// Spelled as stored files have it.
constexpr std::string_view kConvergenceDictionaryKey = "GradientGradientConvergence";
// This key and the two below live inside the dictionary stored under kConvergenceDictionaryKey,
// not at the top level of the list.
constexpr std::string_view kConvergenceKey = "GradientConvergence";
constexpr std::string_view kStartKey = "StartGradient";
constexpr std::string_view kFinishKey = "FinishGradient";
constexpr std::string_view kBurstRectKey = "BurstRect";
constexpr std::string_view kBurstPathKey = "BurstPath";
constexpr std::string_view kBurstPathSVGKey = "BurstPathSVG";
constexpr std::string_view kPDFFunctionKey = "FunctionPDFShade";
// A bitmap radial gradient's focus, "{x, y}"; left out at the centre, which is what a list without it
// (every list written before the focus was kept) reads as.
constexpr std::string_view kFocusKey = "GradientFocus";
// Length of the focus offset in fractions of the rim's radius. An offset of (0.000006, 0.000006)
// is about 0.0000085 long, so it is left out and reads back as the exact centre.
constexpr double kFocusWriteThreshold = 1e-5;

// Digits of the stored angles, radius and percentages.
constexpr int kShortPrecision = 5;
// Below these sizes the compact form leaves a key out, the reader's default standing for it.
constexpr double kAngleWriteThreshold = 0.1;   // degrees
// Used in both forms, since the radius writer does not ask compactForm(). A radius of 0.005 is
// left out and reads back as 0.
constexpr double kRadiusWriteThreshold = 0.01; // percent
// Distance from the default overlap of 1: in the compact form 1.005 is left out and reads back as
// 1, while 1.02 is written.
constexpr double kOverlapWriteThreshold = 0.01;
// Distance from the default ends, 0 for the start and 100 for the finish. In the compact form a
// finish of 99.9 is left out and reads back as 100, while 99.5 is written.
constexpr double kPercentWriteThreshold = 0.2;
const Rect kDefaultBurstRect{{0.25, 0.25}, {0.5, 0.5}};

// Tolerances of the store match: values within them write the same stored text.
constexpr double kRadiusMatchTolerance = 0.002;
// Compared through near, which is strict: a difference must be below the tolerance. The radius and
// focus matches use <= instead and so accept a difference equal to theirs.
constexpr double kOverlapMatchTolerance = 0.002;
constexpr double kPercentMatchTolerance = 5e-4;
constexpr double kBurstRectMatchTolerance = 2e-4;

// Numbers are stored as text and read back with doubleValue. The fixed precision keeps the text
// the same whatever numberStringPrecision() returns.
PlistValue shortNumber(double value) {
    return PlistValue::string(decimalStringWithPrecision(kShortPrecision, value));
}

// Text whose precision follows numberStringPrecision() at the time of writing, so the same value
// can give different text after that changes. Used for the full form's angle and overlap, and for
// stop positions in both forms.
PlistValue archiveNumber(double value) {
    return PlistValue::string(decimalStringWithPrecision(numberStringPrecision(), value));
}

// Every setting but the default one selects the compact form. The setting is asked anew on each
// call, so the answer can differ between two writes of the same gradient;
// cachedPropertyListIsStale exists to notice that.
bool compactForm() {
    return reverseCompatible() != kReverseCompatibleDefault;
}

// Gives null for a value that is not data or whose archive cannot be read. The end colour readers
// turn that null into black.
Ref<const Color> colorFromArchive(const PlistValue& value) {
    const platform::PlistData* data = value.asData();
    Ref<platform::Object> object;
    if (!data || !platform::unarchiveObject(*data, &object, nullptr))
        return nullptr;
    return platform::refCast<const Color>(object);
}

// Each call replaces the form noted before, so the last colour read decides. Table order therefore
// matters: the stops come first and the end colour's compact key last.
void noteForm(VLDStoredContext& in, bool compact) {
    in.formRead = compact ? VLDStoredForm::compact : VLDStoredForm::full;
}

// A colour stored under a compact key: text, a dictionary (patterns) or, in older files, archived data,
// which the full form stands for.
Ref<const Color> readCompactKeyColor(const PlistValue& value, VLDStoredContext& in) {
    // The caller has already ruled out a missing key, so whatever is neither text nor a dictionary
    // goes on to be tried as archived data.
    if (value.isString()) {
        noteForm(in, true);
        return colorFromCompactString(value.stringValue());
    }
    if (value.isDictionary()) {
        noteForm(in, true);
        return colorFromPropertyList(value);
    }
    // Counting archived data as the full form keeps withImmutablePropertyList from holding on to
    // such a list while the compact form is being written.
    noteForm(in, false);
    return colorFromArchive(value);
}

// A missing colour equals nothing, not even another missing one. Gradients that were read always
// have both end colours, because the readers put black where none was found.
bool colorsPresentAndEqual(const Ref<const Color>& a, const Ref<const Color>& b) {
    return a && b && colorsAreEqual(a.get(), b.get());
}

// Strict comparison, and false when either value is not a number, since the difference is then not
// a number either.
bool near(double a, double b, double tolerance) {
    return std::fabs(a - b) < tolerance;
}

// Any finite number a stored value gives, missing keys and no number aside (which leave the value).
void readNumber(const PlistValue& list, std::string_view key, double* value) {
    const PlistValue stored = list[key];
    if (!stored.isNull())
        *value = vld_stored::heldReal(stored.doubleValue(), *value);
}

// Null for an empty list, which lets the writer leave the key out instead of storing an empty
// array.
PlistValue colorsArchiveArray(const VLDGradientFill::Colors& colors) {
    if (colors.empty())
        return {};
    // Asked once, so that all entries of one array are in the same form.
    const bool compact = compactForm();
    PlistArray stored;
    for (const Ref<const Color>& color : colors) {
        PlistValue item =
            compact ? colorToCompactPropertyList(color.get()) : colorToPropertyList(color.get());
        // A missing colour is kept as black so that the colours stay paired with their positions.
        if (item.isNull())
            item = compact ? colorToCompactPropertyList(Color::black().get())
                           : colorToPropertyList(Color::black().get());
        stored.push_back(std::move(item));
    }
    return PlistValue::array(std::move(stored));
}

// Null when either side is empty, since positions mean nothing without colours to go with them.
PlistValue transitionsArchiveArray(const std::vector<double>& transitions, std::size_t colorCount) {
    if (transitions.empty() || colorCount == 0)
        return {};
    PlistArray positions;
    // Surplus positions are not written: 3 colours with 5 positions store 3 positions. With 5
    // colours and 3 positions all 3 are written and the last two colours have none.
    const std::size_t n = std::min(colorCount, transitions.size());
    for (std::size_t k = 0; k < n; ++k)
        positions.push_back(archiveNumber(transitions[k]));
    return PlistValue::array(std::move(positions));
}

// Compares the text, not the number, so "45" and "45.0" differ. A missing value matches nothing,
// not even another missing one.
bool sameText(const PlistValue& a, const PlistValue& b) {
    return !a.isNull() && a.isString() && b.isString() && a.stringValue() == b.stringValue();
}

} // namespace

PlistValue VLDGradientFill::intermediateColorsArchiveArray() const {
    return colorsArchiveArray(values.intermediateColors);
}

PlistValue VLDGradientFill::intermediateTransitionsArchiveArray() const {
    return transitionsArchiveArray(values.intermediateTransitions, values.intermediateColors.size());
}

// One static table drives writing, reading and the store match, so a new stored value needs all
// its parts here. The order of entries carries meaning: the class comes first because later
// readers ask the type, and where two keys hold the same value the one that wins stands second. A
// field without a match function is compared by another entry or not at all. The span stays valid
// because the table is static.
std::span<const VLDStoredField<VLDGradientFill::Values>> VLDGradientFill::storedFields() {
    using Field = VLDStoredField<Values>;
    // The compact form leaves out what the reader's defaults stand for, and the ramp of bitmap types.
    static constexpr auto vectorRamp = [](const Values& v) {
        // The full form writes overlap, levels and ramp for every type; the compact form writes
        // them only for types that are not bitmap.
        return !compactForm() || !isBitmapGradientType(v.type);
    };
    // Bitmap gradients are drawn without levels, overlap or ramp, so the store does not tell them apart
    // by these.
    static constexpr auto vectorType = [](const Values& v) { return !isBitmapGradientType(v.type); };
    // Limits the burst rect to burst types, both when it is written and when it is compared.
    static constexpr auto burst = [](const Values& v) { return isBurstGradientType(v.type); };
    // Builds the entry of a ramp end. With the tolerance of 0.0005, ends of 50 and 50.0004 match,
    // while 50 and 50.001 do not.
    static constexpr auto percent = [](std::string_view key, double Values::*member) {
        return Field::real(key, member).withPrecision(kShortPrecision).matchedWithin(kPercentMatchTolerance);
    };
    // These entries become the nested dictionary of kConvergenceDictionaryKey through the group
    // entry further down, which also decides when the whole dictionary is written and compared.
    static constexpr Field ramp[] = {
        Field::custom(
            kConvergenceKey,
            [](const Values& v, PlistDictionary& list, std::string_view key) {
                // The compact form drops the linear curve, which relies on a list without a curve
                // name reading as linear.
                if (!compactForm() || v.convergence != kConvergenceLinear)
                    list.set(std::string(key),
                             PlistValue::string(gradientTransitionName(v.convergence, false)));
            },
            [](Values& v, const PlistValue& list, std::string_view key) {
                v.convergence = gradientTransitionFromName(list[key].stringValue(), false);
            },
            [](const Values& a, const Values& b) { return a.convergence == b.convergence; }),
        percent(kFinishKey, &Values::finishGradient)
            .writtenWhen([](const Values& v) {
                return !compactForm() || std::fabs(v.finishGradient - 100) > kPercentWriteThreshold;
            })
            .readWith([](Values& v, const PlistValue& list, std::string_view key) {
                // A missing key leaves the 100 that Values starts with, the very value that
                // allowed the writer to leave the key out. The start percentage works the same way
                // around 0.
                readNumber(list, key, &v.finishGradient);
            }),
        percent(kStartKey, &Values::startGradient)
            .writtenWhen([](const Values& v) {
                return !compactForm() || std::fabs(v.startGradient) > kPercentWriteThreshold;
            })
            .readWith([](Values& v, const PlistValue& list, std::string_view key) {
                readNumber(list, key, &v.startGradient);
            }),
    };
    static constexpr Field fields[] = {
        Field::custom(
            kClassKey,
            [](const Values& v, PlistDictionary& list, std::string_view key) {
                // A type without a class name of its own is stored under "VLDGradientFill", the
                // same name that the list of a switched-off gradient carries.
                list.set(std::string(key), PlistValue::string(gradientClassNameForType(v.type).value_or("VLDGradientFill")));
            },
            [](Values& v, const PlistValue& list, std::string_view key) {
                // Sets the type that the readers below test. Read any later, it would make them
                // judge by type 0, and burst shapes or a focus in the list would be passed over.
                v.type = gradientTypeFromClassName(list[key].stringValue());
            },
            [](const Values& a, const Values& b) { return a.type == b.type; }),
        // Written only when off; anything present but YES is off.
        Field::custom(
            kOnScreenAdjustKey,
            [](const Values& v, PlistDictionary& list, std::string_view key) {
                // The flag is kept only for types with an on-screen adjuster. For any other type
                // an off flag is not stored and reads back as on.
                if (gradientTypeAllowsOnScreenAdjust(v.type) && !v.onScreenAdjust)
                    list.set(std::string(key), PlistValue::string("NO"));
            },
            [](Values& v, const PlistValue& list, std::string_view key) {
                const PlistValue stored = list[key];
                v.onScreenAdjust = stored.isNull() || stored.stringValue() == "YES";
            }),
        // Stops in the setting's colour form, each read in either; a PDF function stands for them.
        Field::withContext(
            kIntermediateColorsKey,
            [](const Values& v, PlistDictionary& list, std::string_view key, VLDStoredContext&) {
                PlistValue colors = colorsArchiveArray(v.intermediateColors);
                if (!colors.isNull())
                    list.set(std::string(key), std::move(colors));
            },
            [](Values& v, const PlistValue& list, std::string_view key, VLDStoredContext& in) {
                // Stops are appended to what v already holds, so v must start without stops. A
                // value that is not an array adds nothing.
                const PlistArray* colors = list[key].asArray();
                if (!colors)
                    return;
                for (const PlistValue& stored : *colors) {
                    // The positions reader has the same limit, so colours and positions stay
                    // paired when a list is cut: of 1500 stored stops the first 1024 remain in
                    // both.
                    if (v.intermediateColors.size() >= kMaxIntermediateStops)
                        break;
                    // A dictionary counts as the full form here although a pattern stop in a
                    // compact list can be one too. The end colours are read after the stops and
                    // replace this note when their keys are present.
                    noteForm(in, stored.isString());
                    Ref<const Color> color = stored.isString() ? colorFromCompactString(stored.stringValue())
                                                               : colorFromPropertyList(stored);
                    // An unreadable stop becomes black instead of being dropped; dropping it would
                    // shift every later colour onto its neighbour's position.
                    v.intermediateColors.push_back(color ? color : Color::black());
                }
            },
            [](const Values& a, const Values& b) {
                // Once either side has a PDF function, the functions alone decide and the stops
                // are not looked at. One side with a function and one without never match.
                if (a.pdfFunction || b.pdfFunction)
                    return a.pdfFunction && b.pdfFunction && a.pdfFunction->targetMatches(*b.pdfFunction);
                // Two gradients without stops match even if their positions differ, since
                // positions without colours are not stored either.
                if (a.intermediateColors.empty() && b.intermediateColors.empty())
                    return true;
                // Positions must be exactly equal, without a tolerance. The form of std::equal
                // with both ends also fails when the numbers of colours differ.
                return a.intermediateTransitions == b.intermediateTransitions &&
                       std::equal(a.intermediateColors.begin(), a.intermediateColors.end(),
                                  b.intermediateColors.begin(), b.intermediateColors.end(),
                                  [](const Ref<const Color>& x, const Ref<const Color>& y) {
                                      return colorsAreEqual(x.get(), y.get());
                                  });
            }),
        Field::custom(
            kIntermediateTransitionsKey,
            [](const Values& v, PlistDictionary& list, std::string_view key) {
                // This entry has no match function because the colours entry above compares the
                // positions together with the colours.
                PlistValue positions = transitionsArchiveArray(v.intermediateTransitions, v.intermediateColors.size());
                if (!positions.isNull())
                    list.set(std::string(key), std::move(positions));
            },
            [](Values& v, const PlistValue& list, std::string_view key) {
                const PlistArray* positions = list[key].asArray();
                if (!positions)
                    return;
                for (const PlistValue& stored : *positions) {
                    if (v.intermediateTransitions.size() >= kMaxIntermediateStops)
                        break;
                    // The fallback of 0 keeps an entry in place for a number that cannot be used,
                    // so that the positions after it still belong to their colours.
                    v.intermediateTransitions.push_back(vld_stored::heldReal(stored.doubleValue(), 0));
                }
            }),
        // The end colours: the dictionary form, or the compact one, which wins; black for none.
        Field::custom(
            kStartRGBKey,
            [](const Values& v, PlistDictionary& list, std::string_view key) {
                if (v.startColor)
                    list.set(std::string(key), colorToPropertyList(v.startColor.get()));
            },
            [](Values& v, const PlistValue& list, std::string_view key) {
                // Does not note the form; the end colour's dictionary key does that for a full
                // list. Black is not filled in here either, because the compact key read next may
                // still supply the colour.
                v.startColor = colorFromPropertyList(list[key]);
            },
            [](const Values& a, const Values& b) { return colorsPresentAndEqual(a.startColor, b.startColor); })
            .inForm(VLDStoredForm::full),
        Field::withContext(
            kStartColorKey,
            [](const Values& v, PlistDictionary& list, std::string_view key, VLDStoredContext&) {
                if (v.startColor)
                    list.set(std::string(key), colorToCompactPropertyList(v.startColor.get()));
            },
            [](Values& v, const PlistValue& list, std::string_view key, VLDStoredContext& in) {
                const PlistValue stored = list[key];
                // A missing compact key leaves the dictionary colour just read. A key that is
                // present replaces it even when its value is unreadable, and the colour then ends
                // up black.
                if (!stored.isNull())
                    v.startColor = readCompactKeyColor(stored, in);
                // The fallback comes after both keys have had their turn, so every gradient that
                // is read has a start colour.
                if (!v.startColor)
                    v.startColor = Color::black();
            })
            .inForm(VLDStoredForm::compact),
        Field::withContext(
            kEndRGBKey,
            [](const Values& v, PlistDictionary& list, std::string_view key, VLDStoredContext&) {
                if (v.endColor)
                    list.set(std::string(key), colorToPropertyList(v.endColor.get()));
            },
            [](Values& v, const PlistValue& list, std::string_view key, VLDStoredContext& in) {
                const PlistValue stored = list[key];
                if (stored.isNull())
                    return;
                v.endColor = colorFromPropertyList(stored);
                // An end dictionary marks the list as full even when the colour itself could not
                // be read, since the key alone tells which form was written.
                noteForm(in, false);
            },
            [](const Values& a, const Values& b) { return colorsPresentAndEqual(a.endColor, b.endColor); })
            .inForm(VLDStoredForm::full),
        Field::withContext(
            kEndColorKey,
            [](const Values& v, PlistDictionary& list, std::string_view key, VLDStoredContext&) {
                if (v.endColor)
                    list.set(std::string(key), colorToCompactPropertyList(v.endColor.get()));
            },
            [](Values& v, const PlistValue& list, std::string_view key, VLDStoredContext& in) {
                const PlistValue stored = list[key];
                // The last colour key to be read, so when it is present its form is the one
                // finally reported for the list.
                if (!stored.isNull())
                    v.endColor = readCompactKeyColor(stored, in);
                if (!v.endColor)
                    v.endColor = Color::black();
            })
            .inForm(VLDStoredForm::compact),
        // The angle in degrees: plain in the compact form, reflected in the full one, which wins.
        Field::custom(
            kAngleV5Key,
            [](const Values& v, PlistDictionary& list, std::string_view key) {
                const double degrees = radiansToDegrees(v.angle);
                // An angle of 0.05 degrees is left out and reads back as 0, the angle a new Values
                // starts with.
                if (gradientTypeUsesAngle(v.type) && std::fabs(degrees) > kAngleWriteThreshold)
                    list.set(std::string(key), shortNumber(degrees));
            },
            [](Values& v, const PlistValue& list, std::string_view key) {
                const PlistValue stored = list[key];
                if (gradientTypeUsesAngle(v.type) && !stored.isNull())
                    v.angle = degreesToRadians(vld_stored::heldReal(stored.doubleValue(), 0));
            })
            .inForm(VLDStoredForm::compact),
        Field::custom(
            kGradientFillPropertyListAngleKey,
            [](const Values& v, PlistDictionary& list, std::string_view key) {
                // Unlike the compact key, this one is written for every type that uses an angle,
                // even at 0 degrees. The angle is reflected here and again by the reader, so
                // reflectedAngle must undo itself or stored angles would change with each save.
                if (gradientTypeUsesAngle(v.type))
                    list.set(std::string(key), archiveNumber(radiansToDegrees(reflectedAngle(v.angle))));
            },
            [](Values& v, const PlistValue& list, std::string_view key) {
                const PlistValue stored = list[key];
                // Stands after the V5 entry, so the reflected angle replaces the plain one when a
                // list holds both.
                if (gradientTypeUsesAngle(v.type) && !stored.isNull())
                    v.angle = reflectedAngle(degreesToRadians(vld_stored::heldReal(stored.doubleValue(), 0)));
            },
            [](const Values& a, const Values& b) { return compareAngles(a.angle, b.angle) == 0; })
            .inForm(VLDStoredForm::full)
            .comparedWhen([](const Values& v) { return gradientTypeUsesAngle(v.type); }),
        Field::custom(
            kOverlapKey,
            [](const Values& v, PlistDictionary& list, std::string_view key) {
                // The full form always writes the overlap; the compact form writes it only when it
                // is away from 1.
                if (!compactForm())
                    list.set(std::string(key), archiveNumber(v.overlap));
                else if (std::fabs(v.overlap - 1) > kOverlapWriteThreshold)
                    list.set(std::string(key), shortNumber(v.overlap));
            },
            [](Values& v, const PlistValue& list, std::string_view key) {
                if (const PlistValue stored = list[key]; !stored.isNull())
                    v.overlap = vld_stored::heldReal(stored.doubleValue(), v.overlap);
            },
            [](const Values& a, const Values& b) { return near(a.overlap, b.overlap, kOverlapMatchTolerance); })
            .writtenWhen(vectorRamp)
            .comparedWhen(vectorType),
        Field::custom(
            kLevelsKey,
            [](const Values& v, PlistDictionary& list, std::string_view key) {
                // The comparison is exact because levels are whole numbers: in the compact form
                // 100 is left out and 101 is written.
                if (!compactForm() || v.levels != kFactoryLevels)
                    list.set(std::string(key), PlistValue::string(std::to_string(v.levels)));
            },
            [](Values& v, const PlistValue& list, std::string_view key) {
                const PlistValue stored = list[key];
                // Values out of range are pulled to the nearest limit: 1 becomes 3 and 5000000
                // becomes 1000000. A missing key leaves the 100 that Values starts with.
                if (!stored.isNull())
                    v.levels = std::clamp(stored.integerValue(), kMinLevels, kMaxLevels);
            },
            [](const Values& a, const Values& b) { return a.levels == b.levels; })
            .writtenWhen(vectorRamp)
            .comparedWhen(vectorType),
        Field::group(kConvergenceDictionaryKey, ramp).writtenWhen(vectorRamp).comparedWhen(vectorType),
        Field::custom(
            kBurstRectKey,
            [](const Values& v, PlistDictionary& list, std::string_view key) {
                list.set(std::string(key), PlistValue::string(rectStringWithPrecision(kShortPrecision, v.burstRect)));
            },
            [](Values& v, const PlistValue& list, std::string_view key) {
                if (!isBurstGradientType(v.type))
                    return;
                const PlistValue rect = list[key];
                // A burst without a stored rect gets the centred square from 0.25 to 0.75 in both
                // directions. Other types keep the empty rect.
                v.burstRect = rect.isString() ? platform::rectFromString(rect.stringValue()) : kDefaultBurstRect;
            },
            [](const Values& a, const Values& b) {
                const Rect& r = a.burstRect;
                const Rect& s = b.burstRect;
                // All four numbers must agree within the tolerance, so a burst that was only moved
                // does not match.
                return near(r.origin.x, s.origin.x, kBurstRectMatchTolerance) &&
                       near(r.origin.y, s.origin.y, kBurstRectMatchTolerance) &&
                       near(r.size.width, s.size.width, kBurstRectMatchTolerance) &&
                       near(r.size.height, s.size.height, kBurstRectMatchTolerance);
            })
            .writtenWhen(burst)
            .comparedWhen(burst),
        // The compact form keeps a burst's own shape as path data, or as elements when it has no path data;
        // read by the element field.
        Field::custom(
            kBurstPathSVGKey,
            [](const Values& v, PlistDictionary& list, std::string_view key) {
                // Only the type with its own shape needs the path, since the reader gives the
                // other burst types their standard one. A path of fewer than 2 elements draws
                // nothing and is not stored.
                if (v.type != kGradientBurst || !v.burstPath || v.burstPath->elementCount() < 2)
                    return;
                const std::string data = svgPathWithPrecision(*v.burstPath, kShortPrecision);
                if (!data.empty())
                    list.set(std::string(key), PlistValue::string(data));
                else
                    list.set(platform::PlistKey::constant(kBurstPathKey), bezierPathToPropertyList(*v.burstPath));
            },
            nullptr)
            .inForm(VLDStoredForm::compact)
            .writtenWhen(vectorRamp),
        // Elements win over path data; the other burst types have their standard shapes. Which form the
        // shape was in counts only when no colour told.
        Field::withContext(
            kBurstPathKey,
            [](const Values& v, PlistDictionary& list, std::string_view key, VLDStoredContext&) {
                // The full form stores the elements for every burst type, the standard shapes
                // included, although the reader uses them only for kGradientBurst.
                if (isBurstGradientType(v.type) && v.burstPath && v.burstPath->elementCount() >= 2)
                    list.set(std::string(key), bezierPathToPropertyList(*v.burstPath));
            },
            [](Values& v, const PlistValue& list, std::string_view key, VLDStoredContext& in) {
                if (!isBurstGradientType(v.type))
                    return;
                // Stays empty when a burst of its own shape has neither key; the path then remains
                // unset and no form is noted.
                std::optional<bool> compact;
                // Any shape stored for a standard burst type is ignored and built anew from the
                // type.
                if (v.type != kGradientBurst) {
                    v.burstPath = standardBurstPath(v.type);
                    compact = true;
                } else if (const PlistValue elements = list[key]; elements.isArray()) {
                    v.burstPath = bezierPathFromPropertyList(elements);
                    compact = false;
                } else if (const std::string* data = list[kBurstPathSVGKey].asString()) {
                    // Bad path data keeps what was read before the fault, as the path-data reader does.
                    Ref<BezierPath> path = BezierPath::path();
                    // The reader's report in kinds is not used; the call just needs somewhere to
                    // put it.
                    std::uint64_t kinds = 0;
                    appendSVGPathData(*data, *path, kinds, nullptr, 1.0);
                    v.burstPath = path;
                    compact = true;
                }
                // Depends on the colour entries standing earlier in the table. If a compact start
                // colour has been read, for example, elements found here do not turn the list into
                // a full one.
                if (compact && in.formRead == VLDStoredForm::any)
                    noteForm(in, *compact);
            },
            [](const Values& a, const Values& b) {
                // Two missing shapes match and one missing shape does not. The test also guards
                // the dereferences below.
                if (!a.burstPath || !b.burstPath)
                    return !a.burstPath && !b.burstPath;
                return isEqualToPath(*a.burstPath, *b.burstPath);
            })
            .inForm(VLDStoredForm::full)
            .comparedWhen([](const Values& v) { return v.type == kGradientBurst; }),
        Field::custom(
            kSymmetryKey,
            [](const Values& v, PlistDictionary& list, std::string_view key) {
                // Written the same way in both forms, in plain degrees without the reflection the
                // full form's angle gets. Up to 0.1 degrees either way it is left out.
                const double degrees = radiansToDegrees(v.symmetryAngle);
                if (gradientTypeUsesSymmetry(v.type) && std::fabs(degrees) > kAngleWriteThreshold)
                    list.set(std::string(key), shortNumber(degrees));
            },
            [](Values& v, const PlistValue& list, std::string_view key) {
                // Types without symmetry get 0 whatever the list holds, so a leftover key has no
                // effect on them.
                v.symmetryAngle = gradientTypeUsesSymmetry(v.type) ? degreesToRadians(vld_stored::heldReal(list[key].doubleValue(), 0)) : 0;
            },
            [](const Values& a, const Values& b) { return compareAngles(a.symmetryAngle, b.symmetryAngle) == 0; })
            .comparedWhen([](const Values& v) { return gradientTypeUsesSymmetry(v.type); }),
        Field::custom(
            kRadiusKey,
            [](const Values& v, PlistDictionary& list, std::string_view key) {
                if (gradientTypeUsesRadius(v.type) && v.radius > kRadiusWriteThreshold)
                    list.set(std::string(key), shortNumber(v.radius));
            },
            [](Values& v, const PlistValue& list, std::string_view key) {
                // The type is not asked, so a radius stored with a type that does not use one is
                // still kept in the value. The match ignores it for such types.
                v.radius = vld_stored::heldReal(list[key].doubleValue(), 0);
            },
            [](const Values& a, const Values& b) { return std::fabs(a.radius - b.radius) <= kRadiusMatchTolerance; })
            .comparedWhen([](const Values& v) { return gradientTypeUsesRadius(v.type); }),
        Field::custom(
            kFocusKey,
            [](const Values& v, PlistDictionary& list, std::string_view key) {
                if (v.type == kGradientBitmapRadial && std::hypot(v.focus.x, v.focus.y) > kFocusWriteThreshold)
                    list.set(std::string(key), PlistValue::string(pointStringWithPrecision(kShortPrecision, v.focus)));
            },
            [](Values& v, const PlistValue& list, std::string_view key) {
                const std::string* stored = list[key].asString();
                if (v.type != kGradientBitmapRadial || !stored)
                    return;
                // Applies the same limit as setGradientFocus, so a stored focus cannot break the
                // rule that it lies inside the rim: "{1.5, 0}" is moved to just inside it.
                v.focus = gradientFocusWithinRim(platform::pointFromString(*stored));
            },
            [](const Values& a, const Values& b) {
                // Measures the distance between the two points, not each coordinate: offsets
                // differing by (0.001, 0.001) are about 0.0014 apart and match, while (0.0015,
                // 0.0015) gives about 0.0021 and does not.
                return std::hypot(a.focus.x - b.focus.x, a.focus.y - b.focus.y) <= kRadiusMatchTolerance;
            })
            .comparedWhen([](const Values& v) { return v.type == kGradientBitmapRadial; }),
        // Compared with the stops it stands for.
        Field::custom(
            kPDFFunctionKey,
            [](const Values& v, PlistDictionary& list, std::string_view key) {
                // Written next to the stops rather than in their place. The match of this value is
                // done by the colours entry.
                if (v.pdfFunction)
                    list.set(std::string(key), v.pdfFunction->propertyListRepresentation());
            },
            [](Values& v, const PlistValue& list, std::string_view key) {
                const PlistValue function = list[key];
                if (!function.isNull())
                    v.pdfFunction = VLDShadingFunction::functionWithPropertyList(function);
            }),
    };
    return fields;
}

// Builds a fresh list on each call. The entries ask compactForm() for themselves, so the setting
// must not change while the list is being written.
PlistValue VLDGradientFill::propertyListRepresentation() const {
    PlistDictionary list;
    writeStoredFields(storedFields(), values, list);
    return PlistValue::dictionary(std::move(list));
}

bool VLDGradientFill::cachedPropertyListIsStale(const PlistValue& cached) const {
    // The compact start colour key is written in the compact form only, so its presence tells
    // which form the cached list has. A list holding it is stale once the setting is back at its
    // default.
    const bool holdsCompact = !cached[kStartColorKey].isNull();
    return holdsCompact != compactForm();
}

// The output must be a fresh Values: stops are appended, and several missing keys leave the field
// as it was, so reading into a used value would mix two gradients. When nothing in the list told
// its form, colorForm reports compact.
void VLDGradientFill::readPropertyList(const PlistValue& list, Values* out, bool* colorForm) {
    VLDStoredContext context;
    readStoredFields(storedFields(), list, *out, &context);
    *colorForm = context.formRead != VLDStoredForm::full;
}

// Reads into factory values first and creates the object afterwards, since an immutable gradient
// has no setters to fill it in later.
Ref<const VLDGradientFill> VLDGradientFill::withImmutablePropertyList(const PlistValue& list) {
    Values v;
    bool colorForm = true;
    readPropertyList(list, &v, &colorForm);
    Ref<VLDGradientFill> gradient = Ref<VLDGradientFill>::adopt(new VLDGradientFill(v));
    // The given list is kept only when it is in the form the current setting writes.
    if (colorForm == compactForm())
        gradient->keepPropertyList(list);
    return gradient;
}

// Keeps no list and ignores the form that was read: the setters can change the values at any time,
// and a kept list would no longer describe them.
Ref<VLDMutableGradientFill> VLDMutableGradientFill::withImmutablePropertyList(const PlistValue& list) {
    Ref<VLDMutableGradientFill> gradient = platform::make<VLDMutableGradientFill>();
    bool colorForm = true;
    readPropertyList(list, &gradient->values, &colorForm);
    return gradient;
}

// Collects the whole array and hands it to the setter once, so the new colours replace the old
// ones instead of being added to them as in the stored reader. Positions are not touched.
void VLDMutableGradientFill::loadIntermediateColorsWithArray(const PlistValue& array) {
    const platform::PlistArray* stored = array.asArray();
    if (!stored || stored->empty())
        return;
    Colors colors;
    for (const PlistValue& item : *stored) {
        // The same limit as for stored lists: entries past the first 1024 are ignored.
        if (colors.size() >= kMaxIntermediateStops)
            break;
        // Each entry is read by its own kind, so an array may mix compact strings and
        // dictionaries.
        Ref<const Color> color =
            item.isString() ? colorFromCompactString(item.stringValue()) : colorFromPropertyList(item);
        // Black stands in for an unreadable colour, so the number of colours still equals the
        // number of entries read.
        colors.push_back(color ? color : Color::black());
    }
    setIntermediateColors(std::move(colors));
}

// Replaces the positions only. A caller loading both arrays should pass arrays of equal length,
// since positions belong to colours by index.
void VLDMutableGradientFill::loadIntermediateTransitionsWithArray(const PlistValue& array) {
    const platform::PlistArray* stored = array.asArray();
    if (!stored || stored->empty())
        return;
    std::vector<double> positions;
    for (const PlistValue& item : *stored) {
        if (positions.size() >= kMaxIntermediateStops)
            break;
        positions.push_back(item.doubleValue());
    }
    setIntermediateTransitions(std::move(positions));
}

void VLDGradientFill::fillNullGradientPropertyList(PlistDictionary* list) {
    // A null list is accepted and ignored. Other keys already in the list are left alone, so the
    // caller should pass one without old gradient values.
    if (list)
        list->set(platform::PlistKey::constant(kClassKey), PlistValue::string("VLDGradientFill"));
}

bool VLDGradientFill::gradientPlistsMatchApartFromColors(const PlistValue& a, const PlistValue& b) {
    const PlistValue classA = a[kClassKey];
    // Testing one side for null is enough, since sameText rejects a missing value on the other.
    if (classA.isNull() || !sameText(classA, b[kClassKey]))
        return false;
    // Like is compared with like: the plain angles when both lists have them, and otherwise the
    // reflected ones when both have those.
    if (!a[kAngleV5Key].isNull() && !b[kAngleV5Key].isNull()) {
        if (!sameText(a[kAngleV5Key], b[kAngleV5Key]))
            return false;
    } else if (!a[kGradientFillPropertyListAngleKey].isNull() && !b[kGradientFillPropertyListAngleKey].isNull()) {
        if (!sameText(a[kGradientFillPropertyListAngleKey], b[kGradientFillPropertyListAngleKey]))
            return false;
    }
    if (!sameText(a[kRadiusKey], b[kRadiusKey]) || !sameText(a[kSymmetryKey], b[kSymmetryKey]))
        return false;
    const PlistValue rampA = a[kConvergenceDictionaryKey];
    const PlistValue rampB = b[kConvergenceDictionaryKey];
    for (std::string_view key : {kConvergenceKey, kStartKey, kFinishKey}) {
        if (!sameText(rampA[key], rampB[key]))
            return false;
    }
    return true;
}
