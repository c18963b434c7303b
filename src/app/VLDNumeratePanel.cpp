/*
 * Keeps a sheet's control state and a drawing's numbering settings in step, then runs the
 * numbering on the current selection. An action stores its value in the drawing's settings and
 * calls syncNumeratePanel, which rebuilds the control state from those settings and tells the
 * view; the settings are therefore the source and the state is a copy. The number and renumber
 * buttons meet in callNumerate, which takes over the field texts, lets the hooks record a default,
 * runs inside one undo group and reports the finished run. The hooks at the end of the code tie
 * such a run to the application's stored default and its Repeat command.
 */
#include "app/VLDNumeratePanel.h"

#include "app/VLDAppDelegate.h"
#include "app/VLDAppMenus.h"
#include "app/VLDMenuView.h"
#include "app/VLDMenuWindow.h"
#include "app/VLDRepeatCommand.h"
#include "document/VLDDocument.h"
#include "foundation/SystemHelpers.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphicRef.h"

#include "platform/UndoManager.h"

using platform::Ref;

// Gives null both when nothing is stored and when the stored object is of another type, since the
// cast fails in either case. The pointer is borrowed from a Ref that recordDefault replaces on a
// run, so fetch it again instead of keeping it.
VLDNumerate* defaultNumerate(const VLDAppSettings& settings) {
    const auto* kept = dynamic_cast<const VLDAppNumerateSettings*>(settings.vldNumerate.get());
    return kept ? kept->numerate().get() : nullptr;
}

// The pop-ups are filled first because the sync hands them to the setEnables calls. No view is set
// yet, so this first sync only prepares the state. Inside the body, selection and hooks would name
// the moved-from parameters, not the members.
VLDNumeratePanel::VLDNumeratePanel(VLDDocument& document, SelectionSource selection,
                                   std::unique_ptr<VLDNumerateRunHooks> hooks)
    : document(document), selection(std::move(selection)), hooks(std::move(hooks)) {
    setupNumeratePopups();
    syncNumeratePanel();
}

// Dereferences without a check, so the document must have numbering settings for as long as the
// panel is used; makeMainDrawingNumeratePanel tests this before it builds one.
VLDNumerate& VLDNumeratePanel::settings() const {
    return *document.vldNumerate();
}

void VLDNumeratePanel::setupNumeratePopups() {
    const auto fill = [](VLDNumerate::Popup& popup, const std::vector<std::string>& titles) {
        popup.items.clear();
        for (const std::string& title : titles)
            popup.items.push_back({title, true});
    };
    fill(state.target, VLDNumerate::targetNumerateNameStrings());
    fill(state.choice, VLDNumerate::choiceNumerateNameStrings());
    fill(state.sequence, VLDNumerate::sequenceNumerateNameStrings());
    fill(state.reference, VLDNumerate::referenceNumerateNameStrings());
}

void VLDNumeratePanel::runNumerate() {
    syncNumeratePanel();
    if (view)
        view->showSheet();
}

// Not a pure display update: it can also change the drawing's settings, as the page rule below
// does.
void VLDNumeratePanel::syncNumeratePanel() {
    VLDNumerate& s = settings();
    const std::vector<Ref<VLDGraphic>> selected = selection ? selection() : std::vector<Ref<VLDGraphic>>{};
    // With fewer than two pages holding graphics the option is switched off in the settings as
    // well as disabled on the sheet. It does not come back by itself when a second page gains
    // graphics; the control is merely enabled again.
    if (document.graphicBounds().numberOfPagesWithGraphics() < 2) {
        s.setPageSequenceNumerate(false);
        state.pageSequenceEnabled = false;
    } else {
        state.pageSequenceEnabled = true;
    }
    state.target.selectedTitle = VLDNumerate::targetNumerateName(s.targetNumerate(), true).value_or("");
    s.setEnablesWithTargetPopup(state.target, document, selected);
    state.sequence.selectedTitle = VLDNumerate::sequenceNumerateName(s.sequenceNumerate(), true).value_or("");
    state.reference.selectedTitle =
        VLDNumerate::referenceNumerateName(s.referenceNumerate(), true).value_or("");
    const std::int32_t target = s.targetNumerate();
    // A range test over the target constants, both ends included, so their numeric order matters:
    // a constant placed between the two counts as an adding target. For these targets the sheet
    // highlights Number whatever the stored renumber flag says; the flag itself is left alone and
    // decides the highlight again once another target is chosen.
    if (target >= VLDNumerate::kTargetAddAnnotation && target <= VLDNumerate::kTargetAddCenteredText) {
        state.renumberEnabled = false;
        state.numberHighlighted = true;
        state.renumberHighlighted = false;
    } else {
        state.renumberEnabled = true;
        state.numberHighlighted = !s.renumberNumerate();
        state.renumberHighlighted = s.renumberNumerate();
    }
    state.pageSequence = s.pageSequenceNumerate();
    state.updateFirstNumber = s.updateFirstNumber();
    state.usePrefix = s.usePrefixNumerate();
    state.useSuffix = s.useSuffixNumerate();
    state.prefix = s.prefixTextNumerate();
    state.suffix = s.suffixTextNumerate();
    state.firstNumber = std::to_string(s.firstNumberNumerate());
    state.stepNumber = std::to_string(s.stepNumberNumerate());
    state.choice.selectedTitle = VLDNumerate::choiceNumerateName(s.choiceNumerate(), true).value_or("");
    s.setEnablesWithChoicePopup(state.choice, document, !selected.empty());
    s.setEnablesWithReferencePopup(state.reference);
    // Comes last so that the view finds the whole state updated.
    if (view)
        view->sheetChanged();
}

