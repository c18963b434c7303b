#pragma once

#include "model/VLDGraphic.h"

#include "platform/AttributedString.h"
#include "platform/PlistValue.h"

#include <string>
#include <string_view>

// Stands in for a stored graphic whose class this program does not build: a class of a newer version or
// of another program, or no class at all. It takes the common graphic keys (bounds, style, tag …) so it
// can be shown, selected and moved, shows a notice naming the stored class, and writes back the
// dictionary it was read from, so opening and saving a drawing loses nothing.
class VLDUnknownGraphic : public VLDGraphic {
public:
    static constexpr std::string_view kClassName = "VLDUnknownGraphic";

    std::string_view className() const override { return kClassName; }

    // The dictionary the graphic was read from.
    const platform::PlistValue& sourceDict() const { return source; }
    void setSourceDict(platform::PlistValue dictionary) { source = std::move(dictionary); }
    // The notice shown in place of the graphic, localised.
    const std::string& unknownDescription() const { return notice; }
    static std::string unknownDescriptionWithDictionary(const platform::PlistValue& list);

    // The source dictionary, whatever happened to the placeholder since it was read.
    platform::PlistValue propertyListRepresentation() const override;
    // The base keys, the notice and the dictionary itself. Attribute references into the reading pass's
    // archive store are kept as the values they name, since a later save writes with a store of its own.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    platform::Ref<VLDGraphic> copy() const override;

    // The narrowest box the notice is shown in, and the notice's point size.
    static constexpr double kNoticeMinWidth = 200;
    static constexpr double kNoticePointSize = 11;
    // The notice in the default font at 11 points.
    platform::Ref<const platform::AttributedString> noticeText() const;
    // The first time: the box widened to 200 when narrower and grown to the notice's height, its origin
    // kept; then the bounds as for any graphic.
    platform::Rect generateVisibleBounds() const override;
    // The notice laid out in the box.
    void drawWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                      const VLDColorModification& colorModification, bool toImage = false) const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;

private:
    // The height the notice needs at width.
    double noticeHeightAtWidth(double width) const;

    platform::PlistValue source;
    std::string notice;
    // The box has not yet been fitted to the notice.
    mutable bool firstDraw = true;
};
