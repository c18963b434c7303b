/*
 * Keeps one repeatable command, stored either as two closures or as two names for the drawing
 * view, and performs it again on request. Both public registration calls check their arguments and
 * meet in registerCommand, which retitles the menu item tagged kRepeatItemTag and restarts a
 * one-shot timer. When that timer fires, repeatClear drops the command and puts the item's own
 * title back. The numbering and duplicate-array repeats are closures of their own, which the timer
 * leaves alone.
 */
#include "app/VLDRepeatCommand.h"

#include "app/VLDAppMenus.h"
#include "app/VLDMenuView.h"
#include "app/VLDMenuWindow.h"
#include "model/VLDGraphicRef.h"
#include "preferences/VLDMenuTags.h"
#include "tools/VLDMenuHooks.h"

#include "platform/Image.h"
#include "platform/Menu.h"
#include "platform/RunLoop.h"
#include "platform/Sound.h"
#include "platform/Timer.h"

VLDRepeatCommand::VLDRepeatCommand(VLDAppMenus& appMenus, platform::RunLoop& loop)
    : menus(appMenus), runLoop(loop) {}

VLDRepeatCommand::~VLDRepeatCommand() {
    // The timer's closure holds this object's address, so a timer that is still pending has to be
    // stopped before the object goes.
    if (repeatClearTimer)
        repeatClearTimer->invalidate();
}

void VLDRepeatCommand::logRepeatWithTarget(Action action, EnableQuery enable, std::string_view menuName) {
    if (!action || !enable)
        return;
    registerCommand(std::move(action), std::move(enable), {}, {}, menuName);
}

void VLDRepeatCommand::logRepeatWithViewAction(std::string_view action, std::string_view enableQuery,
                                               std::string_view menuName) {
    if (action.empty() || enableQuery.empty())
        return;
    registerCommand({}, {}, action, enableQuery, menuName);
}

void VLDRepeatCommand::registerCommand(Action action, EnableQuery enable, std::string_view viewActionName,
                                       std::string_view viewEnableName, std::string_view menuName) {
    if (menuName.empty())
        return;
    // hasAction() matters here: after repeatClear the stored name equals the held title, so a
    // command registered under that very name would otherwise pass for the current one and not be
    // stored.
    if (!hasAction() || menuName != repeatMenuNameStr) {
        platform::MenuItem* item = VLDAppMenus::menuItemWithTag(kRepeatItemTag);
        // Taken once. On a later registration the item may already show the previous command's
        // name, which would then come back as the item's own title.
        if (!holdingName && item) {
            holdRepeatNameStr = item->title();
            holdingName = true;
        }
        // Both forms are overwritten together, the unused one with empty values. A left-over
        // targetAction would win over a new view command in repeatAction.
        targetAction = std::move(action);
        targetEnable = std::move(enable);
        viewAction = std::string(viewActionName);
        viewEnable = std::string(viewEnableName);
        repeatMenuNameStr = std::string(menuName);
        if (item)
            item->setTitle(repeatMenuNameStr);
    }
    if (repeatClearTimer)
        repeatClearTimer->invalidate();
    repeatClearTimer = platform::Timer::timerWithTimeInterval(
        kRepeatClearInterval, false, [this](platform::Timer&) { repeatClear(true); });
    runLoop.addTimer(repeatClearTimer);
}

void VLDRepeatCommand::repeatClear(bool firedTimer) {
    // A timer that fired has invalidated itself already.
    if (repeatClearTimer && !firedTimer)
        repeatClearTimer->invalidate();
    repeatClearTimer = nullptr;
    targetAction = {};
    targetEnable = {};
    viewAction.clear();
    viewEnable.clear();
    repeatMenuNameStr = holdRepeatNameStr;
    if (holdingName)
        if (platform::MenuItem* item = VLDAppMenus::menuItemWithTag(kRepeatItemTag)) {
            item->setTitle(holdRepeatNameStr);
            item->setImage(nullptr);
        }
}

void VLDRepeatCommand::repeatAction() {
    if (!hasAction()) {
        platform::Sound::beep();
        return;
    }
    if (targetAction) {
        // The action may register again, replacing what is stored: run a copy.
        const Action action = targetAction;
        action();
        return;
    }
    VLDMenuWindow* window = menus.mainAppMainWindowController();
    VLDMenuView* view = window ? window->graphicView() : nullptr;
    if (!view) {
        platform::Sound::beep();
        return;
    }
    // Copied for the same reason as the closure above: a registration made during the call would
    // rewrite viewAction.
    const std::string action = viewAction;
    view->performRepeatAction(action);
}

bool VLDRepeatCommand::repeatEnabled() const {
    if (!targetEnable && viewEnable.empty())
        return false;
    std::vector<bool> answers;
    answers.reserve(1);
    if (targetEnable) {
        targetEnable(answers);
    } else {
        VLDMenuWindow* window = menus.mainAppMainWindowController();
        VLDMenuView* view = window ? window->graphicView() : nullptr;
        if (!view)
            return false;
        view->repeatActionEnabled(viewEnable, answers);
    }
    // A single true enables the item; no answer, a single false or two answers all leave it
    // disabled.
    return answers.size() == 1 && answers.front();
}

bool VLDRepeatCommand::mainDrawingHasSelection() const {
    VLDMenuView* view = menus.mainDrawingView();
    return view && !view->selectedGraphics().empty();
}

void VLDRepeatCommand::repeatNumerateMenuActionEnabled(std::vector<bool>& answers) const {
    // Appends exactly one answer, the form an EnableQuery has to give.
    answers.push_back(static_cast<bool>(lastNumerate) && mainDrawingHasSelection());
}

void VLDRepeatCommand::repeatNumerate() {
    VLDMenuWindow* window = menus.mainWindowController();
    VLDDocument* document = window ? window->document() : nullptr;
    if (lastNumerate && document)
        lastNumerate(*document);
}

void VLDRepeatCommand::repeatAdvanceDuplicateMenuActionEnabled(std::vector<bool>& answers) const {
    answers.push_back(static_cast<bool>(lastDupArray) && mainDrawingHasSelection());
}

void VLDRepeatCommand::repeatAdvanceDuplicate() {
    VLDMenuWindow* window = menus.mainWindowController();
    if (lastDupArray && window)
        lastDupArray(*window);
}
