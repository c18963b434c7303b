/*
 * Drives the scale panel through its action methods against small drawings and checks the layers'
 * scales, the squares' geometry, the panel's texts, the alerts raised and the undo names. Alerts
 * go to a handler installed before each test, which answers with a configurable button, so that an
 * edit runs to its end without a user. Each opened drawing starts with shared scales at factor 1
 * in points. After a scale is set directly on a layer, syncPanel has to run before the panel's
 * texts are read. The default scale lives outside the fixture, in memory and in the user defaults,
 * and is reset around each test.
 */
#include "panels/VLDScalePanel.h"

#include "document/DocumentFakes.h"
#include "document/LayerFakes.h"
#include "document/LayerShape.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"

#include "platform/Alert.h"
#include "platform/NotificationCenter.h"
#include "platform/PanelPresenterFakes.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using platform::Ref;

namespace {

// Titles are indexed by their number of digits, and at() throws for a number beyond the end of the
// list instead of reading past it.
const std::string& precisionTitle(std::uint32_t digits) {
    return VLDScalePanel::decimalArchivePrecisionNameStrings().at(digits);
}

std::string unitName(std::int32_t index) {
    return *VLDUnits::unitNameFromIndex(index, true);
}

// A drawing of named layers, each holding one 10-point square at the origin, and the panel inspecting it.
// Alerts are answered by the button titled answer and recorded.
class ScalePanel : public ::testing::Test {
protected:
    // Removing the stored key is not enough: the default scale is also held in memory and has to
    // be reloaded, or a factor set by an earlier test would leak into this one.
    void SetUp() override {
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(kDefaultScaleKey);
        reloadDefaultScale();
        answerAlertsWith([this](const platform::Alert& alert) {
            alerts.push_back(alert.messageText());
            informative = alert.informativeText();
            buttons = alert.buttons();
            // The return code counts up from the first button, so the position of the title gives
            // the answer: the third button returns kAlertFirstButtonReturn + 2. An alert without a
            // button of that title gets its first button.
            for (std::size_t i = 0; i < alert.buttons().size(); ++i)
                if (alert.buttons()[i] == answer)
                    return platform::kAlertFirstButtonReturn + static_cast<int>(i);
            return platform::kAlertFirstButtonReturn;
        });
    }
    void TearDown() override {
        panel->setInspectingDocument(nullptr);
        answerAlertsWith(nullptr);
        platform::NotificationCenter::defaultCenter().removeObserver(this);
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(kDefaultScaleKey);
        reloadDefaultScale();
    }

    // The first name becomes the active layer. Squares are appended and not cleared, so a test
    // that opens several drawings finds those of the latest one at the end of the vector.
    void open(const std::vector<std::string>& names) {
        std::vector<Ref<VLDLayer>> layers;
        for (const std::string& name : names)
            layers.push_back(
                namedLayer(name, layers.empty() ? VLDLayer::kLayerStateActive : VLDLayer::kLayerStateOn));
        document = documentWithLayers(layers);
        // Each layer gets a scale object of its own, so a change seen on several layers has to
        // come from the panel and not from a shared pointer.
        for (const Ref<VLDLayer>& layer : document->layers()) {
            Ref<LayerShape> square = layerShape(platform::makeRect(0, 0, 10, 10));
            layer->addGraphic(square);
            squares.push_back(square);
            layer->setVLDScale(pointScale(1));
        }
        document->setActiveLayer(document->layers().front().get());
        panel->setInspectingDocument(document.get());
        panel->syncPanel();
    }
    static Ref<VLDScale> pointScale(double factor) {
        Ref<VLDScale> scale = platform::make<VLDScale>();
        scale->setUnits(VLDUnits::points());
        scale->setScaleScale(factor);
        return scale;
    }
    VLDLayer& layer(std::size_t index) const { return *document->layers().at(index); }
    // A null object means notifications from any sender are received, and they are counted per
    // sender. Observing starts after open in the tests, which keeps the setup's own setVLDScale
    // calls out of the counts.
    void countNotifications() {
        platform::NotificationCenter::defaultCenter().addObserver(
            this, kVLDScaleChangedNotification, nullptr,
            [this](const platform::Notification& note) { ++notified[note.object]; });
    }

    Ref<VLDScalePanel> panel = platform::make<VLDScalePanel>();
    Ref<VLDDocument> document;
    std::vector<Ref<LayerShape>> squares;
    std::string answer = "Change Scale Only";
    std::vector<std::string> alerts;
    std::string informative;
    std::vector<std::string> buttons;
    std::map<const platform::Object*, int> notified;
};

} // namespace

