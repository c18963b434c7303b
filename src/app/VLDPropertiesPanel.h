#pragma once

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDDocument;
class VLDProperties;

// What the properties sheet shows on screen; the Qt layer installs it. Without one the sheet runs unseen
// and tests drive its actions directly.
class VLDPropertiesView {
public:
    virtual ~VLDPropertiesView() = default;
    virtual void showSheet() = 0;
    virtual void closeSheet() = 0;
    // The controls follow the sheet's state again.
    virtual void sheetChanged() = 0;
    // The texts standing in the five fields and the four combo boxes now, typed or not confirmed.
    virtual void readFields() = 0;
};

// The document properties sheet of a drawing window: five text fields, four lists in combo boxes, the
// preview content and format. List edits go into the drawing's properties at once; OK keeps everything
// as one undoable "Change Drawing Properties", Cancel puts back the properties as the sheet found them,
// and Set as Default makes the entries the default properties of new drawings. Main thread only.
class VLDPropertiesPanel {
public:
    enum class List { projects, authors, organizations, keywords };
    enum class Mark { none, on, mixed };
    struct PopupItem {
        std::string title;
        bool enabled = true;
        bool separator = false;
        Mark mark = Mark::none;
    };
    struct Popup {
        std::vector<PopupItem> items;
        std::string selectedTitle;
        bool enabled = true;
    };
    struct Combo {
        std::vector<std::string> entries;
        // The entry shown as chosen; -1 for none.
        std::int64_t selected = -1;
        // The text in the box; nothing when the box gives no text value.
        std::optional<std::string> text;
    };
    struct SheetState {
        std::string title, version, copyright, description, comment;
        Combo projects, authors, organizations, keywords;
        Popup content, format;
    };

    explicit VLDPropertiesPanel(VLDDocument& document);
    ~VLDPropertiesPanel();

    void setView(VLDPropertiesView* sheetView) { view = sheetView; }
    // Where the texts of the controls are typed: the view's readFields writes them here.
    SheetState& sheetState() { return state; }
    const SheetState& sheetState() const { return state; }
    std::uint64_t rememberedIndex(List list) const;

    void runPropertiesPanel();
    void buildQuickLookContentPopup();
    void buildQuickLookFormatPopup();
    static std::string quickLookContentPageMenuTitle(std::int64_t page);
    void syncPropertiesPanel();
    void unloadProperties(VLDProperties& properties);
    void setComboIndices();
    void loadQuickLookContent(VLDProperties& properties, std::string_view title) const;
    static void loadQuickLookFormat(VLDProperties& properties, std::string_view title);
    // The undo step of OK, and redo's: the drawing's properties become first. It holds the drawing, not
    // the sheet, so it outlives the sheet.
    static void swapProperties(VLDDocument& document, const platform::PlistValue& first,
                               const platform::PlistValue& second);

    static bool isThisAnything(const std::vector<std::string>& list);
    static bool areTheseTheSame(const std::optional<std::vector<std::string>>& one,
                                const std::optional<std::vector<std::string>>& other);

    // The combo box of list confirmed with the text it gives (nothing for no text value).
    void listPropertiesAction(List list, const std::optional<std::string>& text);
    void clearListPropertiesAction(List list);
    void clearPropertiesAction();
    void quickLookContentAction(std::string_view title);
    void formatQuickLookAction(std::string_view title);
    void okPropertiesAction();
    void cancelPropertiesAction();
    void setAsDefaultAction();
    void helpPropertiesAction();

private:
    Combo& combo(List list);
    std::uint64_t& index(List list);
    std::int64_t pageCount() const;
    void readFields();
    static void makeEqualTo(VLDDocument& document, const platform::PlistValue& list);

    VLDDocument& document;
    VLDPropertiesView* view = nullptr;
    SheetState state;
    platform::PlistValue restorePropertiesDict;
    std::uint64_t projectsIndex = 0, authorsIndex = 0, organizationsIndex = 0, keywordsIndex = 0;
};
