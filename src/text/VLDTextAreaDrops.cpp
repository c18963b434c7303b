/*
 * Puts a drop into a mutable copy of the area's text and swaps that in with the old text for undo,
 * so a failed insertion leaves the area as it was; plain text is first given attributes and then
 * takes the same path.
 */
#include "text/VLDTextAreaDrops.h"

#include "text/VLDTextArea.h"
#include "text/VLDTextAreaSettings.h"

#include "platform/AttributedString.h"
#include "platform/MutableAttributedString.h"

#include <algorithm>

using platform::AttributedString;
using platform::Point;
using platform::Ref;

bool VLDTextAreaDrops::vldDropText(const AttributedString& dropped, Point point) {
    if (dropped.length() == 0)
        return false;
    // An area without contents counts as an empty string, so there is something to insert into and
    // to hand over for undo.
    const Ref<const AttributedString> old =
        area.vldContents() ? area.vldContents()
                           : Ref<const AttributedString>(platform::make<AttributedString>());
    const std::size_t index = std::min(area.dropCharacterIndexAtPoint(point), old->length());
    const Ref<platform::MutableAttributedString> changed = old->mutableCopy();
    if (!changed->insertAttributedString(dropped, index))
        return false;
    area.swapWithUndoVLDContents(
        changed->attributedSubstringFromRange(platform::makeRange(0, changed->length())), old);
    area.invalidateBounds();
    return true;
}

bool VLDTextAreaDrops::vldDropPlainText(const std::string& dropped, Point point) {
    if (dropped.empty())
        return false;
    const Ref<const AttributedString> contents = area.vldContents();
    const std::size_t length = contents ? contents->length() : 0;
    platform::TextAttributes attributes = newTextStyleAttributes();
    if (length > 0) {
        // At the end the last character lends its attributes.
        const std::size_t index = area.dropCharacterIndexAtPoint(point);
        // A drop at the end of 5 characters gives index 5, where no character stands, so the
        // attributes come from 4.
        attributes = contents->attributesAtIndex(std::min(index, length - 1));
    }
    return vldDropText(AttributedString(std::string_view(dropped), attributes), point);
}
