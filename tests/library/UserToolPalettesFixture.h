/*
 * Runs the user tool palettes without a window system: windows, main drawing and screen are simple
 * objects whose state the tests set and read. The fixture is itself the tools hook, so the
 * palettes ask it for the drawing and the main window's frame. A test usually saves a set with
 * writeSet, brings it up with open and looks at the window, the stored names or the collected
 * errors. Hooks are installed before the user tools and withdrawn before they are destroyed.
 */
#pragma once

// The user tool palettes over a temporary set folder, with fake palette windows, a fake main drawing
// and the application states of a fake application.

#include "PaletteWindowFake.h"
#include "library/VLDConstructUserToolsView.h"
#include "library/VLDUserToolPalettes.h"
#include "platform/ScreenFakes.h"

#include "preferences/VLDUserInterfaceTheme.h"
#include "shapes/VLDBezier.h"
#include "tools/VLDToolMatrix.h"
#include "tools/VLDToolPalettes.h"

#include "TestTempPath.h"
#include "preferences/AppHooksFakes.h"
#include "tools/VLDPaletteDrawing.h"
#include "tools/VLDToolsHooks.h"

#include "platform/DraggingSession.h"
#include "platform/ErrorInfo.h"
#include "platform/Image.h"
#include "platform/Pasteboard.h"
#include "platform/Screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace user_tool_palettes_fixture {

using platform::makeRect;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Rect;
using platform::Ref;

// Frame and visibility are plain public fields, so a test can move or hide a window as a user
// would. setFrame ignores its second argument and takes effect at once, and the window never
// reports being key.
class Window : public VLDPaletteWindow {
public:
    Rect frame() const override { return rect; }
    void setFrame(const Rect& frame, bool) override { rect = frame; }
    bool isVisible() const override { return visible; }
    bool isKeyWindow() const override { return false; }
    void orderFront() override { visible = true; }
    void orderOut() override { visible = false; }
    Rect rect = makeRect(0, 0, 50, 50);
    bool visible = false;
};

// Zoom, selection and the sendable stacking are settable; the other calls do nothing or give a
// fixed answer.
class Drawing : public VLDPaletteDrawing {
public:
    double zoomPercent() const override { return zoom; }
    void autoZoomPercent(double percent) override { zoom = percent; }
    void zoomSelectedGraphics() override {}
    void zoomToFull() override {}
    void applyZoomToView() override {}
    double screenCalibrationZoomPercent() const override { return 100; }
    void setCalibratedZoom(double) override {}
    // A selection can be given as a bare number: with selected at 3 and no graphics the count is
    // 3, although selectedGraphics is empty.
    std::size_t selectedGraphicCount() const override {
        return graphics.empty() ? selected : graphics.size();
    }
    std::vector<VLDGraphic*> selectedGraphics() const override { return graphics; }
    // An empty sendable equals no stacking at all, so by default nothing can be sent.
    bool canSendSelection(Stacking where) const override { return sendable == where; }
    // Takes selected even when graphics is filled: two graphics with selected at 0 give a selected
    // count of 2 but a selectable count of 0.
    std::size_t selectableGraphicCount() const override { return selected; }
    bool tapeCursorActive() const override { return false; }
    std::int32_t cursorMode() const override { return 0; }
    void clearToolbarSelection() override {}
    double zoom = 100;
    std::size_t selected = 0;
    // When given, the selection itself (its count overrides selected).
    std::vector<VLDGraphic*> graphics;
    std::optional<Stacking> sendable;
};

// A tool whose property list has this single entry, so key decides what kind of tool it is.
inline Ref<const VLDUserTool> tool(const char* key, const char* value) {
    PlistDictionary list;
    list.set(key, PlistValue::string(value));
    return VLDUserTool::withImmutablePropertyList(list);
}

// What a tool dragged off a tool palette or a library button carries, over a point of the editor's grid.
inline platform::DraggingInfo toolDrag(std::string_view graphicClass, platform::Point at) {
    platform::DraggingInfo info;
    info.pasteboard = platform::make<platform::MemoryPasteboard>("tool drag");
    const std::optional<platform::PlistData> data =
        VLDToolMatrix::toolDataWithClass(graphicClass, nullptr, "");
    EXPECT_TRUE(data);
    info.pasteboard->setData(*data, kToolPasteboardType);
    // In window coordinates, as windowPoint returns them.
    info.locationInWindow = at;
    return info;
}

// The window point over the middle of a cell of the grid.
inline platform::Point windowPoint(const VLDConstructUserToolsView& grid, const Rect& cell) {
    // The null view asks for window coordinates; the cell itself is given in the grid's own.
    return grid.convertPointToView({platform::midX(cell), platform::midY(cell)}, nullptr);
}

inline const char* slotClass(const VLDUserTools& set, std::size_t slot) {
    // A slot past the end, an empty slot and a tool without a class all give "", so tests can
    // compare the text without checking first. Otherwise the text is not copied and is to be used
    // while the set still holds the tool.
    if (slot >= set.userTools().size() || !set.userTools()[slot] ||
        !set.userTools()[slot]->classStringUserTool())
        return "";
    return set.userTools()[slot]->classStringUserTool()->c_str();
}

