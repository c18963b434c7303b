#include "app/ui/VLDSpellingPanelWindow.h"

#include "app/VLDAppDelegate.h"
#include "app/VLDAppMenus.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDLocalization.h"
#include "text/VLDTextAreaSettings.h"

#include "platform/SpellChecker.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

using platform::Rect;

namespace {

constexpr int kPanelWidth = 320;
constexpr int kContentHeight = 150;

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// The panel's window: its content and accessory are laid out by hand, y upward as the commands see them.
class SpellingWidget : public QWidget {
public:
    std::function<void()> resized;
    std::function<void()> closing;

    SpellingWidget() : QWidget(nullptr, Qt::Tool) {
        setObjectName("VLDSpellingPanel");
        setWindowTitle(text(localizedAppString("Spelling and Grammar")));
        content = new QWidget(this);
        auto* layout = new QVBoxLayout(content);
        word = new QLineEdit(content);
        word->setPlaceholderText(text(localizedAppString("Word to check")));
        verdict = new QLabel(content);
        layout->addWidget(word);
        layout->addWidget(verdict);
        layout->addStretch();
        accessory = new QWidget(this);
        accessory->setObjectName("VLDSpellAccy");
        accessory->resize(kPanelWidth - 40, 120);
        QObject::connect(word, &QLineEdit::textChanged, this, [this](const QString& typed) { check(typed); });
        // The content fills the window until the commands make room for the accessory below it.
        const int height = kContentHeight + static_cast<int>(VLDSpellingCommands::kAccessoryBandHeight);
        resize(kPanelWidth, height);
        content->setGeometry(0, 0, kPanelWidth, height);
        setMinimumWidth(kPanelWidth);
    }

    QWidget* content = nullptr;
    QWidget* accessory = nullptr;
    bool banded = false;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // Once the band is there, the content fills what is above it.
        if (banded)
            content->setGeometry(0, 0, width(),
                                 std::max(0, height() - static_cast<int>(VLDSpellingCommands::kAccessoryBandHeight)));
        if (resized)
            resized();
    }
    void closeEvent(QCloseEvent* event) override {
        // A copy: the hook stops the hearing, which replaces the member while it runs.
        if (const std::function<void()> hook = closing)
            hook();
        QWidget::closeEvent(event);
    }

private:
    void check(const QString& typed) {
        const platform::SpellChecker* checker = platform::SpellChecker::sharedSpellChecker();
        const std::u16string word16 = typed.trimmed().toStdU16String();
        if (!checker || word16.empty()) {
            verdict->clear();
            return;
        }
        verdict->setText(text(localizedAppString(checker->isWordSpelledCorrectly(word16) ? "Spelled correctly."
                                                                                            : "Not in the dictionary.")));
    }

    QLineEdit* word = nullptr;
    QLabel* verdict = nullptr;
};

} // namespace

class VLDSpellingPanelWindow::Face : public VLDSpellingCommands::Panel {
public:
    void makeKeyAndOrderFront() override {
        SpellingWidget& panel = widget();
        panel.show();
        panel.raise();
        panel.activateWindow();
    }
    void close() override {
        if (made)
            made->hide();
    }
    // The frame counts the title bar above the client area, as window frames do.
    Rect frame() const override {
        const QWidget& panel = const_cast<Face*>(this)->widget();
        return {{0, 0}, {static_cast<double>(panel.width()), static_cast<double>(panel.height() + kTitleBar)}};
    }
    Rect contentFrame() const override { return frameOf(*const_cast<Face*>(this)->widget().content); }
    void setContentFrame(const Rect& frame) override {
        SpellingWidget& panel = widget();
        place(*panel.content, frame);
        panel.banded = true;
    }
    Rect accessoryFrame() const override { return frameOf(*const_cast<Face*>(this)->widget().accessory); }
    void setAccessoryFrame(const Rect& frame) override { place(*widget().accessory, frame); }
    void observe(std::function<void()> didResize, std::function<void()> willClose) override {
        SpellingWidget& panel = widget();
        panel.resized = std::move(didResize);
        panel.closing = std::move(willClose);
    }

    QWidget* window() const { return made.get(); }

private:
    static constexpr double kTitleBar = 22;

    SpellingWidget& widget() {
        if (!made)
            made = std::make_unique<SpellingWidget>();
        return *made;
    }
    Rect frameOf(const QWidget& child) const {
        const int height = made ? made->height() : 0;
        const QRect g = child.geometry();
        return {{static_cast<double>(g.x()), static_cast<double>(height - (g.y() + g.height()))},
                {static_cast<double>(g.width()), static_cast<double>(g.height())}};
    }
    void place(QWidget& child, const Rect& frame) {
        const int height = made ? made->height() : 0;
        child.setGeometry(static_cast<int>(frame.origin.x),
                          height - static_cast<int>(frame.origin.y + frame.size.height),
                          static_cast<int>(frame.size.width), static_cast<int>(frame.size.height));
    }

    std::unique_ptr<SpellingWidget> made;
};

VLDSpellingPanelWindow::VLDSpellingPanelWindow(VLDAppDelegate& appDelegate)
    : delegate(appDelegate), face(std::make_unique<Face>()),
      spelling(appDelegate.settings(),
               {[this]() -> VLDSpellingCommands::Panel* { return face.get(); },
                [this] {
                    delegate.menus().setShowingSpellingPanel(spelling.showingSpellingPanel());
                    delegate.menus().prepareTextSpellingMenus();
                },
                // The annotation panel that shows the switches is not built yet.
                [] { return static_cast<VLDDeferredSyncTarget*>(nullptr); },
                [](VLDDeferredSyncTarget* target) { enqueueDeferredPanelSync(target, kSyncPanel); },
                [] { flushDeferredPanelSync(); },
                [this] {
                    const VLDAppSettings& settings = delegate.settings();
                    recordSpellingSwitches({settings.checkSpellingAsYouType, settings.checkGrammar});
                }}) {
    delegate.hooks().spellingPanelVisible = [this] { return spelling.showingSpellingPanel(); };
    delegate.hooks().closeSpellingPanel = [this] {
        if (spelling.showingSpellingPanel())
            spelling.showSpellingPanel();
    };
}

VLDSpellingPanelWindow::~VLDSpellingPanelWindow() {
    delegate.hooks().spellingPanelVisible = nullptr;
    delegate.hooks().closeSpellingPanel = nullptr;
}

QWidget* VLDSpellingPanelWindow::window() const {
    return face->window();
}

void VLDSpellingPanelWindow::installCommands(VLDShellActionRouter& router) {
    installSpellingCommands(router, spelling);
}
