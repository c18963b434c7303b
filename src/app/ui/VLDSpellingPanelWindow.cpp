/*
 * Builds the floating spelling panel and joins it to the spelling commands and to the spelling
 * handler of the front drawing. SpellingWidget holds the controls and reports a pressed button by
 * its English title. Face presents that widget to the commands as a panel and makes it on first
 * need, while Hooks gives the spelling handlers access to the same panel. Opening and closing go
 * through one toggle, showSpellingPanel(), so callers test the commands' state before using it.
 * The constructor installs pointers to parts of this object in shared places, and the destructor
 * withdraws them.
 */
#include "app/ui/VLDSpellingPanelWindow.h"

#include "app/VLDAppDelegate.h"
#include "app/VLDAppDocController.h"
#include "app/VLDAppMenus.h"
#include "app/VLDSpellAccy.h"
#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDLocalization.h"
#include "panels/VLDAnnotatePanel.h"
#include "panels/VLDAnnotateSpelling.h"
#include "text/SpellingSwitchesHooks.h"
#include "text/VLDEditTextView.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDSpellingHandler.h"
#include "window/ui/VLDFindSheetFace.h"

#include "platform/SpellChecker.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

using platform::Rect;

namespace {

constexpr int kPanelWidth = 400;
// The window opens at this height plus the accessory band, so once the band is taken off, 150 is
// left for the word field, the guesses and the buttons.
constexpr int kContentHeight = 150;

QString spellingText(const std::string& value) {
    return QString::fromStdString(value);
}

// The panel's window: its content and accessory are laid out by hand, y upward as the commands see them.
class SpellingWidget : public QWidget {
public:
    // Both hooks are set through Face::observe() and may be empty. The first runs after the
    // content has been fitted, the second before Qt handles the close.
    std::function<void()> resized;
    std::function<void()> closing;

    // Made without a parent, so that Face alone owns it through its unique_ptr. The command
    // callbacks are still empty while this runs; the connected lambdas look them up when a button
    // is clicked.
    SpellingWidget() : QWidget(nullptr, Qt::Tool) {
        setObjectName("VLDSpellingPanel");
        setWindowTitle(spellingText(localizedAppString("Spelling and Grammar")));
        content = new QWidget(this);
        auto* layout = new QVBoxLayout(content);
        word = new QLineEdit(content);
        word->setObjectName("spellingWordField");
        word->setPlaceholderText(spellingText(localizedAppString("Word to check")));
        verdict = new QLabel(content);
        verdict->setWordWrap(true);
        guesses = new QListWidget(content);
        guesses->setObjectName("spellingGuesses");
        layout->addWidget(word);
        layout->addWidget(verdict);
        layout->addWidget(guesses, 1);
        auto* row = new QHBoxLayout();
        // The English title is the command's name and, without spaces, the end of the object name:
        // "Find Next" gives spellingFindNext. Just the label is localized, so comparing titles
        // works in whatever language the panel shows.
        for (const char* title : {"Find Next", "Change", "Ignore", "Learn"}) {
            auto* button = new QPushButton(spellingText(localizedAppString(title)), content);
            button->setObjectName(QString("spelling") + QString(title).remove(' '));
            button->setAutoDefault(false);
            row->addWidget(button);
            QObject::connect(button, &QPushButton::clicked, this, [this, name = std::string(title)] {
                if (command)
                    command(name, word->text().toStdU16String());
            });
        }
        layout->addLayout(row);
        // Clearing the list can also report a change of the current text, with an empty string.
        // Without the test that would wipe the word showMisspelledWord() has just put in the
        // field.
        QObject::connect(guesses, &QListWidget::currentTextChanged, this, [this](const QString& guess) {
            if (!guess.isEmpty())
                word->setText(guess);
        });
        accessory = new QWidget(this);
        accessory->setObjectName("VLDSpellAccy");
        // The starting size is 380 by 140; the position and final size come later from
        // setAccessoryFrame().
        accessory->resize(kPanelWidth - 20, 140);
        buildAccessory();
        // textEdited comes from the user's typing and not from setText(), so a word or grammar
        // detail put in by the code keeps the verdict that was set with it.
        QObject::connect(word, &QLineEdit::textEdited, this, [this](const QString& typed) { check(typed); });
        // The content fills the window until the commands make room for the accessory below it.
        const int height = kContentHeight + static_cast<int>(VLDSpellingCommands::kAccessoryBandHeight);
        resize(kPanelWidth, height);
        content->setGeometry(0, 0, kPanelWidth, height);
        setMinimumWidth(kPanelWidth);
    }

