/*
 * Sets up the pattern panel for list tests, with tiles, patterns and list files built in code.
 * SetUp clears the state the pattern classes keep between tests, installs the window and
 * file-sheet fakes, then selects one patterned square and refreshes the panel. A test queues file
 * answers, drives the panel, and reads the result from the square's pattern, the undo count, the
 * recorded sheet data or the list files. TearDown clears the same shared state again and deletes
 * the scratch folder.
 */
#pragma once

#include "PaletteWindowFake.h"
#include "PanelFakes.h"
#include "PanelFrameworkFixtures.h"
#include "attributes/BitmapFixtures.h"
#include "attributes/ColorFolderScope.h"
#include "attributes/VLDPattern.h"
#include "panels/PanelGraphicFakes.h"
#include "panels/VLDOpenPatternList.h"
#include "panels/VLDPatternListFiles.h"
#include "panels/VLDPatternPanel.h"
#include "panels/VLDSavePatternList.h"
#include "preferences/AppHooksFakes.h"
#include "tools/VLDToolPalettes.h"

#include "platform/Color.h"
#include "platform/ColorList.h"
#include "platform/PanelPresenterFakes.h"
#include "platform/SavePanel.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// A side × side opaque tile of one colour.
inline platform::Ref<platform::Image> solidTile(int side, std::uint8_t red, std::uint8_t green = 0,
                                                std::uint8_t blue = 0) {
    // Three bytes a pixel, row after row: a side of 2 gives 4 pixels and 12 bytes.
    PixelBytes bytes;
    for (int i = 0; i < side * side; ++i)
        bytes.insert(bytes.end(), {red, green, blue});
    return rgbImage(side, side, bytes);
}

// A tile of the same size with alpha, half transparent.
inline platform::Ref<platform::Image> clearTile(int side) {
    // Four bytes a pixel with alpha 128 of 255; a side of 2 gives 16 bytes.
    PixelBytes bytes;
    for (int i = 0; i < side * side; ++i)
        bytes.insert(bytes.end(), {10, 20, 30, 128});
    return imageOf(side, side, 4, true, platform::kCalibratedRGBColorSpace, bytes);
}

// Image, fill and overlay come from the arguments; every other setting is what the shared default
// pattern has.
inline platform::Ref<const VLDPattern> patternWith(platform::Ref<platform::Image> tile, bool fill,
                                                   bool overlay) {
    const platform::Ref<VLDMutablePattern> twin =
        VLDMutablePattern::withPattern(*VLDPattern::sharedDefaultDefault());
    twin->setImagePattern(std::move(tile));
    twin->setPatternFill(fill);
    twin->setPatternOverlay(overlay);
    return VLDPattern::withPattern(*twin);
}

// The pattern panel with one selected square, its list sheets on fake windows, a colour-list folder of
// the test's own (no factory lists unless a test asks), file sheets answered by the test, application
// hooks that keep the colour-list folder, and recorded alerts and beeps.
class PatternListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These three settings are static, so a value left by another test would otherwise show up
        // in this one.
        VLDPatternListFiles::forgetRememberedNames();
        VLDPatternPanel::setAccessPatternTarget(kPatternTargetLists);
        VLDPatternPanel::rememberedImageFolder().reset();
        PaletteWindowFake::on(palettes).maker =
            [](VLDWindowController&) -> std::unique_ptr<VLDPaletteWindow> {
            return std::make_unique<FrameworkWindow>(platform::makeRect(0, 0, 300, 120));
        };
        // Each sheet takes the front answer, so answers must be queued in the order the sheets
        // open. With the queue empty the sheet gets no value. Folder and proposed name are
        // recorded either way, at the same index in both lists.
        answerSavePanelsWith([this](platform::SavePanel& panel) {
            directories.push_back(panel.directory());
            proposedNames.push_back(panel.nameFieldStringValue());
            std::optional<std::vector<std::filesystem::path>> answer;
            if (!answers.empty()) {
                answer = std::vector<std::filesystem::path>{answers.front()};
                answers.erase(answers.begin());
            }
            return answer;
        });
        // The panel reads its selection on syncPanel, so the square gets its pattern and is
        // selected before that call.
        square = squareIn(doc);
        square->setGraphicPattern(patternWith(solidTile(4, 200), true, false));
        panel->selection = {square};
        panel->syncPanel();
    }
    void TearDown() override {
        // The handler captures this fixture, so it must be gone before the fixture is.
        answerSavePanelsWith({});
        VLDPatternListFiles::forgetRememberedNames();
        VLDPatternPanel::setAccessPatternTarget(kPatternTargetLists);
        VLDPatternPanel::rememberedImageFolder().reset();
        std::filesystem::remove_all(scratch);
    }

    // A user list file of patterns (and plain colours under keys starting "plain").
    void writeList(const std::string& name, const std::vector<std::string>& keys) {
        // The shade moves on by 40 for every key, plain ones too, so a tile's red tells its key's
        // position: keys "a", "plain", "c" give red 10, plain grey, red 90. The cast wraps past
        // 255, so the eighth key gets 34.
        platform::ColorList list(name);
        std::uint8_t shade = 10;
        for (const std::string& key : keys) {
            if (key.rfind("plain", 0) == 0)
                list.setColorForKey(platform::Color::calibratedRGB(0.5, 0.5, 0.5), key);
            else
                list.setColorForKey(platform::Color::patternWithImage(solidTile(2, shade)), key);
            shade = static_cast<std::uint8_t>(shade + 40);
        }
        ASSERT_TRUE(saveColorListToUserFolder(list));
    }
    // A missing list and an empty one both give an empty result.
    std::vector<std::string> keysOf(const std::string& name) const {
        const platform::Ref<platform::ColorList> list = userColorListNamed(name);
        return list ? list->allKeys() : std::vector<std::string>{};
    }
    platform::Ref<const VLDPattern> shown() const { return square->graphicPattern(); }
    std::size_t steps() const { return doc.undo->undoCount(); }
    // Creates the folder but not the file, so the path can stand for one still to be written.
    std::filesystem::path scratchFile(const std::string& name) {
        std::filesystem::create_directories(scratch);
        return scratch / name;
    }

    // Declared ahead of the panel, so the test's own colour folder is in place before the panel is
    // made and outlives it.
    ColorFolderScope colors;
    FakeAppHooks hooks;
    VLDToolPalettes palettes;
    FakeDocument doc;
    platform::Ref<FakeSelectionPanel<VLDPatternPanel>> panel =
        platform::make<FakeSelectionPanel<VLDPatternPanel>>();
    platform::Ref<VLDBezier> square;
    std::vector<std::filesystem::path> answers;
    std::vector<std::filesystem::path> directories;
    std::vector<std::string> proposedNames;
    std::filesystem::path scratch = uniqueTempPath("pattern-files");
};
