#pragma once

#include "shapes/PathElementText.h"
#include "shapes/VLDBezier.h"

#include "model/GraphicFakes.h"

#include "platform/Clock.h"
#include "platform/Event.h"
#include "platform/RunLoop.h"
#include "platform/ScriptedEventSource.h"
#include "platform/View.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

// Creation with the mouse driven by a script of events: the fixture posts the steps to a scripted event
// source and runs the graphic's creation loop on a fake document's view.

// A drawing view that is also a platform view, 200 by 200, so that clicks and moves can leave it.
class ShownFakeView : public platform::View, public FakeView {
public:
    ShownFakeView() : platform::View(platform::makeRect(0, 0, 200, 200)) {}
};

// One scripted step of a creation: a mouse event at a point, a key, or a change of modifier keys.
struct Step {
    platform::EventType type;
    platform::Point at;
    int clicks = 1;
    std::string key = {};
    platform::ModifierFlags flags = 0;
    double pressure = 1;
};

inline Step down(platform::Point at, int clicks = 1) {
    return {platform::EventType::leftMouseDown, at, clicks};
}
inline Step up(platform::Point at) {
    return {platform::EventType::leftMouseUp, at};
}
inline Step drag(platform::Point at, platform::ModifierFlags flags = 0) {
    return {platform::EventType::leftMouseDragged, at, 1, {}, flags};
}
inline Step key(std::string typed, platform::ModifierFlags held = 0) {
    return {platform::EventType::keyDown, {}, 1, std::move(typed), held};
}
inline Step flags(platform::ModifierFlags held) {
    return {platform::EventType::flagsChanged, {}, 1, {}, held};
}

// The press that starts a creation and its release, and a click at another point.
inline std::vector<Step> click(platform::Point at) {
    return {down(at), up(at)};
}

class PathCreationScript : public ::testing::Test {
protected:
    PathCreationScript() {
        loop.setClock(clock);
        doc.controller.view.events = &source;
        shown->events = &source;
        shown->doc = &doc;
    }

    // Runs a creation that starts with a press at press, then the steps; answers whether the graphic is
    // kept.
    bool create(platform::Point press, const std::vector<Step>& steps, GraphicView* view = nullptr) {
        double at = 0;
        platform::Point mouse = press;
        for (const Step& step : steps) {
            at += 0.1;
            if (step.type == platform::EventType::keyDown) {
                source.post(platform::Event::keyEvent(platform::EventType::keyDown, mouse, step.flags, at,
                                                      step.key, step.key, false, 0));
            } else if (step.type == platform::EventType::flagsChanged) {
                source.post(
                    platform::Event::otherEvent(platform::EventType::flagsChanged, mouse, step.flags, at));
            } else {
                mouse = step.at;
                source.post(platform::Event::mouseEvent(step.type, step.at, step.flags, at, step.clicks,
                                                        step.pressure));
            }
        }
        return graphic->createWithEvent(
            platform::Event::mouseEvent(platform::EventType::leftMouseDown, press, 0, 0),
            view ? *view : doc.controller.view);
    }

    std::string elements() const { return elementText(*graphic->bezPath()); }

    platform::RunLoop loop;
    platform::Ref<platform::TestClock> clock = platform::make<platform::TestClock>(0);
    platform::ScriptedEventSource source{&loop};
    FakeDocument doc;
    platform::Ref<ShownFakeView> shown = platform::make<ShownFakeView>();
    platform::Ref<VLDBezier> graphic = platform::make<VLDBezier>();
};

inline std::vector<Step> joined(std::initializer_list<std::vector<Step>> parts) {
    std::vector<Step> steps;
    for (const std::vector<Step>& part : parts)
        steps.insert(steps.end(), part.begin(), part.end());
    return steps;
}
