#pragma once

#include "platform/EventSource.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <memory>
#include <vector>

class QEvent;
class QEventLoop;
class QPointF;
class QWidget;

namespace platform::qt {

// The event source of a view host's tracking loops: waiting runs a nested Qt loop that takes the host's
// input events, hands out those matching the mask and queues the rest; input meant for other widgets is
// held off while the loop runs. The loop ends when the window loses focus, closes or goes away, and when
// another widget (a palette, the toolbar) is pressed: that press reaches its widget once the loop is over.
class QtEventSource : public QObject, public EventSource {
public:
    explicit QtEventSource(QWidget* host);
    ~QtEventSource() override;

    // A new event reached the host outside any loop: what an earlier loop left queued is dropped.
    void beginEvent(const Event& event);
    // Counts a press at position (in the host's coordinates), in a loop or not: a press soon after the
    // last one and near it is one more click of the same series. Answers the click count.
    int countPress(const QPointF& position);
    int clickCount() const { return clicks; }

    std::optional<Event> nextEvent(EventMask mask, double timeout = kWaitForever,
                                   bool dequeue = true) override;
    void discardEvents(EventMask mask) override;
    void startPeriodicEvents(double delay, double period) override;
    void stopPeriodicEvents() override;
    Point mouseLocation() const override { return mouse; }
    ModifierFlags modifierFlags() const override { return flags; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void offer(const Event& event);
    void cancelLoop();
    void take(const Event& event);
    void holdForAfterLoop(QWidget* widget, const QEvent& event);
    void deliverHeldEvents();

    QPointer<QWidget> host;
    std::deque<Event> queue;
    QEventLoop* loop = nullptr;
    EventMask waitingMask = 0;
    bool waitingDequeues = true;
    std::optional<Event> matched;
    QTimer periodicTimer;
    double periodicInterval = 0;
    bool periodicPending = false;
    Point mouse;
    ModifierFlags flags = 0;
    double lastPressTime = -1;
    double lastPressX = 0;
    double lastPressY = 0;
    int clicks = 0;
    // Input for other widgets that ended the loop, delivered in order once it has returned.
    struct HeldEvent {
        QPointer<QWidget> widget;
        std::unique_ptr<QEvent> event;
    };
    std::vector<HeldEvent> held;
};

} // namespace platform::qt
