#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <optional>
#include <vector>

class VLDTabs;
class VLDTextArea;

// A text area's list of tab sets kept in step with its text: sets following insertions and deletions, a
// set merged over part of the text, and the tab and paragraph data of a range for the pasteboard. Every
// change of the list is an undo step, so that undoing an edit brings the leaders back with the text. Made
// for one call; the list itself is the text area's stored field. Main thread only.
class VLDTextAreaTabSets {
public:
    explicit VLDTextAreaTabSets(VLDTextArea& area) : area(area) {}

    void swapWithUndoTabsArray(std::vector<platform::Ref<VLDTabs>> newTabs,
                               std::vector<platform::Ref<VLDTabs>> oldTabs);
    // The set merged into the list over range: sets it covers go, sets it cuts keep their parts outside
    // it. A set equal to one already over exactly that range records nothing.
    void setGraphicTabsWithRange(const VLDTabs& tabs, platform::Range range);
    // The list becomes this one set, with undo.
    void fullRangeSetGraphicTabs(const platform::Ref<VLDTabs>& tabs);
    // The sets follow an edit: a deletion shrinks, moves or removes them, an insertion grows the set it
    // touches and moves those after it.
    void checkTabsDeletingRange(platform::Range deleted);
    void checkTabsInsertingRange(platform::Range inserted);

    // The set as a binary property list, its range left out.
    static std::optional<platform::PlistData> tabsDataOfSet(const VLDTabs& set);
    // The first set meeting range (its own range left out), as a binary property list; none when no set
    // meets it.
    static std::optional<platform::PlistData> tabsDataForRange(const VLDTextArea& text,
                                                               platform::Range range);
    // The paragraph at range's start, as a binary property list; none past the text or without a style.
    static std::optional<platform::PlistData> paragraphDataForRange(const VLDTextArea& text,
                                                                    platform::Range range);

private:
    VLDTextArea& area;
};
