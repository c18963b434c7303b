/*
 * Turns Qt's pushed events into ones that a tracking loop can pull. nextEvent answers from the
 * queue, then from a due periodic tick, and otherwise runs a nested QEventLoop under an
 * application-wide filter until something matches, time runs out or the wait is cancelled.
 * Meanwhile eventFilter translates the host's input for offer, which ends the wait or queues the
 * event. beginEvent has to open a new sequence, as it clears the queue and the cancelled mark that
 * makes nextEvent answer nothing.
 */
#include "platform/qt/QtEventSource.h"

#include "platform/RunLoop.h"
#include "platform/qt/EventTranslation.h"

#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QWidget>

#include <cmath>

namespace platform::qt {

namespace {

// Events a loop does not ask for wait in its queue; past this many the oldest go.
constexpr std::size_t kMaximumQueuedEvents = 512;
// Below this a periodic interval would flood the loop.
constexpr double kMinimumPeriod = 0.001;

// Rounds up, so a short wait does not become none: 0.0004 s gives 1 ms. The upper bound keeps the
// result within int.
int milliseconds(double seconds) {
    return static_cast<int>(std::clamp(std::ceil(seconds * 1000), 0.0, 2.0e9));
}

} // namespace

QtEventSource::QtEventSource(QWidget* hostWidget) : host(hostWidget) {
    periodicTimer.setTimerType(Qt::PreciseTimer);
    connect(&periodicTimer, &QTimer::timeout, this, [this] {
        // The first tick came after the start delay; from here on the timer runs at the period.
        periodicTimer.setInterval(milliseconds(periodicInterval));
        // Stays set when no loop is waiting for ticks, so several missed ticks reach the next
        // caller as one.
        periodicPending = true;
        if (loop && (waitingMask & kPeriodicMask)) {
            periodicPending = false;
            matched = Event::otherEvent(EventType::periodic, mouse, flags, RunLoop::main().now());
            loop->quit();
        }
    });
    if (hostWidget)
        connect(hostWidget, &QObject::destroyed, this, [this] { cancelLoop(); });
}

QtEventSource::~QtEventSource() {
    if (loop)
        loop->quit();
}

void QtEventSource::beginEvent(const Event& event) {
    queue.clear();
    cancelled = false;
    periodicPending = false;
    take(event);
}

int QtEventSource::countPress(const QPointF& position) {
    const double now = RunLoop::main().now();
    // Measured from the press before, not from the first: with a 400 ms interval, presses on one
    // spot at 10.0, 10.3 and 10.6 s count 1, 2 and 3. A negative lastPressTime means there was no
    // press yet.
    const bool again = lastPressTime >= 0 &&
                       now - lastPressTime <= QApplication::doubleClickInterval() / 1000.0 &&
                       std::hypot(position.x() - lastPressX, position.y() - lastPressY) <=
                           QApplication::startDragDistance();
    clicks = again ? clicks + 1 : 1;
    lastPressTime = now;
    lastPressX = position.x();
    lastPressY = position.y();
    return clicks;
}

// Makes event the current one and keeps the pointer and modifiers it reports. Key and periodic
// events leave the pointer as it was, and a periodic event leaves the modifiers too.
void QtEventSource::take(const Event& event) {
    switch (event.type()) {
    case EventType::keyDown:
    case EventType::keyUp:
    case EventType::periodic:
        break;
    default:
        mouse = event.locationInWindow();
        break;
    }
    if (event.type() != EventType::periodic)
        flags = event.modifierFlags();
    current = event;
}

std::optional<Event> QtEventSource::nextEvent(EventMask mask, double timeout, bool dequeue) {
    if (cancelled || !host)
        return std::nullopt;
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (it->matches(mask)) {
            // Copied first, since erasing makes the iterator invalid.
            Event event = *it;
            if (dequeue) {
                queue.erase(it);
                take(event);
            }
            return event;
        }
    }
    if (periodicPending && (mask & kPeriodicMask)) {
        Event event = Event::otherEvent(EventType::periodic, mouse, flags, RunLoop::main().now());
        if (dequeue) {
            periodicPending = false;
            take(event);
        }
        return event;
    }
    if (loop)
        return std::nullopt; // a loop inside a loop's wait would take its events