TEST_F(ScalePanel, OneLayerDrawingHasNoIndependentScalesAndAppliesToItsLayer) {
    open({"A"});
    // Independent scales mean nothing with one layer, so the flag must be off again after the sync
    // even though it was set here.
    document->setIndependentLayerScales(true);
    panel->syncPanel();
    EXPECT_FALSE(document->independentLayerScales());
    EXPECT_FALSE(panel->panelState().independentLayers);
    EXPECT_FALSE(panel->panelState().independentLayersEnabled);
    EXPECT_EQ(panel->panelState().targetLayerTitles, std::vector<std::string>{"Not Applicable"});

    panel->unitsPopUpAction(unitName(VLDUnits::kMeters));
    EXPECT_EQ(layer(0).vldScale()->units()->units(), VLDUnits::kMeters);
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(document->undoManager()->undoActionName(), "Change Units");
}

TEST_F(ScalePanel, SharedScalesChangeEveryLayerWithOneNotificationEach) {
    open({"A", "B", "C"});
    countNotifications();
    panel->unitsPopUpAction(unitName(VLDUnits::kFeet));
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(layer(i).vldScale()->units()->units(), VLDUnits::kFeet) << i;
        // Looking up a layer that sent nothing inserts a zero, so a missing notification fails
        // here just as a doubled one does.
        EXPECT_EQ(notified[static_cast<const platform::Object*>(&layer(i))], 1) << i;
    }
    // One step undoes all of them.
    document->undoManager()->undo();
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(layer(i).vldScale()->units()->units(), VLDUnits::kPoints) << i;
}

TEST_F(ScalePanel, IndependentScalesChangeOnlyTheChosenLayer) {
    open({"A", "B", "C"});
    // The action toggles: this call turns independent scales on, since the drawing starts with
    // shared ones. No layer has been chosen yet, so the target is the active layer A.
    panel->independantLayersAction();
    panel->syncPanel();
    EXPECT_TRUE(panel->panelState().independentLayersEnabled);
    EXPECT_EQ(panel->panelState().targetLayerTitles, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(panel->panelState().targetLayerTitle, "A");

    // The choice is kept in the document by layer name and is undoable. It redirects the edits
    // that follow to B while A stays the active layer.
    panel->targetLayerAction("B");
    EXPECT_EQ(document->undoManager()->undoActionName(), "Change scale layer");
    panel->syncPanel();
    EXPECT_EQ(panel->panelState().targetLayerTitle, "B");
    panel->unitsPopUpAction(unitName(VLDUnits::kFeet));
    EXPECT_EQ(layer(1).vldScale()->units()->units(), VLDUnits::kFeet);
    EXPECT_EQ(layer(0).vldScale()->units()->units(), VLDUnits::kPoints);
    EXPECT_EQ(layer(2).vldScale()->units()->units(), VLDUnits::kPoints);

    // A new active layer forgets the choice.
    document->setActiveLayer(&layer(2));
    EXPECT_FALSE(document->scalePanelInspectingLayerName());
    panel->syncPanel();
    EXPECT_EQ(panel->panelState().targetLayerTitle, "C");
    EXPECT_EQ(panel->editedLayer(), &layer(2));
}

TEST_F(ScalePanel, SharingScalesAgainGivesEveryLayerTheActiveScaleWithoutMovingGraphics) {
    open({"A", "B"});
    panel->independantLayersAction();
    // The two layers now differ, 48 against 1. Sharing again must copy 48 to layer B, and the
    // square there keeps its 10 points because no rescaling takes place.
    layer(0).setVLDScale(pointScale(48));
    const platform::Rect before = squares[1]->shape;
    panel->independantLayersAction();
    EXPECT_FALSE(document->independentLayerScales());
    EXPECT_EQ(layer(1).vldScale()->scaleScale(), 48);
    EXPECT_EQ(squares[1]->shape, before);
    EXPECT_EQ(document->undoManager()->undoActionName(), "Change independent layers");
    document->undoManager()->undo();
    // The flag and the scale that B had before are restored by the same undo step.
    EXPECT_TRUE(document->independentLayerScales());
    EXPECT_EQ(layer(1).vldScale()->scaleScale(), 1);
}

TEST_F(ScalePanel, OnlyChangesThatCanMoveGraphicsAsk) {
    struct Case {
        const char* name;
        std::function<void(VLDScalePanel&)> edit;
        bool asks;
    };
    // From factor 1, an entry of 1.001 is within the tolerance and raises no question, while 1.01
    // does. The precision case uses 10 digits because a low precision would raise an alert of its
    // own and blur the result.
    const Case cases[] = {
        {"units", [](VLDScalePanel& p) { p.unitsPopUpAction(unitName(VLDUnits::kInches)); }, false},
        {"precision", [](VLDScalePanel& p) { p.archivePrecisionPopUpAction(precisionTitle(10)); }, false},
        {"factor within 0.001", [](VLDScalePanel& p) { p.scaleAfterToAction(1.001); }, false},
        {"factor", [](VLDScalePanel& p) { p.scaleAfterToAction(1.01); }, true},
        {"origin", [](VLDScalePanel& p) { p.originXAction(5); }, true},
        {"axis", [](VLDScalePanel& p) { p.plusDownAction(false); }, true},
    };
    for (const Case& c : cases) {
        open({"A"});
        // The list grows over the whole test, so it is emptied after the setup to hold just the
        // alerts of this edit.
        alerts.clear();
        c.edit(*panel);
        EXPECT_EQ(!alerts.empty(), c.asks) << c.name;
    }
}

TEST_F(ScalePanel, TheAnswerDecidesWhetherGraphicsFollowTheFactor) {
    struct Case {
        const char* answer;
        double factor;
        double width;
    };
    // Going from 1 to 48, Cancel leaves factor and width alone, applying shrinks the 10-point
    // square to 10 / 48, about 0.208, and changing the scale only leaves the square at 10.
    const Case cases[] = {
        {"Cancel", 1, 10},
        {"Apply New Scale To Graphics", 48, 10.0 / 48},
        {"Change Scale Only", 48, 10},
    };
    for (const Case& c : cases) {
        open({"A", "B"});
        countNotifications();
        answer = c.answer;
        panel->scalePopUpAction(VLDScale::nameFromScale(48));
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_DOUBLE_EQ(layer(i).vldScale()->scaleScale(), c.factor) << c.answer;
            // The vector still holds the squares of the earlier cases. Two are added per drawing,
            // so size() - 2 + i picks the current one.
            EXPECT_DOUBLE_EQ(squares[squares.size() - 2 + i]->shape.size.width, c.width) << c.answer;
        }
        // Even a refused change is announced.
        EXPECT_GE(notified[static_cast<const platform::Object*>(&layer(0))], 1) << c.answer;
        // Without this, the next round would register a second handler for the same fixture, and
        // the setup of the next drawing would be counted too.
        platform::NotificationCenter::defaultCenter().removeObserver(this);
        notified.clear();
    }
    EXPECT_EQ(alerts.back(), "Scaling Instructions");
    EXPECT_EQ(buttons,
              (std::vector<std::string>{"Change Scale Only", "Apply New Scale To Graphics", "Cancel"}));
    EXPECT_EQ(informative, VLDScalePanel::scalingInstructions());
    // The exact spacing of the message is pinned, including the two spaces after the comma and the
    // one that follows the blank line.
    EXPECT_NE(informative.find("change the scale,  graphics"), std::string::npos);
    EXPECT_NE(informative.find("\n\n If you have inserted"), std::string::npos);
    // The closing words are 12 characters long, so the text has to end with them and with no
    // punctuation after them.
    EXPECT_EQ(informative.substr(informative.size() - 12), "click Cancel");
}

