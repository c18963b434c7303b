#include "foundation/VLDMainWindowFullScreen.h"

#include "app/VLDAppDelegate.h"
#include "document/VLDDocumentController.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A drawing window's controller; no window when the mask is empty.
class FakeController : public VLDDocumentController {
public:
    explicit FakeController(std::optional<std::uint64_t> mask) : mask(mask) {}

protected:
    bool hasWindow() const override { return mask.has_value(); }
    std::uint64_t windowStyleMask() const override { return mask.value_or(0); }

private:
    std::optional<std::uint64_t> mask;
};

} // namespace

TEST(VLDMainWindowFullScreen, AnswersForTheMainDrawingWindowOnly) {
    struct Case {
        const char* name;
        bool hasMainWindow;
        std::optional<std::uint64_t> mask;
        bool expected;
    };
    const std::uint64_t fullScreen = VLDDocumentController::kFullScreenWindowMask;
    const Case cases[] = {
        {"no main window or not a drawing window", false, std::nullopt, false},
        {"a controller without a window", true, std::nullopt, false},
        {"a window in full screen", true, fullScreen | 0xF, true},
        {"a window with other style bits", true, 0xF | (fullScreen << 1) | (fullScreen >> 1), false},
    };
    for (const Case& c : cases) {
        FakeController controller(c.mask);
        VLDAppDelegate::setMainWindowDocumentControllerSource(
            [&]() -> VLDDocumentController* { return c.hasMainWindow ? &controller : nullptr; });
        EXPECT_EQ(mainWindowIsFullScreen(), c.expected) << c.name;
    }
    VLDAppDelegate::setMainWindowDocumentControllerSource({});
    EXPECT_FALSE(mainWindowIsFullScreen()) << "before the window layer installs its source";
}