    // Both are children of this widget, which deletes them. They are public because Face reads and
    // sets their geometry.
    QWidget* content = nullptr;
    QWidget* accessory = nullptr;
    // Turned on by the first setContentFrame() and not turned off again; from then on
    // resizeEvent() keeps the height of the band free.
    bool banded = false;
    // A panel or accessory button: its English title and the word field's text.
    std::function<void(const std::string& title, const std::u16string& word)> command;
    // Gets the English title and the text of the unlearn field whichever button was pressed; that
    // text matters just for "Unlearn".
    std::function<void(const std::string& title, const std::u16string& unlearn)> accessoryCommand;

    // The misspelt word found, with the dictionary's guesses; empty clears.
    void showMisspelledWord(const std::u16string& found) {
        word->setText(QString::fromStdU16String(found));
        verdict->setText(found.empty() ? QString()
                                       : spellingText(localizedAppString("Not in the dictionary.")));
        guesses->clear();
        // The shared checker may be null. The word and the verdict are shown all the same, and the
        // list of guesses stays empty.
        if (const platform::SpellChecker* checker = platform::SpellChecker::sharedSpellChecker();
            checker && !found.empty())
            for (const std::u16string& guess : checker->guessesForWord(found))
                guesses->addItem(QString::fromStdU16String(guess));
    }
    // The word field takes the detail and the label the sentence. Guesses left from an earlier
    // word are removed, so none of them can replace the detail.
    void showGrammar(const std::u16string& sentence, const std::u16string& detail) {
        word->setText(QString::fromStdU16String(detail));
        verdict->setText(QString::fromStdU16String(sentence));
        guesses->clear();
    }
    void setWordField(const std::u16string& value) { word->setText(QString::fromStdU16String(value)); }
    // The order follows the titles in buildAccessory(): 0 is issues, 1 is checked, 2 is total.
    void setCounters(const std::string& issues, const std::string& checked, const std::string& total) {
        counters[0]->setText(spellingText(issues));
        counters[1]->setText(spellingText(checked));
        counters[2]->setText(spellingText(total));
    }
    void setUnlearnField(const std::u16string& value) { unlearn->setText(QString::fromStdU16String(value)); }

protected:
    // The content is fitted before the hook runs, so the commands read its new frame. At the
    // opening height it gets 150 plus the band less the band, which is 150; max() keeps a window
    // lower than the band from giving a negative height.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // Once the band is there, the content fills what is above it.
        if (banded)
            content->setGeometry(
                0, 0, width(),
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
    void buildAccessory() {
        auto* grid = new QGridLayout(accessory);
        const char* titles[] = {"Issues found:", "Words checked:", "Words total:"};
        for (int i = 0; i < 3; ++i) {
            grid->addWidget(new QLabel(spellingText(localizedAppString(titles[i])), accessory), i, 0);
            counters[i] = new QLabel("0", accessory);
            counters[i]->setObjectName(QString("spellCounter%1").arg(i));
            grid->addWidget(counters[i], i, 1);
        }
        // Places run down three rows and then move one column right: Mark, Clear and Reset take
        // rows 0 to 2 of column 2, and place 3, Ignored Words, goes to row 0 of column 3.
        int place = 0;
        for (const char* title : {"Mark", "Clear", "Reset", "Ignored Words…"}) {
            auto* button = new QPushButton(spellingText(localizedAppString(title)), accessory);
            // The ellipsis and the spaces are dropped, so the last button is named
            // spellAccyIgnoredWords.
            button->setObjectName(QString("spellAccy") + QString(title).remove(QChar(0x2026)).remove(' '));
            button->setAutoDefault(false);
            grid->addWidget(button, place % 3, 2 + place / 3);
            ++place;
            // The unlearn field does not exist yet at this point. The lambda captures this and
            // reads the member on a click, when buildAccessory() has long set it.
            QObject::connect(button, &QPushButton::clicked, this, [this, name = std::string(title)] {
                if (accessoryCommand)
                    accessoryCommand(name, unlearn->text().toStdU16String());
            });
        }
        unlearn = new QLineEdit(accessory);
        unlearn->setObjectName("wordForUnlearn");
        unlearn->setPlaceholderText(spellingText(localizedAppString("Learned word")));
        auto* unlearnButton = new QPushButton(spellingText(localizedAppString("Unlearn")), accessory);
        unlearnButton->setAutoDefault(false);
        grid->addWidget(unlearn, 3, 0, 1, 2);
        grid->addWidget(unlearnButton, 3, 2);
        QObject::connect(unlearnButton, &QPushButton::clicked, this, [this] {
            if (accessoryCommand)
                accessoryCommand("Unlearn", unlearn->text().toStdU16String());
        });
    }

    // The checker gets the word without spaces at its ends. With no checker, or nothing but spaces
    // typed, the verdict is cleared so that it does not go on describing an earlier word.
    void check(const QString& typed) {
        const platform::SpellChecker* checker = platform::SpellChecker::sharedSpellChecker();
        const std::u16string word16 = typed.trimmed().toStdU16String();
        if (!checker || word16.empty()) {
            verdict->clear();
            return;
        }
        verdict->setText(spellingText(localizedAppString(
            checker->isWordSpelledCorrectly(word16) ? "Spelled correctly." : "Not in the dictionary.")));
    }

    QLineEdit* word = nullptr;
    QLabel* verdict = nullptr;
    QListWidget* guesses = nullptr;
    QLabel* counters[3] = {};
    QLineEdit* unlearn = nullptr;
};

} // namespace

// Shows the widget to VLDSpellingCommands as a panel with y upward. Reading or setting a frame
// makes the window if there is none, even in the const methods; close(), window() and visible()
// leave it unmade.
class VLDSpellingPanelWindow::Face : public VLDSpellingCommands::Panel {
public:
    void makeKeyAndOrderFront() override {
        SpellingWidget& panel = widget();
        panel.show();
        panel.raise();
        if (takesKey)
            panel.activateWindow();
    }
    // Off while the launch reopens the panel: the drawing stays the window the user works in.
    bool takesKey = true;
    // Hides the window instead of closing it, so closeEvent() does not run and the commands are
    // not told of a close they asked for themselves.
    void close() override {
        if (made)
            made->hide();
    }
    // The frame counts the title bar above the client area, as window frames do.
    Rect frame() const override {
        // The origin is fixed at zero, so just the size tells anything: a client area 300 high
        // gives a frame 322 high.
        const QWidget& panel = const_cast<Face*>(this)->widget();
        return {{0, 0},
                {static_cast<double>(panel.width()), static_cast<double>(panel.height() + kTitleBar)}};
    }
    Rect contentFrame() const override { return frameOf(*const_cast<Face*>(this)->widget().content); }
    void setContentFrame(const Rect& frame) override {
        SpellingWidget& panel = widget();
        place(*panel.content, frame);
        panel.banded = true;
    }
    Rect accessoryFrame() const override { return frameOf(*const_cast<Face*>(this)->widget().accessory); }
    void setAccessoryFrame(const Rect& frame) override { place(*widget().accessory, frame); }
    // Replaces both hooks at once. Empty functions end the hearing, since the widget tests each
    // hook before calling it.
    void observe(std::function<void()> didResize, std::function<void()> willClose) override {
        SpellingWidget& panel = widget();
        panel.resized = std::move(didResize);
        panel.closing = std::move(willClose);
    }

