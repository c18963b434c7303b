#pragma once

#include "platform/Object.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class RunLoop;
class Timer;
} // namespace platform
class VLDAppMenus;
class VLDDocument;
class VLDMenuWindow;

// The Edit menu's Repeat item: the last repeatable command, performed again on whatever drawing is main,
// until two minutes after its last registration. Main thread only.
class VLDRepeatCommand {
public:
    // How long a registered command stays repeatable after its last registration.
    static constexpr double kRepeatClearInterval = 120;

    // What repeating does and its enable query, which appends one boolean telling whether it can run now.
    using Action = std::function<void()>;
    using EnableQuery = std::function<void(std::vector<bool>& answers)>;

    VLDRepeatCommand(VLDAppMenus& menus, platform::RunLoop& runLoop);
    ~VLDRepeatCommand();
    VLDRepeatCommand(const VLDRepeatCommand&) = delete;
    VLDRepeatCommand& operator=(const VLDRepeatCommand&) = delete;

    // Registers a command with a target of its own (bound into action and enable). A missing action,
    // query or name does nothing at all. A name already shown only restarts the two minutes: the first
    // registration under a name keeps its action.
    void logRepeatWithTarget(Action action, EnableQuery enable, std::string_view menuName);
    // Registers a command of the drawing view by its action and enable-query names; repeating asks the
    // drawing view that is main at that moment.
    void logRepeatWithViewAction(std::string_view action, std::string_view enableQuery,
                                 std::string_view menuName);

    // The Repeat item's command: beeps when nothing can be repeated.
    void repeatAction();
    // The Repeat item's validation: the command's query answered exactly one YES.
    bool repeatEnabled() const;
    // Back to the item's own title with nothing repeatable. firedTimer is the reset timer calling.
    void repeatClear(bool firedTimer = false);
    bool armed() const { return hasAction(); }
    const std::string& repeatMenuName() const { return repeatMenuNameStr; }

    // The last auto-numbering and duplicate-array settings, handed over by their sheets as what
    // repeating them does to a drawing; empty for none.
    void setLastNumerate(std::function<void(VLDDocument&)> numerate) { lastNumerate = std::move(numerate); }
    void setLastDupArray(std::function<void(VLDMenuWindow&)> duplicate) {
        lastDupArray = std::move(duplicate);
    }
    void repeatNumerate();
    void repeatNumerateMenuActionEnabled(std::vector<bool>& answers) const;
    void repeatAdvanceDuplicate();
    void repeatAdvanceDuplicateMenuActionEnabled(std::vector<bool>& answers) const;

private:
    bool hasAction() const { return static_cast<bool>(targetAction) || !viewAction.empty(); }
    void registerCommand(Action action, EnableQuery enable, std::string_view viewActionName,
                         std::string_view viewEnableName, std::string_view menuName);
    bool mainDrawingHasSelection() const;

    VLDAppMenus& menus;
    platform::RunLoop& runLoop;
    platform::Ref<platform::Timer> repeatClearTimer;
    Action targetAction;
    EnableQuery targetEnable;
    std::string viewAction;
    std::string viewEnable;
    // The item's own title, kept from the first registration on.
    std::string holdRepeatNameStr;
    bool holdingName = false;
    std::string repeatMenuNameStr;
    std::function<void(VLDDocument&)> lastNumerate;
    std::function<void(VLDMenuWindow&)> lastDupArray;
};
