#pragma once

#include "platform/AttributedString.h"
#include "platform/Geometry.h"

#include <cstddef>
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

    // The size text takes laid out on one line without a width limit, as svgMeasureAttributedString
    // answers it.
    static platform::Size measured(const platform::Ref<const platform::AttributedString>& text);

private:
    struct Measured {
        platform::Ref<const platform::AttributedString> text;
        // The text's edits when it was measured: a mutable text edited since no longer stands for its size.
        unsigned long changes;
        platform::Size size;
    };
    std::unordered_multimap<std::size_t, Measured> sizes;
    DXFTextMeasures* outer;
};