    QWidget* window() const { return made.get(); }
    bool visible() const { return made && made->isVisible(); }

    // The hook runs after the member is set, so it may itself call widget() or window() without a
    // second widget being made.
    SpellingWidget& widget() {
        if (!made) {
            made = std::make_unique<SpellingWidget>();
            if (madeHook)
                madeHook(*made);
        }
        return *made;
    }
    // Connects the buttons to their commands. It has to be set before the first call of widget(),
    // because it runs just once, when the widget is made.
    std::function<void(SpellingWidget&)> madeHook;

private:
    static constexpr double kTitleBar = 22;

    // Turns Qt's downward y into the upward y of the commands. In a window 300 high, a child at y
    // 150 with height 100 gets the origin 300 - (150 + 100) = 50.
    Rect frameOf(const QWidget& child) const {
        const int height = made ? made->height() : 0;
        const QRect g = child.geometry();
        return {{static_cast<double>(g.x()), static_cast<double>(height - (g.y() + g.height()))},
                {static_cast<double>(g.width()), static_cast<double>(g.height())}};
    }
    // The reverse of frameOf(): origin 50 and height 100 in a window 300 high give y 300 - 150 =
    // 150. The casts cut off fractions. The result depends on the window's height at the time of
    // the call.
    void place(QWidget& child, const Rect& frame) {
        const int height = made ? made->height() : 0;
        child.setGeometry(static_cast<int>(frame.origin.x),
                          height - static_cast<int>(frame.origin.y + frame.size.height),
                          static_cast<int>(frame.size.width), static_cast<int>(frame.size.height));
    }