// The factor is the after number divided by the before number. Starting from 1 : 4, a before entry
// of 2 gives 4 / 2 = 2 and both numbers stay visible. A before entry of 0 is dropped, a negative
// after entry loses its sign, and magnitudes beyond 1e12 or below 1e-12 fall back to 1.
TEST_F(ScalePanel, RatioEntriesAreHeldAndWrittenBack) {
    struct Case {
        const char* name;
        bool before;
        double entered;
        double factor;
        const char* beforeText;
        const char* afterText;
    };
    // The ratio starts at 1 : 4.
    const Case cases[] = {
        {"before 0", true, 0, 4, "1.0", "4.00000000"},
        {"before 2", true, 2, 2, "2.0", "4.00000000"},
        {"after -50", false, -50, 50, "1.0", "50.00000000"},
        {"after beyond 1e12", false, 1e13, 1, "1.0", "1.00000000"},
        {"after below 1e-12", false, 1e-13, 1, "1.0", "1.00000000"},
    };
    answer = "Change Scale Only";
    for (const Case& c : cases) {
        open({"A"});
        layer(0).setVLDScale(pointScale(4));
        panel->syncPanel();
        if (c.before)
            panel->scaleBeforeToAction(c.entered);
        else
            panel->scaleAfterToAction(c.entered);
        EXPECT_DOUBLE_EQ(layer(0).vldScale()->scaleScale(), c.factor) << c.name;
        EXPECT_EQ(panel->panelState().beforeText, c.beforeText) << c.name;
        EXPECT_EQ(panel->panelState().afterText, c.afterText) << c.name;
    }
}

