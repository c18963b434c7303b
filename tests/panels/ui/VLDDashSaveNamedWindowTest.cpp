/*
 * Checks how the sheet for naming a saved dash accepts or refuses a name and what its buttons,
 * Return and dismissal then do. The sheet asks its host for the names in use, the window enables
 * Save or makes Cancel the default as the text changes, and an accepted name goes back to the
 * host. WindowTestHost stands on the receiving side and records those names. Each run must be
 * started before text is typed, and the same sheet can be run again after it closes.
 */
#include "panels/ui/VLDDashSaveNamedWindow.h"

#include "foundation/ui/QtApplicationEnvironment.h"
#include "panels/VLDDashSaveNamed.h"
#include "panels/ui/VLDPanelWindow.h"
#include "tools/VLDToolPalettes.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reports one name, "Long", as taken and keeps every name it is given in order. It supplies no
// window for the sheet to belong to.
class WindowTestHost : public VLDNamedDashSheet {
public:
    std::vector<std::string> currentDashNames() const override { return {"Long"}; }
    void addCurrentDashWithName(const std::string& name) override { added.push_back(name); }
    VLDPaletteWindow* namedDashSheetWindow() const override { return nullptr; }
    std::vector<std::string> added;
};

// The sheet's window is made as in the program, through the palettes' window factory.
class DashSaveNamedWindowTest : public ::testing::Test {
protected:
    // The factory must be in place before window() first asks the sheet for its window, and the
    // host before the sheet is run.
    void SetUp() override {
        installPanelWindows();
        sheet->setHostDashesPanel(&host);
    }
    // The cast to a reference throws if the sheet has another kind of window, so the test fails
    // there instead of going on with a null pointer.
    VLDDashSaveNamedWindow& window() { return dynamic_cast<VLDDashSaveNamedWindow&>(*sheet->window()); }
    void type(const char* text) {
        window().nameSaveNamedDashTextField()->setText(QString::fromUtf8(text));
        // setText() emits textChanged() but not textEdited(), which stands for typing by the user,
        // so it is emitted here.
        Q_EMIT window().nameSaveNamedDashTextField()->textEdited(QString::fromUtf8(text));
    }

    VLDToolPalettes palettes;
    WindowTestHost host;
    // Declared after the host it points to, so the sheet is destroyed first.
    platform::Ref<VLDDashSaveNamed> sheet = platform::make<VLDDashSaveNamed>();
};

TEST_F(DashSaveNamedWindowTest, TheButtonsFollowTheTypedNameAndSaveStoresIt) {
    ASSERT_TRUE(sheet->runSaveNamedDashWithTitle("Shadow Name:"));
    ASSERT_TRUE(window().isVisible());
    EXPECT_EQ(window().saveTitleTextField()->text(), QStringLiteral("Shadow Name:"));
    QPushButton* save = window().saveSaveNamedDashButton();
    QPushButton* cancel = window().cancelSaveNamedDashButton();

    struct Case {
        const char* text;
        bool accepted;
    };
    // An empty or taken name is refused, and the comparison respects case: "long" passes beside
    // "Long". The second empty text shows that the buttons also go back after an accepted name.
    // "Glow" comes last because the click below saves whatever the field then holds.
    const Case cases[] = {{"", false}, {"Long", false}, {"long", true}, {"", false}, {"Glow", true}};
    for (const Case& c : cases) {
        type(c.text);
        EXPECT_EQ(save->isEnabled(), c.accepted) << c.text;
        EXPECT_EQ(save->isDefault(), c.accepted) << c.text;
        EXPECT_EQ(cancel->isDefault(), !c.accepted) << c.text;
    }
    save->click();
    EXPECT_EQ(host.added, std::vector<std::string>{"Glow"});
    EXPECT_FALSE(window().isVisible());
}

TEST_F(DashSaveNamedWindowTest, ReturnSavesAnAcceptedNameAndOtherwiseCancelsAsEscapeDoes) {
    ASSERT_TRUE(sheet->runSaveNamedDash());
    type("Long");
    // Emits the signal of the Return key. With a taken name Cancel is the default button, so the
    // sheet closes and the host receives nothing.
    Q_EMIT window().nameSaveNamedDashTextField()->returnPressed();
    EXPECT_TRUE(host.added.empty()) << "Return cannot store a taken name";
    EXPECT_FALSE(window().isVisible()) << "Return pressed the default button, Cancel";
    EXPECT_FALSE(sheet->isRunning());
    ASSERT_TRUE(sheet->runSaveNamedDash());
    // QDialog answers Escape by calling reject(), so this takes the same way out without a key
    // event.
    window().reject();
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(sheet->isRunning());

    ASSERT_TRUE(sheet->runSaveNamedDash());
    EXPECT_EQ(window().nameSaveNamedDashTextField()->text(), QStringLiteral("Long")) << "the text is kept";
    type("Dotted");
    Q_EMIT window().nameSaveNamedDashTextField()->returnPressed();
    EXPECT_EQ(host.added, std::vector<std::string>{"Dotted"});
    EXPECT_FALSE(window().isVisible());
}

TEST_F(DashSaveNamedWindowTest, AnInputMethodTypesIntoTheNameField) {
    ASSERT_TRUE(sheet->runSaveNamedDash());
    QLineEdit* field = window().nameSaveNamedDashTextField();
    // Clears the field, so the text checked later comes from the input events alone.
    type("");
    ASSERT_TRUE(field->inputMethodQuery(Qt::ImEnabled).toBool());
    // A dead key's accent while it composes, then the letter it composed.
    QInputMethodEvent accent(QStringLiteral("^"), {});
    // The accent is preedit text, which QLineEdit displays but leaves out of text(). sendEvent()
    // delivers at once, so the commit below meets a composition in progress.
    QCoreApplication::sendEvent(field, &accent);
    QInputMethodEvent letter;
    letter.setCommitString(QString::fromUtf8("Pointillé"));
    QCoreApplication::sendEvent(field, &letter);
    EXPECT_EQ(field->text(), QString::fromUtf8("Pointillé"));
    // Unlike in type(), no signal is emitted by hand here; the field's own reaction to the commit
    // must update the buttons.
    EXPECT_TRUE(window().saveSaveNamedDashButton()->isEnabled()) << "the buttons follow composed text too";
    window().saveSaveNamedDashButton()->click();
    EXPECT_EQ(host.added, std::vector<std::string>{"Pointillé"});
}

} // namespace
