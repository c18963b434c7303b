#pragma once

#include <QApplication>
#include <QTimer>

#include <atomic>

namespace platform::qt {

// The Qt application object. It drives the main run loop (timers, deferred calls, work handed back from
// other threads) from the Qt loop, closes the undo group of each handled input event, and installs the
// Qt forms of the general pasteboard, the beep, alerts and file panels.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    ~Application() override;

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void scheduleRunLoop();

    QTimer driver;
    std::atomic<bool> wakePending{false};
    int dispatchDepth = 0;
};

} // namespace platform::qt