TEST_F(ScalePanel, TheAfterFieldShowsSmallFactorsWithMoreDecimals) {
    struct Case {
        double factor;
        const char* text;
    };
    // The number of decimals follows the magnitude: 11 for 0.00005, 9 for 0.005, 8 for 100 and 6
    // for 50000. A fixed count would cut off the digits of small factors.
    const Case cases[] = {
        {0.00005, "0.00005000000"},
        {0.005, "0.005000000"},
        {50000, "50000.000000"},
        {100, "100.00000000"},
    };
    open({"A"});
    for (const Case& c : cases) {
        layer(0).setVLDScale(pointScale(c.factor));
        panel->syncPanel();
        EXPECT_EQ(panel->panelState().afterText, c.text) << c.factor;
    }
}

TEST_F(ScalePanel, AnEditOfTheBeforeFieldKeepsTheFactorInFullPrecision) {
    open({"A"});
    layer(0).setVLDScale(pointScale(1.0 / 3));
    panel->syncPanel();
    panel->scaleBeforeToAction(1);
    // One third has no exact decimal text. Exact equality shows that the factor is not worked out
    // again from the rounded after field, which would lose its last digits.
    EXPECT_EQ(layer(0).vldScale()->scaleScale(), 1.0 / 3);
    EXPECT_TRUE(alerts.empty());
}

TEST_F(ScalePanel, LowPrecisionsWarnAndApplyTooHighOnesChangeNothing) {
    struct Case {
        std::uint32_t digits;
        bool warns;
        std::uint32_t result;
    };
    // Up to 7 digits the panel warns and still applies the choice, from 8 to 12 it applies it
    // silently, and from 13 on the layer keeps the 10 digits it was given first.
    const Case cases[] = {{0, true, 0},    {7, true, 7},    {8, false, 8},
                          {12, false, 12}, {13, false, 10}, {14, false, 10}};
    for (const Case& c : cases) {
        open({"A"});
        panel->archivePrecisionPopUpAction(precisionTitle(10));
        alerts.clear();
        panel->archivePrecisionPopUpAction(precisionTitle(c.digits));
        EXPECT_EQ(layer(0).vldScale()->archivePrecision(), c.result) << c.digits;
        EXPECT_EQ(!alerts.empty() && alerts.front() == "Low Accuracy Warning", c.warns) << c.digits;
    }
}

TEST_F(ScalePanel, WithoutADrawingOnlyTheDefaultChangesAndOnlyACommandClickStoresIt) {
    panel->syncPanel();
    EXPECT_FALSE(panel->panelState().independentLayersEnabled);
    // No document has been set, so the edit lands in the default scale in memory. There are no
    // graphics to move and therefore no question to answer.
    panel->scalePopUpAction(VLDScale::nameFromScale(48));
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(defaultScale()->scaleScale(), 48);
    EXPECT_EQ(VLDScalePanel::defaultPanelTarget()->scaleScale(), 48);
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    EXPECT_TRUE(defaults.objectForKey(kDefaultScaleKey).isNull());

    // A plain click leaves the user defaults untouched; the Command key makes the difference.
    panel->useCurrentForNewItemsButtonAction(platform::ModifierFlags{0});
    EXPECT_TRUE(defaults.objectForKey(kDefaultScaleKey).isNull());
    panel->useCurrentForNewItemsButtonAction(platform::kCommandKeyFlag);
    ASSERT_TRUE(defaults.objectForKey(kDefaultScaleKey).isDictionary());
    // Reloading drops the value in memory, so the 48 that follows must have come from the stored
    // dictionary.
    reloadDefaultScale();
    EXPECT_EQ(defaultScale()->scaleScale(), 48);

    // The default button reads the stored default back, and a Command-click forgets it.
    panel->scalePopUpAction(VLDScale::nameFromScale(12));
    // The default in memory is 12 by now and the stored one 48, so the result tells which of them
    // was read.
    panel->useDefaultForNewItemsButtonAction(platform::ModifierFlags{0});
    EXPECT_EQ(defaultScale()->scaleScale(), 48);
    panel->useDefaultForNewItemsButtonAction(platform::kCommandKeyFlag);
    EXPECT_TRUE(defaults.objectForKey(kDefaultScaleKey).isNull());
    EXPECT_EQ(defaultScale()->scaleScale(), 1);
}

TEST_F(ScalePanel, OriginEditsAreUndoableUnderTheirNames) {
    open({"A"});
    // The origin fields take numbers in the panel's target units. Converting 20 points first lets
    // the stored origin be compared in points, whatever those units are.
    panel->originYAction(panel->scaleToTargetUnits(20));
    EXPECT_NEAR(layer(0).vldScale()->origin().y, 20, 1e-9);
    EXPECT_EQ(document->undoManager()->undoActionName(), "Change Y origin");
    panel->originXAction(panel->scaleToTargetUnits(5));
    EXPECT_EQ(document->undoManager()->undoActionName(), "Change X origin");
}