// Without a view the state keeps what typeInFields put there, so the callers work the same way in
// both cases.
void VLDNumeratePanel::readFields() {
    if (view)
        view->readFields(&state.prefix, &state.suffix, &state.firstNumber, &state.stepNumber);
}

// Must run before a sync that follows a pop-up or check box, because the sync copies the affixes
// from the settings back into the state. If "A-" is typed but not confirmed and the suffix box is
// clicked, "A-" goes from the field to the state and the settings, and the sync then shows it
// again; without this step the older prefix would replace it. The two number texts are read too
// but not stored here.
void VLDNumeratePanel::takeAffixes() {
    readFields();
    settings().setPrefixTextNumerate(state.prefix);
    settings().setSuffixTextNumerate(state.suffix);
}

void VLDNumeratePanel::typeInFields(std::string_view prefix, std::string_view suffix, std::string_view first,
                                    std::string_view step) {
    state.prefix = prefix;
    state.suffix = suffix;
    state.firstNumber = first;
    state.stepNumber = step;
}

void VLDNumeratePanel::targetNumeratePopupAction(std::string_view title) {
    takeAffixes();
    settings().setTargetNumerate(VLDNumerate::targetNumerateFromString(title, true));
    syncNumeratePanel();
}

void VLDNumeratePanel::choiceNumeratePopupAction(std::string_view title) {
    takeAffixes();
    settings().setChoiceNumerate(VLDNumerate::choiceNumerateFromString(title, true));
    syncNumeratePanel();
}

void VLDNumeratePanel::sequenceNumeratePopupAction(std::string_view title) {
    takeAffixes();
    settings().setSequenceNumerate(VLDNumerate::sequenceNumerateFromString(title, true));
    syncNumeratePanel();
}

void VLDNumeratePanel::referenceNumeratePopupAction(std::string_view title) {
    takeAffixes();
    settings().setReferenceNumerate(VLDNumerate::referenceNumerateFromString(title, true));
    syncNumeratePanel();
}

void VLDNumeratePanel::prefixNumerateCheckboxAction(bool on) {
    takeAffixes();
    settings().setUsePrefixNumerate(on);
    syncNumeratePanel();
}

void VLDNumeratePanel::suffixNumerateCheckboxAction(bool on) {
    takeAffixes();
    settings().setUseSuffixNumerate(on);
    syncNumeratePanel();
}

void VLDNumeratePanel::updateFirstNumberAction(bool on) {
    takeAffixes();
    settings().setUpdateFirstNumber(on);
    syncNumeratePanel();
}

// Turning this on with fewer than two pages of graphics has no lasting effect, as the sync sets it
// to false again.
void VLDNumeratePanel::pageSequenceNumerateAction(bool on) {
    takeAffixes();
    settings().setPageSequenceNumerate(on);
    syncNumeratePanel();
}

void VLDNumeratePanel::prefixNumerateTextAction(std::string_view text) {
    settings().setPrefixTextNumerate(std::string(text));
    syncNumeratePanel();
}

void VLDNumeratePanel::suffixNumerateTextAction(std::string_view text) {
    settings().setSuffixTextNumerate(std::string(text));
    syncNumeratePanel();
}

// The sync writes the stored number back as text, so the field ends up showing the parsed value
// and not the characters typed.
void VLDNumeratePanel::firstNumberumerateTextAction(std::string_view text) {
    settings().setFirstNumberNumerate(VLDNumerate::numberFromText(text));
    syncNumeratePanel();
}

void VLDNumeratePanel::stepNumberumerateTextAction(std::string_view text) {
    settings().setStepNumberNumerate(VLDNumerate::numberFromText(text));
    syncNumeratePanel();
}

// The flag is stored before callNumerate so that the recorded default and the run both see it.
void VLDNumeratePanel::numberNumerate() {
    settings().setRenumberNumerate(false);
    callNumerate();
}

void VLDNumeratePanel::renumberNumerate() {
    settings().setRenumberNumerate(true);
    callNumerate();
}

