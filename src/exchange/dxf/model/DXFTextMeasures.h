#pragma once

#include "platform/AttributedString.h"
#include "platform/Geometry.h"
#include "platform/TextSingleLine.h"

#include <cstddef>
#include <optional>
#include <unordered_map>

// The sizes of the texts one conversion of a drawing has measured, by their characters and attributes:
// drawings repeat labels, dimension values and title-block texts, and each is laid out once. The scope
// is this thread's for as long as it lives; without one, every text is measured afresh.
class DXFTextMeasures {
public:
    DXFTextMeasures();
    ~DXFTextMeasures();
    DXFTextMeasures(const DXFTextMeasures&) = delete;
    DXFTextMeasures& operator=(const DXFTextMeasures&) = delete;

    // A text's size laid out without a width limit, and its line when that layout is one TextSingleLine
    // describes, which places the text in the boxes it is laid out in next without laying it out again.
    struct Measure {
        platform::Size size;
        std::optional<platform::TextSingleLine> line;
    };

    // The size text takes laid out on one line without a width limit, as
    // LayoutManager::measureUnbounded answers it.
    static platform::Size measured(const platform::Ref<const platform::AttributedString>& text);
    // That size with the line it was laid out in.
    static Measure measuredLine(const platform::Ref<const platform::AttributedString>& text);

private:
    // A fresh layout of text.
    static Measure layOut(const platform::Ref<const platform::AttributedString>& text);

    struct Measured {
        platform::Ref<const platform::AttributedString> text;
        // The text's edits when it was measured: a mutable text edited since no longer stands for its size.
        unsigned long changes;
        Measure measure;
    };
    std::unordered_multimap<std::size_t, Measured> sizes;
    DXFTextMeasures* outer;
};
