/*
 * Replaces or reads a graphic's whole version text, going through a mutable copy of its contents.
 */
#include "text/VLDVersionString.h"

#include "foundation/VLDLocalization.h"

#include "platform/MutableAttributedString.h"

#include <algorithm>

std::string VLDVersionString::typeNameForMenu() {
    return localizedAppString("Version String");
}

platform::Ref<VLDGraphic> VLDVersionString::makeGraphicOfSameClass() const {
    return platform::make<VLDVersionString>();
}

void VLDVersionString::setVersionStr(const std::string& version) {
    const platform::Ref<platform::MutableAttributedString> replaced = vldContents()->mutableCopy();
    replaced->replaceCharactersInRange(platform::makeRange(0, replaced->length()), std::string_view(version));
    // The length is asked for again because it is now that of the new text.
    setVLDContents(replaced->attributedSubstringFromRange(platform::makeRange(0, replaced->length())));
    setTextAreaSize();
}

std::string VLDVersionString::versionStr() const {
    std::string text = vldContents()->utf8String();
    const bool hasWhiteSpace = std::any_of(text.begin(), text.end(), [](unsigned char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    });
    // Only ASCII white space counts: "1.2" comes back as "1.2 ", "1.2 b" unchanged, and an empty
    // text as one space.
    if (!hasWhiteSpace)
        text += ' ';
    return text;
}
