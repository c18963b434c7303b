/*
 * Lets a test watch or steer the delegate's calls through one object that implements six hook
 * interfaces. The delegate calls an interface's virtual, the private override picks the matching
 * std::function member, and that member runs if it holds a function. The members are read at call
 * time, so a test may set or replace them after installing the fake. Nothing is recorded here: a
 * test that needs a count or an order of calls keeps it in its own lambdas.
 */
#pragma once

#include "app/VLDAppDelegate.h"
#include "app/VLDShellFontMapHooks.h"
#include "app/VLDShellMenuHooks.h"
#include "app/VLDShellPanelHooks.h"
#include "app/VLDShellPasteboardHooks.h"
#include "app/VLDShellSpellingHooks.h"
#include "app/VLDShellWindowHooks.h"

#include <functional>
#include <string>

// Every part the application delegate asks, answered by the functions a test sets (an unset one does
// nothing and a query answers no); installOn puts it in place of the parts the delegate made itself.
class ShellHooksFake final : public VLDShellMenuHooks,
                             public VLDShellPanelHooks,
                             public VLDShellSpellingHooks,
                             public VLDShellFontMapHooks,
                             public VLDShellPasteboardHooks,
                             public VLDShellWindowHooks {
public:
    // Each this converts to the base that the entry at its position expects, so all six entries
    // lead back to this one object.
    void installOn(VLDAppDelegate& delegate) { delegate.hooks() = {this, this, this, this, this, this}; }

    std::function<void()> setupMenuWatchStep, prepareFileMenusStep, prepareTextSpellingMenusStep,
        prepareOpaqueCopyMenuStep, releaseFontFamilyMenuStep, buildFontFamilyMenuStep;
    std::function<void(const platform::PlistArray&)> loadFilletHistoryStep;
    // Takes the record by reference, so what the function writes lands in the caller's object.
    std::function<void(VLDPanelStates&)> grabPanelStatesStep;
    std::function<void()> prepareRecentLayoutsMenuStep, prepareRecentToolbarsMenuStep;
    std::function<bool()> spellingPanelVisibleAnswer;
    std::function<void()> closeSpellingPanelStep;
    std::function<void(const std::string&)> loadFontMapSetNamedStep;
    std::function<void(VLDDocument&)> pasteIntoNewDrawingStep;
    std::function<void()> punchPendingPasteboardsStep, setupSystemPanelCheckMarkCheckingStep, terminateStep;

private:
    // Calling an empty std::function throws std::bad_function_call, so an unset step has to be
    // skipped here.
    static void run(const std::function<void()>& step) {
        if (step)
            step();
    }
    void setupMenuWatch() override { run(setupMenuWatchStep); }
    void prepareFileMenus() override { run(prepareFileMenusStep); }
    void prepareTextSpellingMenus() override { run(prepareTextSpellingMenusStep); }
    void prepareOpaqueCopyMenu() override { run(prepareOpaqueCopyMenuStep); }
    // Steps with an argument can't go through run, which takes functions without parameters, so
    // they repeat its check.
    void loadFilletHistory(const platform::PlistArray& radii) override {
        if (loadFilletHistoryStep)
            loadFilletHistoryStep(radii);
    }
    void releaseFontFamilyMenu() override { run(releaseFontFamilyMenuStep); }
    void buildFontFamilyMenu() override { run(buildFontFamilyMenuStep); }
    void grabPanelStates(VLDPanelStates& record) override {
        if (grabPanelStatesStep)
            grabPanelStatesStep(record);
    }
    void prepareRecentLayoutsMenu() override { run(prepareRecentLayoutsMenuStep); }
    void prepareRecentToolbarsMenu() override { run(prepareRecentToolbarsMenuStep); }
    // The left operand is false for an unset function, so the right one is not called then.
    bool spellingPanelVisible() const override {
        return spellingPanelVisibleAnswer && spellingPanelVisibleAnswer();
    }
    void closeSpellingPanel() override { run(closeSpellingPanelStep); }
    void loadFontMapSetNamed(const std::string& name) override {
        if (loadFontMapSetNamedStep)
            loadFontMapSetNamedStep(name);
    }
    void pasteIntoNewDrawing(VLDDocument& drawing) override {
        if (pasteIntoNewDrawingStep)
            pasteIntoNewDrawingStep(drawing);
    }
    void punchPendingPasteboards() override { run(punchPendingPasteboardsStep); }
    void setupSystemPanelCheckMarkChecking() override { run(setupSystemPanelCheckMarkCheckingStep); }
    void terminate() override { run(terminateStep); }
};
