#include "platform/qt/Application.h"

#include "platform/AlertPresenterHooks.h"
#include "platform/BeepHooks.h"
#include "platform/ColorPanelHooks.h"
#include "platform/DragStartHooks.h"
#include "platform/FontManager.h"
#include "platform/FontPanelHooks.h"
#include "platform/MainScreenResolutionHooks.h"
#include "platform/MainScreenVisibleFrameHooks.h"
#include "platform/NotificationCenter.h"
#include "platform/Pasteboard.h"
#include "platform/PrintPanelHooks.h"
#include "platform/RunLoop.h"
#include "platform/SavePanelPresenterHooks.h"
#include "platform/ScreenFramesHooks.h"
#include "platform/Sound.h"
#include "platform/URLOpenHooks.h"
#include "platform/UserDefaults.h"
#include "platform/VisibleFramesHooks.h"
#include "platform/Workspace.h"
#include "platform/qt/ClipboardPasteboard.h"
#include "platform/qt/Dialogs.h"
#include "platform/qt/Dragging.h"
#include "platform/qt/EventTranslation.h"
#include "platform/qt/PrintDialog.h"
#include "platform/qt/QtColorPanel.h"
#include "platform/qt/QtFontPanel.h"
#include "platform/qt/WindowPlacement.h"

#include <QDesktopServices>
#include <QMetaObject>
#include <QScreen>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::qt {

namespace {

// The primary screen's available area in our screen coordinates: y upward from the screen's bottom.
std::optional<Rect> primaryScreenVisibleFrame() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    const QRect whole = screen->geometry();
    const QRect available = screen->availableGeometry();
    const double bottomOfWhole = whole.y() + whole.height();
    const double bottomOfAvailable = available.y() + available.height();
    return makeRect(available.x() - whole.x(), bottomOfWhole - bottomOfAvailable, available.width(),
                    available.height());
}

// Every screen's area (its whole geometry or its available part) in our screen coordinates, measured from
// the primary screen's bottom, the primary screen first.
std::vector<Rect> screenAreasUpward(QRect (QScreen::*area)() const) {
    std::vector<Rect> frames;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return frames;
    const double primaryBottom = primary->geometry().y() + primary->geometry().height();
    std::vector<const QScreen*> screens{primary};
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != primary)
            screens.push_back(screen);
    for (const QScreen* screen : screens) {
        const QRect g = (screen->*area)();
        frames.push_back(makeRect(g.x(), primaryBottom - (g.y() + g.height()), g.width(), g.height()));
    }
    return frames;
}

std::vector<Rect> screenFramesUpward() {
    return screenAreasUpward(&QScreen::geometry);
}
std::vector<Rect> screenVisibleFramesUpward() {
    return screenAreasUpward(&QScreen::availableGeometry);
}

// A point is one logical pixel, so the primary screen shows 72 points per inch times its pixel ratio.
double primaryScreenResolution() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? 72 * screen->devicePixelRatio() : 72;
}

// Files and web pages open in the user's default programs.
bool openWithDefaultProgram(const std::string& url) {
    std::string fragment;
    QUrl address;
    if (const std::optional<std::filesystem::path> file = Workspace::localFileOfURL(url, &fragment)) {
        address = QUrl::fromLocalFile(QString::fromStdString(file->string()));
        if (!fragment.empty())
            address.setFragment(QString::fromStdString(fragment));
    } else {
        address = QUrl(QString::fromStdString(url));
    }
    return address.isValid() && QDesktopServices::openUrl(address);
}

// The screens as Qt reports them, turned to y upward.
class QtScreens final : public MainScreenVisibleFrameHooks,
                        public ScreenFramesHooks,
                        public VisibleFramesHooks,
                        public MainScreenResolutionHooks {
public:
    std::optional<Rect> mainScreenVisibleFrame() const override { return primaryScreenVisibleFrame(); }
    std::vector<Rect> screenFrames() const override { return screenFramesUpward(); }
    std::vector<Rect> visibleFrames() const override { return screenVisibleFramesUpward(); }
    double mainScreenResolution() const override { return primaryScreenResolution(); }
};

QtScreens qtScreens;

// The alert sound and the user's default programs, as Qt reaches them.
class QtDesktop final : public BeepHooks, public URLOpenHooks {
public:
    void playBeep() override { QApplication::beep(); }
    bool openURL(const std::string& url) override { return openWithDefaultProgram(url); }
};

QtDesktop qtDesktop;

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    driver.setSingleShot(true);
    driver.setTimerType(Qt::PreciseTimer);
    connect(&driver, &QTimer::timeout, this, [this] {
        RunLoop::main().runOnce();
        scheduleRunLoop();
    });
    // Wake-ups come from any thread and in bursts; one queued call covers a burst.
    RunLoop::main().setWakeUpHandler([this] {
        if (!wakePending.exchange(true))
            QMetaObject::invokeMethod(
                this, [this] { scheduleRunLoop(); }, Qt::QueuedConnection);
    });
    Pasteboard::setPasteboard(kGeneralPasteboardName, make<ClipboardPasteboard>());
    installBeepHooks(&qtDesktop);
    installDialogPresenters();
    installColorPanel();
    installFontPanel();
    installPrintPanelPresenter();
    installDraggingStarter();
    installWindowPlacement();
    installURLOpenHooks(&qtDesktop);
    installMainScreenVisibleFrameHooks(&qtScreens);
    installScreenFramesHooks(&qtScreens);
    installVisibleFramesHooks(&qtScreens);
    installMainScreenResolutionHooks(&qtScreens);
    connect(this, &QGuiApplication::fontDatabaseChanged, this, [] {
        NotificationCenter::defaultCenter().postNotificationName(kFontSetDidChangeNotification, nullptr);
    });
    scheduleRunLoop();
}

Application::~Application() {
    RunLoop::main().setWakeUpHandler(nullptr);
    installBeepHooks(nullptr);
    installAlertPresenterHooks(nullptr);
    installMainScreenVisibleFrameHooks(nullptr);
    installVisibleFramesHooks(nullptr);
    installScreenFramesHooks(nullptr);
    installMainScreenResolutionHooks(nullptr);
    installSavePanelPresenterHooks(nullptr);
    // The panel's window goes while the application that made it is still there.
    installColorPanelHooks(nullptr);
    installFontPanelHooks(nullptr);
    installPrintPanelHooks(nullptr);
    installDragStartHooks(nullptr);
    installURLOpenHooks(nullptr);
    UserDefaults::standardUserDefaults().synchronize();
    // The clipboard's promises are made before the program goes, so other programs can still paste.
    Pasteboard::generalPasteboard()->resolvePromises();
    Pasteboard::setPasteboard(kGeneralPasteboardName, nullptr);
}

void Application::scheduleRunLoop() {
    wakePending = false;
    std::optional<double> next = RunLoop::main().nextFireDate();
    if (!next) {
        driver.stop();
        return;
    }
    const double wait = std::max(0.0, *next - RunLoop::main().now());
    driver.start(static_cast<int>(std::min(std::ceil(wait * 1000), 2.0e9)));
}

bool Application::notify(QObject* receiver, QEvent* event) {
    const bool input = isUserInput(*event);
    ++dispatchDepth;
    const bool result = QApplication::notify(receiver, event);
    --dispatchDepth;
    // An input event has been handled: its automatic undo group closes. Inside a tracking loop the
    // run loop is in its tracking mode, which keeps the group open until the loop ends.
    if (input && dispatchDepth == 0)
        RunLoop::main().eventDidEnd();
    return result;
}

} // namespace platform::qt
