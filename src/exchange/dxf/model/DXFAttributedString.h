#pragma once

#include "exchange/dxf/model/DXFMTextParser.h"

#include "platform/AttributedString.h"
#include "platform/Object.h"
#include "platform/TextAttributes.h"

#include <cstdint>
#include <string>
#include <vector>

class DXFFontStyleRecord;
class DXFHandleRegistry;
class DXFHeaderSection;
class DXFStyleRecord;
class DXFStyleTable;
class VLDRangeArray;
struct VLDAttributeRun;

// Text with MTEXT's inline formatting codes on one side and a styled string on the other. Reading
// parses the codes (\P, \L, \O, \C, \c, \Q, \T, \W, \f, \H, \U+, groups in braces) into runs of
// attributes and builds the styled string with its overline ranges; writing walks a styled string's
// runs and writes each run's differences from the first as codes.
class DXFAttributedString : public platform::Object {
public:
    using Run = DXFMTextRun;

    // Reads MTEXT (or TEXT) text in a style (may be null) at height points; header scales \H sizes
    // (none: sizes as they stand); colour, when given, is the text's colour until a code changes it.
    // Unformatted (TEXT) text reads its characters as they stand but for \U+XXXX codes.
    DXFAttributedString(const std::u16string& text, DXFFontStyleRecord* style, double height,
                        const DXFHeaderSection* header, const platform::Color* colour = nullptr,
                        bool formatted = true);
    // Writes a styled string with its overline ranges (may be null); the style of its first run comes
    // from table, which adds one when it has none of that font.
    DXFAttributedString(const platform::AttributedString& text, const VLDRangeArray* overlines,
                        DXFStyleTable& table, DXFHandleRegistry* registry = nullptr,
                        std::int32_t dxfRevision = 0);
    ~DXFAttributedString() override;

    // MTEXT text as plain text: each \P a line feed, every other code's backslash dropped and the
    // character after it kept; a backslash at the end stays.
    static std::u16string cleanEscapesWithTextString(const std::u16string& text);

    // The MTEXT text: as read, or as written with its codes.
    const std::u16string& string() const { return text; }
    const std::vector<Run>& dictsAndStrings() const { return runs; }
    // The styled string, built on the first request; its overlines are overlinesRangeArray's.
    platform::Ref<const platform::AttributedString> attributedString();
    void replaceAttributedString(platform::Ref<const platform::AttributedString> string);
    // Null before the styled string is built, or when it has no overline.
    VLDRangeArray* overlinesRangeArray() const { return overlines.get(); }
    // The style of the first run (writing side).
    DXFStyleRecord* baseStyleRecord() const { return baseStyle; }
    // Reading: the height asked for; writing: the ascender of the first run's font.
    double basePointSize() const { return pointSize; }
    // Writing: the DXF text height the reader makes the first run's font of again; a run without a font
    // is in the text system's default size.
    double baseTextHeight() const;
    const platform::TextAttributes& baseAttributes() const { return base; }

private:
    void parse(const std::u16string& source, bool formatted);
    void write(const platform::AttributedString& source, const VLDRangeArray* overlineList,
               const std::vector<VLDAttributeRun>& attributeRuns);

    std::u16string text;
    std::vector<Run> runs;
    DXFStyleRecord* baseStyle = nullptr;
    platform::Ref<const platform::AttributedString> cached;
    platform::Ref<VLDRangeArray> overlines;
    double pointSize = 0;
    double autocadUnits = 0;
    platform::TextAttributes base;
};
