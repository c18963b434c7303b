#include "app/VLDAppDelegate.h"
#include "platform/Color.h"
#include "platform/CupsPrintingSystem.h"
#include "platform/GraphicsContext.h"
#include "platform/RunLoop.h"
#include "platform/View.h"
#include "platform/qt/Application.h"
#include "platform/qt/ViewHost.h"
#include "tools/ui/VLDToolPaletteWindows.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QScrollArea>

namespace {

// A4 in points.
constexpr double kPageWidth = 595;
constexpr double kPageHeight = 842;

// The drawing's page: white paper, y growing downward.
class PageView : public platform::View {
public:
    using View::View;
    bool isFlipped() const override { return true; }
    bool isOpaque() const override { return true; }
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override {
        context.fillRect(dirtyRect, *platform::Color::white());
    }
};

} // namespace

int main(int argc, char** argv) {
    // Before anything can start a thread: timers, deferred calls and completions belong to this one.
    platform::RunLoop::bindMainThread();
    platform::qt::Application application(argc, argv);
    QApplication::setApplicationName("Velonmar");
    // Localised texts and the hooks lower layers ask through, before any window exists.
    VLDAppDelegate::initialize(QCoreApplication::applicationDirPath().toStdString() + "/Resources");
    // Printers and papers come from CUPS.
    platform::installPrintingSystem(&platform::cupsPrintingSystem());
    // Every setting at its default, then the early stored states.
    VLDAppDelegate delegate;
    delegate.hooks().terminate = [] { QApplication::quit(); };
    delegate.applicationWillFinishLaunching();

    QMainWindow window;
    window.setWindowTitle("Untitled");
    window.resize(900, 700);

    QMenu* fileMenu = window.menuBar()->addMenu(QObject::tr("&File"));
    QAction* quit = fileMenu->addAction(QObject::tr("&Quit"));
    quit->setShortcut(QKeySequence::Quit);
    quit->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(quit, &QAction::triggered, &application, [&delegate] { delegate.vmdrawTerminate(); });

    auto* scrollArea = new QScrollArea(&window);
    scrollArea->setAlignment(Qt::AlignCenter);
    scrollArea->setBackgroundRole(QPalette::Dark);
    auto page = platform::make<PageView>(platform::makeRect(0, 0, kPageWidth, kPageHeight));
    scrollArea->setWidget(new platform::qt::ViewHost(page));
    window.setCentralWidget(scrollArea);

    // The rest of the launch: stored panel and application states, theme, timers of the launch.
    delegate.applicationDidFinishLaunching();
    window.show();
    showMainToolPalette();
    return application.exec();
}
