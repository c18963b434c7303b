#pragma once

#include "TestTempPath.h"
#include "app/VLDAppDelegate.h"
#include "panels/VLDPanelStates.h"
#include "platform/PanelPresenterFakes.h"
#include "platform/ScreenFakes.h"

#include "platform/Alert.h"
#include "platform/Clock.h"
#include "platform/FileLocations.h"
#include "platform/RunLoop.h"
#include "platform/Screen.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A delegate on its own run loop with a test clock, over user defaults in a temporary file, a main
// screen whose visible area ends at y 900, and alerts counted instead of shown.
class ShellFixture : public ::testing::Test {
protected:
    static constexpr double kScreenTop = 900;

    void SetUp() override {
        path = uniqueTempPath("shell-states.plist");
        std::filesystem::remove(path);
        defaults = std::make_unique<platform::UserDefaults>(path);
        VLDAppDelegate::setStateDefaults(defaults.get());
        VLDAppDelegate::registerApplicationStateDefaults();
        loop.setClock(clock);
        installFakeMainScreenVisibleFrame(platform::makeRect(0, 40, 1440, kScreenTop - 40));
        answerAlertsWith([this](const platform::Alert& alert) {
            alerts.push_back(alert.messageText());
            return platform::kAlertFirstButtonReturn;
        });
        VLDAppDelegate::setLaunchLoadCheckActive(true);
    }

    void TearDown() override {
        delegate.reset();
        answerAlertsWith(nullptr);
        platform::installMainScreenVisibleFrameHooks(nullptr);
        VLDAppDelegate::setStateDefaults(nullptr);
        defaults.reset();
        std::filesystem::remove(path);
        // The defaults leave their lock file beside the list.
        std::filesystem::remove(path + ".lock");
    }

    // A new delegate over what the defaults hold now.
    VLDAppDelegate& makeDelegate() {
        delegate.reset();
        delegate = std::make_unique<VLDAppDelegate>(loop);
        return *delegate;
    }

    void storeStates(platform::PlistDictionary states) {
        defaults->setObject(platform::PlistValue::dictionary(std::move(states)), kApplicationStatesKey);
    }
    platform::PlistDictionary storedPanelStates() const {
        return defaults->dictionaryForKey(kPanelStatesKey);
    }

    double now() const { return loop.now(); }

    std::string path;
    std::unique_ptr<platform::UserDefaults> defaults;
    platform::RunLoop loop;
    platform::Ref<platform::TestClock> clock = platform::make<platform::TestClock>(1000);
    std::vector<std::string> alerts;
    std::unique_ptr<VLDAppDelegate> delegate;
};