// The hooks are a private base, so only code inside the fixture can pass it on as VLDToolsHooks,
// as SetUp does.
class UserToolPalettesTest : public ::testing::Test, private VLDToolsHooks {
protected:
    void SetUp() override {
        registerShapeGraphicClasses();
        std::filesystem::remove_all(root);
        // The trash lies beside the program's data folder: removed sets go there, not the user's.
        if (const char* previous = std::getenv("XDG_DATA_HOME"))
            previousDataHome = previous;
        // Set after the old value was saved, which TearDown needs to put it back.
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        PaletteWindowFake& fake = PaletteWindowFake::on(palettes);
        fake.maker = [this](VLDWindowController&) -> std::unique_ptr<VLDPaletteWindow> {
            auto window = std::make_unique<Window>();
            // The plain pointer is noted before the window is handed over. The caller owns it from
            // then on, so an entry in windows is good only as long as its controller keeps the
            // window.
            windows.push_back(window.get());
            return window;
        };
        // Any artwork name gets an empty 16 × 16 image, so no image files are needed.
        fake.artwork = [](std::string_view) {
            return platform::make<platform::Image>(platform::Size{16, 16});
        };
        palettes.installToolsHooks(this);
        installFakeVisibleFrames(std::vector{makeRect(0, 0, 1440, 900)});
        // Comes last, when the window maker, hooks and screen are in place for any palette that
        // opens.
        palettes.installUserTools(userTools.get());
    }
    void TearDown() override {
        palettes.installToolsHooks(nullptr);
        // The palettes give up their pointer before reset destroys the object it points to.
        palettes.installUserTools(nullptr);
        userTools.reset();
        platform::installVisibleFramesHooks(nullptr);
        // An unset variable is kept apart from an empty one: it is unset again, not set to "".
        if (previousDataHome)
            setenv("XDG_DATA_HOME", previousDataHome->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(root);
    }

    // Writes a set of two columns and three rows holding tools at the given slots, on screen.
    void writeSet(const std::string& name,
                  const std::vector<std::pair<std::uint64_t, Ref<const VLDUserTool>>>& tools,
                  std::int32_t size = VLDUserTools::kSizeNormal) {
        Ref<VLDUserTools> set = platform::make<VLDUserTools>();
        set->setNameUserTools(name);
        set->setNDownUserTools(3);
        set->setSizeUserTools(size);
        // Lies inside the 1440 × 900 screen from SetUp.
        set->setTopLeftCornerUserTools({600, 700});
        for (const auto& [slot, made] : tools)
            set->loadUserTool(made, slot);
        // ASSERT_TRUE leaves only this helper on failure; the calling test goes on.
        ASSERT_TRUE(userTools->saveUserToolSet(*set));
    }
    // Works by name, so the set has to be saved first, for example with writeSet.
    VLDUserToolsPanelWindowController& open(const std::string& name) {
        userTools->openUserToolsPanelWithName(name, nullptr);
        VLDUserToolsPanelWindowController* palette = userTools->paletteWithName(name);
        EXPECT_TRUE(palette && palette->isWindowVisible());
        return *palette;
    }
    // Reads the stored application state and not the windows, so it shows what was recorded as
    // open. A missing value or one that is no array gives an empty list.
    std::vector<std::string> openNames() const {
        std::vector<std::string> names;
        const PlistValue stored = app.appStateObjectForKey(VLDUserToolPalettes::kOpenUserToolPalettesKey);
        if (const platform::PlistArray* list = stored.asArray())
            for (const PlistValue& name : *list)
                names.emplace_back(name.stringValue());
        return names;
    }
    // Each call makes a new object over the same folder, so a test can replace userTools and see
    // what is read back from disk.
    std::unique_ptr<VLDUserToolPalettes> makeUserTools() {
        return std::make_unique<VLDUserToolPalettes>(
            root / "UserTools",
            [this](const platform::ErrorInfo& error) { errors.push_back(error.description()); });
    }

    // Declared ahead of userTools, whose initializer already builds its folder path from root.
    const std::filesystem::path root = uniqueTempPath("user-tools");
    std::optional<std::string> previousDataHome;
    FakeAppHooks app;
    VLDToolPalettes palettes;
    std::vector<Window*> windows;
    Drawing drawing;
    // Set to false for the case without a main drawing; mainDrawing then returns null.
    bool hasDrawing = true;
    std::optional<Rect> mainWindow;

    // The main window as the palettes see it.
    VLDPaletteDrawing* mainDrawing() override { return hasDrawing ? &drawing : nullptr; }
    std::optional<Rect> mainWindowFrame() const override { return mainWindow; }
    // Must stay above userTools: the error callback appends here, and members are constructed in
    // order of declaration and destroyed in reverse.
    std::vector<std::string> errors;
    std::unique_ptr<VLDUserToolPalettes> userTools = makeUserTools();
};

} // namespace user_tool_palettes_fixture
