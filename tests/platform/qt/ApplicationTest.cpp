#include "QtTestApplication.h"

#include "platform/OperationQueue.h"
#include "platform/RunLoop.h"
#include "platform/Timer.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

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
        if (ticks >= 3 && collected == 1)
            loop.quit();
    };
    Ref<Timer> timer = Timer::scheduledTimer(0.01, true, [&](Timer&) {
        ++ticks;
        maybeDone();
    });
    auto queue = make<OperationQueue>();
    queue->addOperation<int>([] { return 42; },
                             [&](int value) {
                                 EXPECT_EQ(std::this_thread::get_id(), mainThread);
                                 collected += value == 42;
                                 maybeDone();
                             });
    giveUp.start(10000); // only a guard against hanging
    loop.exec();
    timer->invalidate();
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(collected, 1);
}
