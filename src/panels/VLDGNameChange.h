#pragma once

#include "platform/Object.h"

#include <optional>
#include <string>

class SheetWindow;
class VLDGInspectorPanel;
class VLDGRecord;

// The small editor the inspector opens on a double-clicked row: it edits the row's name, or the link
// reference of a bitmap image, and has the row's object take the text. A name given here is one undo
// step named after the command. The window shows label and value and calls ok or cancel. Main thread
// only.
class VLDGNameChange {
public:
    static constexpr const char* kNameLabel = "Name:";
    static constexpr const char* kLinkLabel = "xlink:href";
    static constexpr const char* kRenameActionName = "Rename";

    explicit VLDGNameChange(VLDGInspectorPanel& host) : hostGInspectorPanel(host) {}

    void runGNameChangeWithGRecord(VLDGRecord& record);
    void runGProperty2ChangeWithGRecord(VLDGRecord& record);
    // The record being edited; null when no editor is open.
    VLDGRecord* gRecord() const { return record.get(); }
    bool editsName() const { return nameChange; }
    const std::string& titleText() const { return title; }
    const std::string& valueText() const { return value; }
    void setValueText(std::string text) { value = std::move(text); }

    // Ends the editor and applies the value (none for an empty text); refusals show on errorWindow.
    void okGNameChangeButton(SheetWindow* errorWindow);
    void cancelGNameChangeButton();

private:
    void syncGNameChangePanel();
    void sheetDidEnd();
    void applyName(VLDGRecord& edited, const std::optional<std::string>& text, SheetWindow* errorWindow);

    VLDGInspectorPanel& hostGInspectorPanel;
    // Held while the editor is open: the drawing may change meanwhile and the outline rebuild its rows.
    platform::Ref<VLDGRecord> record;
    bool nameChange = false;
    bool property2Change = false;
    std::string title = kNameLabel;
    std::string value;
    std::optional<std::string> holdNameStr;
};
