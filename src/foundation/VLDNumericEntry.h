#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDUnits;

// Typed numbers: arithmetic ("2+3", "10x2"), fractions and mixed numbers ("3/4", "3 1/2") and lengths
// with unit marks and names ("5' 6\"", "2 m + 30 cm"), folded strictly left to right into one double.
// What cannot be read counts as 0, and no entry ever gives an infinite or undefined value.

// The separators that typed numbers use; the locale's unless a caller passes others.
struct VLDEntrySeparators {
    std::string decimal = ".";
    std::string grouping = ",";
};
VLDEntrySeparators entrySeparatorsOfLocale();

// The entry's value in the given units. A number handed over as a number is taken as it stands.
double lengthValueFromEntry(std::string_view entry, const VLDUnits& units,
                            const VLDEntrySeparators& separators = entrySeparatorsOfLocale());
double lengthValueFromEntry(double entry, const VLDUnits& units);
// With normalise on, grouping separators and commas are removed and the decimal separator becomes ".".
double evaluateNumericEntryWithUnits(std::string_view entry, const VLDUnits& units, bool normalise,
                                     const VLDEntrySeparators& separators = entrySeparatorsOfLocale());
double evaluateNumericEntryWithUnits(double entry, const VLDUnits& units, bool normalise);
// The compound path on a text as it stands: every mixed number converted, blanks removed, pieces
// between operators and unit marks read and folded.
double evaluateCompoundEntryWithUnits(std::string_view text, const VLDUnits& units, bool normalise);

// Whether a typed entry holds a digit: the readers take what they cannot read as 0, so an entry
// without one is no number at all.
bool entryHasDigit(std::string_view entry);
// Whether a typed entry holds a number too large for a double ("1e400") or divides by zero ("1/0"):
// the readers take such a number as 0 or pass over the division, which is no value the user meant.
bool entryHasUnreadableNumber(std::string_view entry);

// A value without units (angles, radii, counts).
double evaluateArithmeticEntry(std::string_view entry,
                               const VLDEntrySeparators& separators = entrySeparatorsOfLocale());
double evaluateArithmeticEntry(double entry);
double evaluateCompoundArithmeticEntry(std::string_view text);

// Appends the values of the quantities between operators and the operators themselves; the marked
// pieces of one quantity ("5'6\"") add up to one value. At most twenty pieces are read.
void splitEntryIntoTermsWithUnits(std::string_view text, std::vector<double>& numbers,
                                  std::vector<char>& operators, const VLDUnits& units, bool normalise);
void splitArithmeticEntryIntoTerms(std::string_view text, std::vector<double>& numbers,
                                   std::vector<char>& operators);
// No precedence: "+", "-", "*", "x", "X" and "/" are applied in order; a division by a number of
// magnitude 1e-6 or less is skipped. No numbers give 0.
double evaluateTermsLeftToRight(const std::vector<double>& numbers, const std::vector<char>& operators);

// "3 1/2" becomes "3.500000"; only the first "/" is looked at.
std::string convertFirstMixedFraction(std::string_view text);
// The same for every mixed number: "1 1/2 + 1 1/2" becomes "1.500000 + 1.500000".
std::string convertMixedFractions(std::string_view text);

// Sets of characters are given as the UTF-8 text that lists them. At most six occurrences are
// touched; a seventh stays in the text.
std::string replaceCharactersInSet(std::string_view text, std::string_view set,
                                   std::optional<std::string_view> replacement);
std::string removeCharactersInSet(std::string_view text, std::string_view set);
std::string removeBlanksAndPercent(std::string_view text);

// Keeps only what the numeric input text graphic accepts: digits, blank, operators, "/", ".", marks.
std::string filterNumericInputCharacters(std::string_view text);
