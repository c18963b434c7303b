#include "preferences/VLDTxtBubblesPrefController.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/VLDLocalization.h"
#include "preferences/VLDAppHooks.h"
#include "text/VLDRectangleTextBubble.h"
#include "text/VLDTextAreaSettings.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/ParagraphStyle.h"

#include <optional>

using platform::PlistValue;
using platform::Ref;

namespace {

// The factory text's one tab stop and its default tab interval.
constexpr double kFactoryTab = 36;

std::optional<PlistValue>& keptDefaults() {
    static std::optional<PlistValue> kept;
    return kept;
}

} // namespace

PlistValue VLDTxtBubblesPrefController::factoryTxtBubblesProperties() {
    const Ref<VLDRectangleTextBubble> bubble = platform::make<VLDRectangleTextBubble>();
    bubble->loadNullProperties();
    const Ref<platform::MutableParagraphStyle> paragraph = platform::make<platform::MutableParagraphStyle>();
    paragraph->setAlignment(platform::TextAlignment::left);
    paragraph->setTabStops({platform::TextTab(platform::TextTabType::leftTab, kFactoryTab)});
    paragraph->setDefaultTabInterval(kFactoryTab);
    platform::TextAttributes attributes = newTextStyleAttributes();
    attributes.set(platform::kParagraphStyleAttributeName, Ref<const platform::ParagraphStyle>(paragraph));
    bubble->setVLDContents(
        platform::make<platform::AttributedString>(std::string_view(localizedAppString("Enter Text")), attributes));

    const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*bubble->graphicStyle());
    style->setDrawsFill(true);
    style->setFillColor(platform::Color::calibratedRGB(0.769, 1.0, 0.722));
    style->setDrawsLine(true);
    style->setLineColor(platform::Color::black());
    style->setLineWidth(2.0);
    style->setLineCapStyle(static_cast<unsigned>(platform::LineCapStyle::round));
    style->setLineJoinStyle(static_cast<unsigned>(platform::LineJoinStyle::round));
    style->setStrokePosition(kStrokePositionFront);
    bubble->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));

    bubble->setBaseWidthFractTip(0.1);
    bubble->setLengthFractTip(0.25);
    bubble->setPositionAcrossFractTip(0.3);
    bubble->setPositionDownFractTip(1.0);
    bubble->setAngleFromNormalDegreesTip(25);
    bubble->setAngleBendDegreesTip(0);
    bubble->setRadiusTextBubble(10);
    bubble->updateEdgeForTip();
    return bubble->propertyListRepresentation();
}

PlistValue getDefaultTxtBubbleProperties() {
    std::optional<PlistValue>& kept = keptDefaults();
    if (kept)
        return *kept;
    PlistValue stored;
    if (const VLDAppHooks* hooks = appHooks())
        stored = hooks->appStateObjectForKey(VLDTxtBubblesPrefController::kDefaultsStateKey);
    kept = stored.isDictionary() ? stored : VLDTxtBubblesPrefController::factoryTxtBubblesProperties();
    return *kept;
}

void clearDefaultTxtBubbleProperties() {
    keptDefaults().reset();
}
