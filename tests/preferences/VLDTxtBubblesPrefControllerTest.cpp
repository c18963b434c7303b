// The defaults of new text bubbles: the factory bubble, and the user's one from the application states.

#include "preferences/VLDTxtBubblesPrefController.h"

#include "preferences/AppHooksFakes.h"

#include "attributes/VLDGraphicStyle.h"
#include "text/VLDOvalTextBubble.h"

#include "platform/AttributedString.h"
#include "platform/Color.h"

#include <gtest/gtest.h>

using platform::PlistValue;
using platform::Ref;

TEST(VLDTxtBubblesPrefController, NewBubblesTakeTheUsersDefaultsElseTheFactoryOnes) {
    FakeAppHooks app;
    clearDefaultTxtBubbleProperties();
    const Ref<VLDOvalTextBubble> bubble = platform::make<VLDOvalTextBubble>();
    bubble->loadPropertyListRepresentation(getDefaultTxtBubbleProperties());
    EXPECT_EQ(bubble->edgeForTip(), VLDTextBubble::kEdgeBottom);
    EXPECT_EQ(bubble->positionAcrossFractTip(), 0.3);
    EXPECT_EQ(bubble->angleFromNormalDegreesTip(), 25);
    EXPECT_EQ(bubble->vldContents()->string(), u"Enter Text");
    const Ref<const VLDGraphicStyle> style = bubble->graphicStyle();
    EXPECT_TRUE(style->drawsFill());
    EXPECT_NEAR(style->fillColor()->redComponent(), 0.769, 1e-6);
    EXPECT_EQ(style->lineWidth(), 2);
    EXPECT_EQ(style->strokePosition(), kStrokePositionFront);

    // The user's bubble, once kept in the application states, is what new bubbles load; the list read is
    // kept until it is cleared.
    const Ref<VLDOvalTextBubble> mine = platform::make<VLDOvalTextBubble>();
    mine->setAngleFromNormalDegreesTip(-40);
    app.states.set(std::string(VLDTxtBubblesPrefController::kDefaultsStateKey), mine->propertyListRepresentation());
    EXPECT_EQ(getDefaultTxtBubbleProperties()["AngleFromNormal"].stringValue(), "25");
    clearDefaultTxtBubbleProperties();
    EXPECT_EQ(getDefaultTxtBubbleProperties()["AngleFromNormal"].stringValue(), "-40");
    clearDefaultTxtBubbleProperties();
}
