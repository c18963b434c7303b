#pragma once

#include "platform/Object.h"

#include <string>
#include <string_view>
#include <vector>

class VLDDocument;
class VLDDocumentView;
class VLDDocumentWindowController;
class VLDToolbarItem;

// The platform's own standard items a drawing's toolbar may also show; the toolbar makes them itself.
inline constexpr std::string_view NSToolbarPrintItemIdentifier = "NSToolbarPrintItemIdentifier";
inline constexpr std::string_view NSToolbarShowColorsItemIdentifier = "NSToolbarShowColorsItemIdentifier";
// An identifier that older configurations may hold in the spacer's place.
inline constexpr std::string_view kFullScreenSpaceToolbarItemIdentifier =
    "FullScreenSpaceToolbarItemIdentifier";
inline constexpr std::string_view kSpaceToolbarItemIdentifier = "VLDSpaceToolbarItemIdentifier";

// Decides what a drawing window's toolbar may hold: the identifiers the user may place (in the order the
// customisation dialog shows them), the ones a new toolbar starts with, the ones that show a selected
// state, and a fresh item for any identifier. Item identifiers are the keys of saved toolbar
// configurations and remembered choices, so they are spelled as they always were. Main thread only.
class VLDDocToolbarDelegate : public platform::Object {
public:
    // One item builder: its name and the identifier its item carries.
    struct Builder {
        std::string_view name;
        std::string_view identifier;
    };

    // The three references are not owned; cleanControllerTriad clears them.
    VLDDocToolbarDelegate(VLDDocumentWindowController* controller, VLDDocument* document,
                          VLDDocumentView* view);
    ~VLDDocToolbarDelegate() override;

    void cleanControllerTriad();
    VLDDocumentWindowController* graphicController() const { return controller; }
    VLDDocument* graphicDocument() const { return document; }
    VLDDocumentView* graphicView() const { return view; }

    // A new item on every call, whatever the insertion flag; null for an identifier no builder answers,
    // the platform's own identifiers included.
    platform::Ref<VLDToolbarItem> itemForItemIdentifier(std::string_view identifier,
                                                        bool willBeInserted) const;
    const std::vector<std::string>& toolbarAllowedItemIdentifiers() const { return allowed; }
    const std::vector<std::string>& toolbarDefaultItemIdentifiers() const { return defaults; }
    // One list for every window, made on first request.
    static const std::vector<std::string>& toolbarSelectableItemIdentifiers();

    // The spacer's action.
    void doNothingSpaceToolAction(VLDToolbarItem& sender) const;

    // Every builder, the spacer's first.
    static const std::vector<Builder>& builders();
    // The item of the named builder; null for an unknown name.
    platform::Ref<VLDToolbarItem> buildItem(std::string_view builderName) const;

private:
    VLDDocumentWindowController* controller;
    VLDDocument* document;
    VLDDocumentView* view;
    std::vector<std::string> allowed;
    std::vector<std::string> defaults;
};
