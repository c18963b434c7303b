#pragma once

#include "document/DocumentFakes.h"
#include "document/VLDDocument.h"
#include "document/VLDPagesSpec.h"
#include "platform/ScreenFakes.h"
#include "window/VLDDocumentWindowController.h"

#include "platform/Clock.h"
#include "platform/Geometry.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"

#include <gtest/gtest.h>

// A window controller whose drawing has a fixed canvas size, so that zoom geometry is known exactly.
class SizedWindowController : public VLDDocumentWindowController {
public:
    explicit SizedWindowController(VLDDocument& document) : VLDDocumentWindowController(document) {}
    platform::Size canvas{612, 792};

protected:
    platform::Size canvasSize() const override { return canvas; }
};

// Document services that give every new drawing a real window controller.
class WindowAppHooks : public FakeDocumentAppHooks {
public:
    platform::Ref<DocumentWindow> makeWindowController(VLDDocument& document) override {
        lastController = platform::make<SizedWindowController>(document);
        return lastController;
    }
    platform::Ref<SizedWindowController> lastController;
};

// One screen of 1440 by 900, the main run loop on a test clock, and a new drawing with a page layout
// whose rulers are off.
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        clock = platform::make<platform::TestClock>(1000);
        platform::RunLoop::main().setClock(clock);
        installFakeScreenFrames(std::vector<platform::Rect>{platform::makeRect(0, 0, 1440, 900)});
        installFakeMainScreenVisibleFrame(std::optional<platform::Rect>(platform::makeRect(0, 0, 1440, 875)));
        document = platform::make<VLDDocument>();
        platform::Ref<VLDPagesSpec> pages = platform::make<VLDPagesSpec>();
        pages->setDisplayRulers(false);
        pages->setLayersDrawerWidth(200);
        pages->setDetailsDrawerWidth(250);
        document->setPagesSpec(pages);
        document->makeWindowControllers();
        controller = services.lastController.get();
    }

    void TearDown() override {
        document = nullptr;
        services.lastController = nullptr;
        services.hungControllers.clear();
        platform::installScreenFramesHooks(nullptr);
        platform::installMainScreenVisibleFrameHooks(nullptr);
        platform::RunLoop::main().setClock(platform::make<platform::SystemClock>());
    }

    void advance(double seconds) { clock->setNow(clock->now() + seconds); }
    VLDPagesSpec& pages() { return *document->pagesSpec(); }

    WindowAppHooks services;
    platform::Ref<platform::TestClock> clock;
    platform::Ref<VLDDocument> document;
    SizedWindowController* controller = nullptr;
};

// A rectangle the details tabs show or set, to a millionth of a point.
inline void expectRect(const platform::Rect& rect, double x, double y, double w, double h) {
    EXPECT_NEAR(rect.origin.x, x, 1e-6);
    EXPECT_NEAR(rect.origin.y, y, 1e-6);
    EXPECT_NEAR(rect.size.width, w, 1e-6);
    EXPECT_NEAR(rect.size.height, h, 1e-6);
}
