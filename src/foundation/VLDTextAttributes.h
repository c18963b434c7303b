#pragma once

#include "attributes/VLDParagraph.h"
#include "attributes/VLDShadow.h"
#include "foundation/VLDArchiveStoreTargetO.h"
#include "foundation/VLDFont.h"

#include "platform/TextAttributes.h"
#include "platform/TextTab.h"

#include <vector>

// The two left tab stops, at 36 and 72 points, that text read back from a file starts with.
const std::vector<platform::TextTab>& defaultTextTabStops();

// One text attribute dictionary kept once in the archive store. The paragraph style, shadow and font are
// kept as their own stored values; colours, underline and strikethrough, superscript, ligature, baseline,
// kern, stroke width, obliqueness and expansion as keys of their own. Other attributes are not stored.
class VLDTextAttributes : public VLDArchiveStoreTargetO {
public:
    explicit VLDTextAttributes(OwnedByRef owned);
    // Keeps attributes, with the paragraph, shadow and font values made from them when they are set.
    VLDTextAttributes(OwnedByRef owned, const platform::TextAttributes& attributes);
    ~VLDTextAttributes() override;

    std::string_view className() const override { return "VLDTextAttributes"; }

    const platform::TextAttributes& nsAttributes() const { return attributes; }
    void setNSAttributes(const platform::TextAttributes& newAttributes) { attributes = newAttributes; }
    const platform::Ref<VLDParagraph>& vldParagraph() const { return paragraph; }
    void setVLDParagraph(platform::Ref<VLDParagraph> value);
    const platform::Ref<const VLDShadow>& vldShadow() const { return shadow; }
    void setVLDShadow(platform::Ref<const VLDShadow> value);
    const platform::Ref<VLDFont>& vldFont() const { return font; }
    void setVLDFont(platform::Ref<VLDFont> value);

    platform::PlistValue propertyListRepresentation() const override;
    // Rebuilds the attributes from the stored keys; a missing key leaves its attribute out.
    void loadPropertyListRepresentation(const platform::PlistValue& reference) override;
    bool targetMatches(const VLDArchiveHash& other) const override;

private:
    platform::TextAttributes attributes;
    platform::Ref<VLDParagraph> paragraph;
    platform::Ref<const VLDShadow> shadow;
    platform::Ref<VLDFont> font;
};
