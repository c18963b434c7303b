#pragma once

#include "foundation/StoredRepairs.h"

#include "platform/Calendar.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

template <typename Owner> struct VLDStoredField;
class VLDLibCollectionElement;
class VLDLibNameDataSource;
class VLDLibPalette;

// The model of one library: where its file lies, how its palette is laid out, its ordered element
// collection and when it was created, changed and saved. It writes and reads the library's whole
// dictionary, the content of the library file in both its forms. Main thread only.
class VLDLib : public platform::Object {
public:
    // The palette's presentations.
    static constexpr std::int32_t kPresentationElement = 1113;
    static constexpr std::int32_t kPresentationName = 1114;
    static constexpr std::int32_t kPresentationButton = 1115;

    VLDLib();
    ~VLDLib() override;

    // The name of a presentation code, localised when asked; none for other codes.
    static std::optional<std::string> presentationLibName(std::int32_t presentation, bool localize = false);
    // The code of a name (localised or not, as asked); a name not in the table gives the name
    // presentation.
    static std::int32_t presentationLibFromString(std::string_view name, bool localize = false);
    // The localised names in the order element, name, button.
    static const std::vector<std::string>& presentationLibStrings();
    // The "FilePath" of a configuration dictionary; none when it has none.
    static std::optional<std::string> returnLibPathWithConfigDict(const platform::PlistValue& configuration);

    const std::optional<std::string>& pathLib() const { return path; }
    void setPathLib(std::optional<std::string> value) { path = std::move(value); }
    const std::optional<std::string>& titleLib() const { return title; }
    void setTitleLib(std::optional<std::string> value) { title = std::move(value); }
    std::int32_t fileTypeLib() const { return fileType; }
    void setFileTypeLib(std::int32_t type) { fileType = type; }
    std::int32_t presentationLib() const { return presentation; }
    void setPresentationLib(std::int32_t value) { presentation = value; }
    std::int32_t nonButtonPresentationLib() const { return nonButtonPresentation; }
    void setNonButtonPresentationLib(std::int32_t value) { nonButtonPresentation = value; }
    const platform::Rect& paletteFrameLib() const { return paletteFrame; }
    // Each number held as a stored library's is read: the origin finite, the sides lengths.
    void setPaletteFrameLib(const platform::Rect& frame);
    platform::Size nonButtonPaletteSize() const { return nonButtonSize; }
    void setNonButtonPaletteSize(platform::Size size) {
        nonButtonSize = heldPaletteSize(size, nonButtonSize);
    }
    platform::Size buttonPaletteSize() const { return buttonSize; }
    void setButtonPaletteSize(platform::Size size) { buttonSize = heldPaletteSize(size, buttonSize); }
    std::uint64_t nByLibButtons() const { return buttonsAcross; }
    void setNByLibButtons(std::uint64_t count) { buttonsAcross = count; }
    bool verticalLibButtons() const { return verticalButtons; }
    void setVerticalLibButtons(bool vertical) { verticalButtons = vertical; }
    // The tag of the library's item in the application menus.
    std::int64_t menuTagLibrary() const { return menuTag; }
    void setMenuTagLibrary(std::int64_t tag) { menuTag = tag; }
    double nameGraphicViewHeightLib() const { return nameGraphicViewHeight; }
    void setNameGraphicViewHeightLib(double height) {
        nameGraphicViewHeight = vld_stored::heldLength(height, nameGraphicViewHeight);
    }

    const std::optional<platform::Date>& createTimeStamp() const { return created; }
    void setCreateTimeStamp(std::optional<platform::Date> date) { created = date; }
    const std::optional<platform::Date>& changeTimeStamp() const { return changed; }
    void setChangeTimeStamp(std::optional<platform::Date> date) { changed = date; }
    const std::optional<platform::Date>& saveTimeStamp() const { return saved; }
    void setSaveTimeStamp(std::optional<platform::Date> date) { saved = date; }

    // The root collection; never null.
    VLDLibCollectionElement& libCollectionElement() const { return *collection; }
    // The palette showing the library, when one does; not owned.
    VLDLibPalette* hostPalette() const { return palette; }
    void setHostPalette(VLDLibPalette* value) { palette = value; }
    // The rows of the name table showing the library; the library's own, never null.
    VLDLibNameDataSource& dataSourceNameLib() const { return *nameDataSource; }

    // The name freed of unassigned and control characters and of leading white space; the localised
    // "Graphic" when nothing is left.
    static std::string acceptableLibraryElementName(std::string_view name);
    // The name for a new or renamed element: freed of bad characters (the palette tells the user why,
    // when it was invalid) and numbered until no element of the library has it.
    std::string acceptableElementNameWithinNameStr(std::string_view name) const;

    // The folder joined with the title and the extension of the file type; none without a folder.
    std::optional<std::string> fullFilePathLib() const;
    // What identifies the library in pasteboard data: its full file path, else its title.
    std::optional<std::string> libIDString() const;
    // The palette's origin ("xFrame", "yFrame") and "FilePath" when known.
    platform::PlistValue returnConfigDict() const;

    // The element items of the library's submenu in the application menus: whether the item of the
    // element at index can act on the front drawing (one that only hands attributes over needs a
    // selection there), and putting that element into the front drawing.
    bool validateLibMenuItem(std::size_t index) const;
    void libMenuMainHit(std::size_t index) const;

    // The library dictionary: numbers at 12 digits; with the reverse-compatible form shared values are
    // written once into "ArchiveMatchStore", otherwise every graphic in full.
    platform::PlistValue propertyListRepresentation() const;
    // Loads a library dictionary: missing keys keep their fields, "LibCollection" replaces the
    // collection.
    void loadPropertyListRepresentation(const platform::PlistValue& library);
    // A palette size as its setters and a stored library keep it: each side a length, one that is no
    // number keeping current's.
    static platform::Size heldPaletteSize(platform::Size size, platform::Size current);

private:
    static std::span<const VLDStoredField<VLDLib>> storedFields();

    std::optional<std::string> path;
    std::optional<std::string> title;
    std::int32_t fileType;
    std::int32_t presentation = kPresentationName;
    platform::Rect paletteFrame;
    platform::Size nonButtonSize;
    platform::Size buttonSize;
    std::uint64_t buttonsAcross = 0;
    bool verticalButtons = true;
    std::int32_t nonButtonPresentation = kPresentationName;
    double nameGraphicViewHeight;
    std::int64_t menuTag = 0;
    platform::Ref<VLDLibCollectionElement> collection;
    platform::Ref<VLDLibNameDataSource> nameDataSource;
    VLDLibPalette* palette = nullptr;
    std::optional<platform::Date> created;
    std::optional<platform::Date> changed;
    std::optional<platform::Date> saved;
};
