/*
 * Applies an edit to the attributes of a stretch of text in two passes, first collecting changed
 * copies and then writing them back. An empty or invalid range changes nothing.
 */
#pragma once

#include "platform/MutableAttributedString.h"
#include "platform/TextAttributes.h"

#include <functional>
#include <vector>

// Changes the attributes of each attribute run of range in text through edit, run by run.
inline void editAttributeRuns(platform::MutableAttributedString& text, platform::Range range,
                              const std::function<void(platform::TextAttributes&)>& edit) {
    if (!text.isValidRange(range) || range.length == 0)
        return;
    // Writing is put off until the walk is over, because setAttributes alters the very runs that
    // attributeRuns describes.
    std::vector<std::pair<platform::Range, platform::TextAttributes>> edited;
    for (const platform::AttributedString::Run& run : text.attributeRuns(range)) {
        platform::TextAttributes attributes = *run.attributes;
        edit(attributes);
        edited.emplace_back(run.range, std::move(attributes));
    }
    for (const auto& [runRange, attributes] : edited)
        text.setAttributes(attributes, runRange);
}
