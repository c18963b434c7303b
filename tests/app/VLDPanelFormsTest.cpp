/*
 * Checks how a stored form value, full or mini, selects the controller that answers for a panel
 * family. The tests set forms on a VLDPanelForms object and compare the controllers it returns
 * with the shared instances of the panel classes, and they look up families by their stored keys.
 */
#include "app/VLDPanelForms.h"

#include "panels/VLDArrowMini.h"
#include "panels/VLDArrowPanel.h"
#include "panels/VLDShadowPanel.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

using Forms = VLDPanelForms;

TEST(PanelForms, BeforeRestoreOnlyCrossOverAndAlignToGridAnswerNothing) {
    const Forms forms;
    for (int panel = 0; panel < Forms::kFormPanelCount; ++panel) {
        const auto which = static_cast<Forms::FormPanel>(panel);
        VLDPanel* controller = forms.controller(which);
        if (which == Forms::kCrossOver || which == Forms::kGridRef) {
            EXPECT_EQ(controller, nullptr) << panel;
            // Null is the expected answer for these two, so the form check below, which
            // dereferences the controller, must be skipped.
            continue;
        }
        ASSERT_NE(controller, nullptr) << panel;
        EXPECT_EQ(controller->panelForm(), VLDPanel::kPanelFormFull) << panel;
    }
    EXPECT_EQ(forms.shadowPanelController(), &VLDShadowPanel::sharedPanelController());
}

TEST(PanelForms, TheMiniFormAnswersTheSameMiniControllerEveryTime) {
    Forms forms;
    forms.setForm(Forms::kArrows, VLDPanel::kPanelFormMini);
    VLDPanel* first = forms.arrowPanelController();
    EXPECT_EQ(first, &VLDArrowMini::sharedPanelController());
    EXPECT_EQ(forms.arrowPanelController(), first);
    EXPECT_EQ(first->panelForm(), VLDPanel::kPanelFormMini);
    EXPECT_EQ(forms.form(Forms::kArrows), VLDPanel::kPanelFormMini);
    // Every family's mini controller is its own class's, in the mini form.
    for (int panel = 0; panel < Forms::kFormPanelCount; ++panel) {
        const auto which = static_cast<Forms::FormPanel>(panel);
        // The two families that answered null before any form was set are included here: in the
        // mini form they do have a controller.
        forms.setForm(which, VLDPanel::kPanelFormMini);
        ASSERT_NE(forms.controller(which), nullptr) << panel;
        EXPECT_EQ(forms.controller(which)->panelForm(), VLDPanel::kPanelFormMini) << panel;
        EXPECT_NE(forms.controller(which), Forms::controllerOfForm(which, VLDPanel::kPanelFormFull)) << panel;
    }
}

TEST(PanelForms, AFormThatIsNeitherFullNorMiniAnswersNothing) {
    Forms forms;
    for (std::int32_t value : {0, 9797, 9800, -9798}) {
        // setForm takes the odd value without complaint; the mismatch shows up later as a null
        // controller, so callers need to test the pointer.
        forms.setForm(Forms::kStyle, value);
        EXPECT_EQ(forms.stylePanelController(), nullptr) << value;
    }
}

TEST(PanelForms, StoredFormKeysNameTheirPanels) {
    EXPECT_EQ(Forms::formPanelWithKey("arrowPanelForm"), Forms::kArrows);
    EXPECT_EQ(Forms::formPanelWithKey("freeTransformPanelForm"), Forms::kFreeTransform);
    EXPECT_EQ(Forms::formPanelWithKey("gridRefPanelForm"), Forms::kGridRef);
    // One extra letter makes the key unknown. The answer is then the count, one past the last
    // family, and must be ruled out before it is used as a family.
    EXPECT_EQ(Forms::formPanelWithKey("arrowsPanelForm"), Forms::kFormPanelCount);
}