    RunLoop::ModeScope tracking(RunLoop::main(), RunLoopMode::trackingMode);
    QEventLoop nested;
    QTimer timer;
    // An infinite time-out starts no timer; zero, a negative value or NaN gives a timer of 0 ms.
    if (!(timeout > 0) || !std::isinf(timeout)) {
        // A zero time-out still takes what is already waiting.
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, &nested, &QEventLoop::quit);
        timer.start(timeout > 0 ? milliseconds(timeout) : 0);
    }
    // The filter and the periodic timer read these fields during the wait, so they are set before
    // exec and cleared after it.
    loop = &nested;
    waitingMask = mask;
    waitingDequeues = dequeue;
    matched.reset();
    qApp->installEventFilter(this);
    nested.exec();
    qApp->removeEventFilter(this);
    loop = nullptr;
    waitingMask = 0;
    deliverHeldEvents();

    if (!matched)
        return std::nullopt;
    Event event = *matched;
    matched.reset();
    // An event that was merely looked at goes back to the front, where the next call finds it
    // before later ones.
    if (dequeue)
        take(event);
    else
        queue.push_front(event);
    return event;
}

void QtEventSource::discardEvents(EventMask mask) {
    std::erase_if(queue, [mask](const Event& e) { return e.matches(mask); });
    if (mask & kPeriodicMask)
        periodicPending = false;
}

void QtEventSource::startPeriodicEvents(double delay, double period) {
    // With a delay of 0.5 and a period of 0.05, ticks come at about 0.5, 0.55 and 0.6 s.
    periodicInterval = std::max(kMinimumPeriod, period);
    periodicPending = false;
    periodicTimer.start(milliseconds(std::max(0.0, delay)));
}

void QtEventSource::stopPeriodicEvents() {
    periodicTimer.stop();
    periodicPending = false;
}

void QtEventSource::offer(const Event& event) {
    // Qt may still deliver input after quit was asked for; with matched already set, it is queued
    // instead of replacing the match.
    if (loop && !matched && event.matches(waitingMask)) {
        matched = event;
        loop->quit();
        return;
    }
    queue.push_back(event);
    if (queue.size() > kMaximumQueuedEvents)
        queue.pop_front();
}

void QtEventSource::cancelLoop() {
    // Stays set until beginEvent, so a tracking loop that asks again gets nothing at once instead
    // of waiting anew.
    cancelled = true;
    if (loop)
        loop->quit();
}

bool QtEventSource::eventFilter(QObject* watched, QEvent* event) {
    if (!host || !loop)
        return false;
    const QEvent::Type type = event->type();
    QWidget* window = host->window();
    if ((type == QEvent::WindowDeactivate || type == QEvent::Close) && watched == window) {
        cancelLoop();
        return false;
    }
    if (type == QEvent::Hide && (watched == host || watched == window)) {
        cancelLoop();
        return false;
    }
    if (!isUserInput(*event) || !watched->isWidgetType())
        return false; // window-level input is routed on to the widgets, where it is taken

    auto* widget = static_cast<QWidget*>(watched);
    const bool isKey = type == QEvent::KeyPress || type == QEvent::KeyRelease;
    // Keys go to whichever widget has the focus, so those for the window or a widget inside it
    // count as the host's.
    const bool forHost =
        widget == host.data() || (isKey && (widget == window || window->isAncestorOf(widget)));
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    // Once a press is held, later input for other widgets is held as well, so its release cannot
    // overtake it.
    if (!forHost && (press || !held.empty())) {
        // A press on a palette or the toolbar ends the loop, then acts; what follows it waits behind it.
        holdForAfterLoop(widget, *event);
        cancelLoop();
        return true;
    }
    if (forHost) {
        const int clickCount = press ? countPress(static_cast<const QMouseEvent*>(event)->position()) : clicks;
        if (auto translated = eventFromQtEvent(*event, *host, clickCount, mouse)) {
            if (translated->type() != EventType::keyDown && translated->type() != EventType::keyUp &&
                translated->type() != EventType::flagsChanged)
                mouse = translated->locationInWindow();
            offer(*translated);
        }
    }
    // Input anywhere else waits for the loop to end, as it would in a modal tracking loop.
    return true;
}

void QtEventSource::holdForAfterLoop(QWidget* widget, const QEvent& event) {
    // Qt's event lasts only for its dispatch, so a copy is kept.
    held.push_back({widget, std::unique_ptr<QEvent>(event.clone())});
}

// postEvent takes over the event, hence the release. If a widget has died meanwhile, its event is
// deleted by the clear.
void QtEventSource::deliverHeldEvents() {
    // Posted, so each acts once the creation or drag that ran the loop has finished.
    for (HeldEvent& each : held)
        if (each.widget)
            QCoreApplication::postEvent(each.widget, each.event.release());
    held.clear();
}

} // namespace platform::qt