    std::unique_ptr<SpellingWidget> made;
};

// The spelling handlers' view of the panel and its accessory.
class VLDSpellingPanelWindow::Hooks : public SpellingPanelHooks {
public:
    explicit Hooks(VLDSpellingPanelWindow& owner) : owner(owner) {}
    bool checkGrammar() const override { return owner.delegate.settings().checkGrammar; }
    bool showingSpellingPanel() const override { return owner.spelling.showingSpellingPanel(); }
    // Asks whether the window is on screen, while showingSpellingPanel() gives the state kept by
    // the commands.
    bool spellingPanelVisible() const override { return owner.face->visible(); }
    // showSpellingPanel() toggles, so calling it for a panel already showing would close it; that
    // panel is just brought forward.
    void orderFrontSpellingPanel() override {
        if (!owner.spelling.showingSpellingPanel())
            owner.spelling.showSpellingPanel();
        else
            owner.face->makeKeyAndOrderFront();
    }
    // The same toggle the other way round: it is used while the commands count the panel as
    // showing, and otherwise the window is merely hidden.
    void closeSpellingPanel() override {
        if (owner.spelling.showingSpellingPanel())
            owner.spelling.showSpellingPanel();
        else
            owner.face->close();
    }
    // Makes the window if needed but does not show it; that is left to orderFrontSpellingPanel().
    void updateSpellingPanelWithMisspelledWord(const std::u16string& word) override {
        owner.face->widget().showMisspelledWord(word);
    }
    void updateSpellingPanelWithGrammarString(const std::u16string& sentence,
                                              const std::u16string& detail) override {
        owner.face->widget().showGrammar(sentence, detail);
    }
    void setWordFieldStringValue(const std::u16string& word) override {
        owner.face->widget().setWordField(word);
    }
    // The numbers go to the accessory, not straight to the labels, which are filled by the
    // callback given to the accessory in the constructor.
    void setSpellingCounters(std::int64_t issues, std::int64_t checked, std::int64_t total) override {
        owner.accy->setIssuesFound(issues);
        owner.accy->setWordsChecked(checked);
        owner.accy->setWordsTotal(total);
    }
    // Null while the annotation panel is not visible, so the caller has to test it. The object
    // returned belongs to these hooks.
    DeferredTextView* annotationPanelTextView() override {
        return VLDAnnotatePanel::sharedPanelVisible() ? &annotationText : nullptr;
    }

private:
    VLDSpellingPanelWindow& owner;
    // Ignored words of the annotation's text go to the front drawing's spell document.
    VLDAnnotateSpelling annotationText{VLDAnnotatePanel::sharedPanelController(), [this] {
                                           // The drawing is looked up on each call, so the tag
                                           // follows the front drawing; without a drawing or a
                                           // handler it is 0.
                                           VLDDocumentWindowController* controller = owner.mainController();
                                           const VLDSpellingHandler* handler =
                                               controller ? controller->spellingHandler() : nullptr;
                                           return handler ? handler->spellTag() : std::int64_t{0};
                                       }};
};

VLDSpellingCommands::Panel* VLDSpellingPanelWindow::spellingPanel() {
    return face.get();
}

void VLDSpellingPanelWindow::prepareTextSpellingMenus() {
    // The menu's mark follows the panel, and so do the stored panel states.
    delegate.menus().setShowingSpellingPanel(spelling.showingSpellingPanel());
    delegate.menus().prepareTextSpellingMenus();
    delegate.recordPanelStates();
}

VLDDeferredSyncTarget* VLDSpellingPanelWindow::switchesPanel() {
    return &VLDAnnotatePanel::sharedPanelController();
}

void VLDSpellingPanelWindow::enqueueSync(VLDDeferredSyncTarget* target) {
    enqueueDeferredPanelSync(target, kSyncPanel);
}

void VLDSpellingPanelWindow::flushSync() {
    flushDeferredPanelSync();
}

void VLDSpellingPanelWindow::switchesChanged() {
    // An edit in progress follows the switches at once.
    const VLDAppSettings& settings = delegate.settings();
    if (VLDDocumentWindowController* controller = mainController())
        if (VLDDocumentView* view = controller->documentView())
            if (VLDEditTextView* editor = view->activeEditTextView())
                editor->setContinuousSpellCheckingEnabled(settings.checkSpellingAsYouType);
    // Recorded even when no drawing is open or no text is being edited.
    recordSpellingSwitches({settings.checkSpellingAsYouType, settings.checkGrammar});
}

// Reports the state kept by the commands, not whether the window is on screen;
// closeSpellingPanel() tests the same state before it toggles.
bool VLDSpellingPanelWindow::spellingPanelVisible() const {
    return spelling.showingSpellingPanel();
}

void VLDSpellingPanelWindow::closeSpellingPanel() {
    // The panel's command toggles it.
    if (spelling.showingSpellingPanel())
        spelling.showSpellingPanel();
}

// The face is made before the commands, so spellingPanel() has a panel to return from their first
// call on. The pointers installed below lead to this object and its members, so it has to stay in
// place for as long as they are installed.
VLDSpellingPanelWindow::VLDSpellingPanelWindow(VLDAppDelegate& appDelegate)
    : delegate(appDelegate), face(std::make_unique<Face>()), spelling(appDelegate.settings(), *this) {
    delegate.hooks().spelling = this;
    accy = std::make_unique<VLDSpellAccy>([this] { return mainController(); },
                                          [this] {
                                              // The test comes first because widget() would make
                                              // the window just to show its counters.
                                              if (face->window())
                                                  face->widget().setCounters(
                                                      accy->counter(VLDSpellAccy::issuesFoundCounter),
                                                      accy->counter(VLDSpellAccy::wordsCheckedCounter),
                                                      accy->counter(VLDSpellAccy::wordsTotalCounter));
                                          });
    hooks = std::make_unique<Hooks>(*this);
    installSpellingPanelHooks(hooks.get());
    findFace = std::make_unique<VLDFindSheetFace>();
    VLDFind::setSharedFace(findFace.get());
    ignoreFace = std::make_unique<VLDIgnoreSpellWordsFace>();
    VLDIgnoreSpellWords::setSharedFace(ignoreFace.get());
    // The panel's buttons go to the main drawing's spelling handler, the accessory's to the accessory.
    face->madeHook = [this](SpellingWidget& made) {
        // The handler is looked up at each press, so the buttons follow the front drawing. "Learn"
        // needs no drawing and is dealt with before the null test; the other titles do nothing
        // without a handler.
        made.command = [this](const std::string& title, const std::u16string& word) {
            VLDDocumentWindowController* controller = mainController();
            VLDSpellingHandler* handler = controller ? controller->spellingHandler() : nullptr;
            if (title == "Learn") {
                platform::SpellChecker::learnWord(word);
                if (handler && handler->walking())
                    handler->clearCurrentSpellingHighlight();
                return;
            }
            if (!handler)
                return;
            if (title == "Find Next")
                handler->checkSpelling(VLDSpellingHandler::Sender::spellChecker);
            else if (title == "Change")
                handler->changeSpelling(word);
            else if (title == "Ignore")
                handler->ignoreSpelling(word);
        };
        // The reference to the widget stays valid because the callback is stored in that same
        // widget. A title not named here falls to the last branch, which shows the ignored words,
        // so a new button needs a test of its own above it.
        made.accessoryCommand = [this, &made](const std::string& title, const std::u16string& unlearn) {
            if (title == "Mark")
                accy->markSpellingAction();
            else if (title == "Clear")
                accy->clearSpellingMarksAction();
            else if (title == "Reset")
                accy->resetSpellAction();
            else if (title == "Unlearn") {
                // The accessory works on its own copy of the word: the typed text goes in first,
                // and what unlearnWord() leaves there goes back to the field.
                accy->wordForUnlearn = unlearn;
                accy->unlearnWord();
                made.setUnlearnField(accy->wordForUnlearn);
            } else
                accy->showIgnoredWordsAction();
        };
    };
}

// Withdraws the installed pointers while the members they lead to still exist. The delegate's hook
// is cleared just when it is still this object, so one set by another owner stays.
VLDSpellingPanelWindow::~VLDSpellingPanelWindow() {
    if (delegate.hooks().spelling == this)
        delegate.hooks().spelling = nullptr;
    installSpellingPanelHooks(nullptr);
    VLDFind::setSharedFace(nullptr);
    VLDIgnoreSpellWords::setSharedFace(nullptr);
}

// Null when there is no document controller, no current document, or a window of another kind.
// Callers test the result and ask again each time, since the front drawing changes.
VLDDocumentWindowController* VLDSpellingPanelWindow::mainController() const {
    VLDAppDocController* documents = delegate.appDocController();
    VLDDocument* front = documents ? documents->currentDocument() : nullptr;
    return front ? dynamic_cast<VLDDocumentWindowController*>(front->documentWindow()) : nullptr;
}

QWidget* VLDSpellingPanelWindow::window() const {
    return face->window();
}

// The flag is off for this one call, so makeKeyAndOrderFront() leaves out activateWindow().
// Without turning it on again, opening the panel later would no longer give it the keyboard.
void VLDSpellingPanelWindow::orderFront() {
    face->takesKey = false;
    hooks->orderFrontSpellingPanel();
    face->takesKey = true;
}

// The second call gets a function and not a controller, so a command reaches the drawing in front
// when it is performed. Both refer to this object, which has to outlive their use by the router.
void VLDSpellingPanelWindow::installCommands(VLDShellActionRouter& router) {
    installSpellingCommands(router, spelling);
    installFindAndSpellingCommands(router, [this] { return mainController(); });
}
