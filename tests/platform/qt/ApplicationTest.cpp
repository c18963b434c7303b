/*
 * Runs a real Qt event loop and sends real Qt events to show that timers, completions from an
 * operation queue and undo grouping are driven by the application object. Both tests call
 * testApplication() before they create any Qt object. The first test lets its callbacks end the
 * loop; the second needs no loop, because sendEvent delivers each event before it returns.
 */
#include "QtTestApplication.h"

#include "platform/OperationQueue.h"
#include "platform/RunLoop.h"
#include "platform/Timer.h"
#include "platform/UndoManager.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using namespace platform;

TEST(Application, TheQtLoopDrivesTimersAndCollectsWorkFromOtherThreads) {
    testApplication();
    QEventLoop loop;
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, &loop, &QEventLoop::quit);

    int ticks = 0;
    int collected = 0;
    const auto mainThread = std::this_thread::get_id();
    auto maybeDone = [&] {
        // Both callbacks call this, so whichever condition is met last ends the loop. The tick
        // count is tested with >= because the timer goes on firing while the result is still
        // awaited.
        if (ticks >= 3 && collected == 1)
            loop.quit();
    };
    Ref<Timer> timer = Timer::scheduledTimer(0.01, true, [&](Timer&) {
        ++ticks;
        maybeDone();
    });
    auto queue = make<OperationQueue>();
    // The first function produces the value; the second receives it and must run on the thread
    // that runs the loop, which is why it can touch collected without a lock.
    queue->addOperation<int>([] { return 42; },
                             [&](int value) {
                                 EXPECT_EQ(std::this_thread::get_id(), mainThread);
                                 collected += value == 42;
                                 maybeDone();
                             });
    giveUp.start(10000); // only a guard against hanging
    loop.exec();
    // The timer repeats and its callback refers to locals of this test, so it is stopped before
    // they go out of scope.
    timer->invalidate();
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(collected, 1);
}

TEST(Application, EveryHandledInputEventClosesItsUndoGroup) {
    testApplication();
    QWidget widget;
    auto undo = make<UndoManager>();
    const QPointF at(10, 10);
    const auto tablet = [&](QEvent::Type type) {
        return std::make_unique<QTabletEvent>(type, QPointingDevice::primaryPointingDevice(), at, at, 0.5,
                                              0.f, 0.f, 0.f, 0.0, 0.f, Qt::NoModifier, Qt::LeftButton,
                                              Qt::LeftButton);
    };
    struct Case {
        const char* name;
        std::unique_ptr<QEvent> event;
        bool closes;
    };
    Case cases[] = {
        {"tablet drag", tablet(QEvent::TabletMove), true},
        {"tablet press", tablet(QEvent::TabletPress), true},
        {"mouse drag",
         std::make_unique<QMouseEvent>(QEvent::MouseMove, at, at, Qt::LeftButton, Qt::LeftButton,
                                       Qt::NoModifier),
         true},
        {"key press", std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"), true},
        {"not input", std::make_unique<QEvent>(QEvent::User), false},
    };
    int target = 0;
    for (Case& c : cases) {
        undo->removeAllActions();
        // Registering an action opens a group, giving level 1. Only the address of target is
        // passed, to identify the action's owner. Clearing first gives each case the same start,
        // whatever the one before left open.
        undo->registerUndo(&target, [] {});
        ASSERT_EQ(undo->groupingLevel(), 1) << c.name;
        QApplication::sendEvent(&widget, c.event.get());
        // An input event brings the level from 1 to 0 by the time sendEvent returns; the plain
        // User event must leave it at 1.
        EXPECT_EQ(undo->groupingLevel(), c.closes ? 0 : 1) << c.name;
    }
    undo->removeAllActions();
}