// Takes all four texts from the fields, so numbers typed without Return count for the run. The
// state is not synced afterwards; runNumerate does that before the sheet is shown again.
void VLDNumeratePanel::callNumerate() {
    readFields();
    VLDNumerate& s = settings();
    s.setFirstNumberNumerate(VLDNumerate::numberFromText(state.firstNumber));
    s.setStepNumberNumerate(VLDNumerate::numberFromText(state.stepNumber));
    s.setSuffixTextNumerate(state.suffix);
    s.setPrefixTextNumerate(state.prefix);
    // The default for new drawings is recorded before the run, with used-once off.
    if (hooks)
        hooks->recordDefault(s);
    s.setNumerateUsedOnce(true);
    // Groups what the run registers into a single undo step. Without an undo manager the run still
    // takes place, just ungrouped.
    if (platform::UndoManager* undo = document.undoManager())
        undo->beginUndoGrouping();
    s.numerateDocument(document, selection ? selection() : std::vector<Ref<VLDGraphic>>{});
    if (platform::UndoManager* undo = document.undoManager()) {
        undo->setActionName(localizedAppString("Auto Numerate"));
        undo->endUndoGrouping();
    }
    if (view)
        view->closeSheet();
    if (hooks)
        hooks->didRun(s);
}

// Restores nothing: values already stored by pop-ups, check boxes or confirmed fields stay in the
// drawing's settings.
void VLDNumeratePanel::cancelNumberumerate() {
    if (view)
        view->closeSheet();
}

void VLDNumeratePanel::helpNumeratePanelAction() {
    openHelpAnchor("numerateVelonmarA");
}

namespace {

std::vector<Ref<VLDGraphic>> mainDrawingSelection(VLDAppDelegate& delegate) {
    const VLDMenuView* view = delegate.menus().mainDrawingView();
    return view ? view->selectedGraphics() : std::vector<Ref<VLDGraphic>>{};
}

class AppNumerateRunHooks final : public VLDNumerateRunHooks {
public:
    explicit AppNumerateRunHooks(VLDAppDelegate& delegate) : delegate(delegate) {}

    void recordDefault(const VLDNumerate& settings) override {
        // Works on a copy so that clearing used-once does not touch the drawing's own settings.
        const Ref<VLDNumerate> kept = settings.copy();
        kept->setNumerateUsedOnce(false);
        if (auto* stored = dynamic_cast<VLDAppNumerateSettings*>(delegate.settings().vldNumerate.get()))
            stored->setNumerate(kept);
        // Recorded as new drawings take it, so that a drawing that never ran a numbering stores none.
        VLDAppDelegate::recordAppState(kept->propertyListRepresentation(), "DefaultNumerate.Tobrenn");
    }

    void didRun(const VLDNumerate& settings) override {
        const Ref<VLDNumerate> last = settings.copy();
        VLDRepeatCommand& repeat = delegate.menus().repeat();
        // Captures the delegate itself and not this, because the hooks object is destroyed with
        // its panel while the repeat command can still hold the closure. The copied settings stay
        // alive through the captured Ref.
        repeat.setLastNumerate([&delegate = delegate, last](VLDDocument& document) {
            // The drawing's own settings run, with the last run's numbers and affixes.
            const Ref<VLDNumerate>& own = document.vldNumerate();
            if (!own)
                return;
            // These four values are written into the drawing's settings and remain there after the
            // repeat. Target, choice, sequence and the prefix and suffix switches stay the
            // drawing's own: after a run with first number 10 and step 5, a repeat elsewhere uses
            // 10 and 5 with that drawing's target.
            own->setFirstNumberNumerate(last->firstNumberNumerate());
            own->setStepNumberNumerate(last->stepNumberNumerate());
            own->setSuffixTextNumerate(last->suffixTextNumerate());
            own->setPrefixTextNumerate(last->prefixTextNumerate());
            platform::UndoManager* undo = document.undoManager();
            if (undo)
                undo->beginUndoGrouping();
            // The selection is looked up when the repeat runs, not when it was logged.
            own->numerateDocument(document, mainDrawingSelection(delegate));
            if (undo) {
                undo->setActionName(localizedAppString("Auto Numerate"));
                undo->endUndoGrouping();
            }
        });
        repeat.logRepeatWithTarget(
            [&repeat] { repeat.repeatNumerate(); },
            [&repeat](std::vector<bool>& answers) { repeat.repeatNumerateMenuActionEnabled(answers); },
            localizedAppString("Auto Numerate"));
    }

private:
    VLDAppDelegate& delegate;
};

} // namespace

std::unique_ptr<VLDNumerateRunHooks> applicationNumerateHooks(VLDAppDelegate& delegate) {
    return std::make_unique<AppNumerateRunHooks>(delegate);
}

// Returns null when there is no main window, no document or no numbering settings. The panel keeps
// a reference to the document, so it must not outlive it.
std::unique_ptr<VLDNumeratePanel> makeMainDrawingNumeratePanel(VLDAppDelegate& delegate) {
    VLDMenuWindow* window = delegate.menus().mainWindowController();
    VLDDocument* document = window ? window->document() : nullptr;
    if (!document || !document->vldNumerate())
        return nullptr;
    return std::make_unique<VLDNumeratePanel>(
        *document, [&delegate] { return mainDrawingSelection(delegate); },
        applicationNumerateHooks(delegate));
}
