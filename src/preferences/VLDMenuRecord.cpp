#include "preferences/VLDMenuRecord.h"

#include "preferences/VLDAppHooks.h"
#include "preferences/VLDLibMenuTarget.h"

#include "foundation/VLDStoredFields.h"

#include "platform/Event.h"
#include "platform/Menu.h"

#include <algorithm>
#include <array>

using platform::MenuItem;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kMenuNamesKey = "MenuNames";
constexpr std::string_view kCommandKeyKey = "CommandKey";
constexpr std::string_view kUserMenuStringKey = "UserMenuString";
constexpr std::string_view kTagKey = "TagMenuRecord";
// The longest UTF-8 character.
constexpr std::size_t kLongestKeyBytes = 4;

struct ModifierKey {
    platform::ModifierFlags flag;
    std::string_view key;
};
// The modifiers a record keeps; Shift is told by the letter case of the key instead.
constexpr std::array<ModifierKey, 6> kModifierKeys = {{
    {platform::kControlKeyFlag, "Control"},
    {platform::kOptionKeyFlag, "Alternate"},
    {platform::kCommandKeyFlag, "Command"},
    {platform::kNumericPadKeyFlag, "NumericPad"},
    {platform::kHelpKeyFlag, "HelpKey"},
    {platform::kFunctionKeyFlag, "FunctionKey"},
}};

// The glyphs shown before a key, in their order.
constexpr std::string_view kShiftGlyph = "\u21E7 ";
constexpr std::string_view kCommandGlyph = "\u2318 ";
constexpr std::string_view kOptionGlyph = "\u2325 ";
constexpr std::string_view kControlGlyph = "\u2303 ";

// The title of an untitled item of the menu bar: the application menu.
constexpr std::string_view kApplicationMenuTitle = "Velonmar 8";

// Function keys F1 to F35 as key-equivalent characters.
constexpr char32_t kFirstFunctionKey = 0xF704;
constexpr char32_t kLastFunctionKey = 0xF726;

// The windows menu: its untagged items are the open windows, which no record keeps.
constexpr std::int64_t kWindowsMenuTag = 800000;

// Items whose submenus the program rebuilds itself; their items get no records.
bool submenuNotRecorded(std::int64_t tag) {
    return tag == 9729000 || tag == 9905002 || tag == 9905003 || tag == 9905009;
}

// Items the user may not change.
bool isLockedTag(std::int64_t tag) {
    return (tag >= 718001 && tag <= 718004) || tag == 801000 || tag == 9516004 || tag == 9516005 ||
           tag == 9524002 || submenuNotRecorded(tag) || (tag >= 9908000 && tag <= 9909000);
}

// The first code point of a UTF-8 text when it is a three-byte one (where the function keys lie); 0
// otherwise.
char32_t firstThreeByteCodePoint(std::string_view text) {
    if (text.size() < 3)
        return 0;
    const auto b0 = static_cast<unsigned char>(text[0]), b1 = static_cast<unsigned char>(text[1]),
               b2 = static_cast<unsigned char>(text[2]);
    if ((b0 & 0xF0) != 0xE0 || (b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80)
        return 0;
    return (static_cast<char32_t>(b0 & 0x0F) << 12) | (static_cast<char32_t>(b1 & 0x3F) << 6) | (b2 & 0x3F);
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

const VLDLibMenuTarget* libraryTarget(const MenuItem& item) {
    return dynamic_cast<const VLDLibMenuTarget*>(item.target());
}

// Whether a child record is the submenu item's by its tag.
bool tagMatches(const VLDMenuRecord& child, const MenuItem& item) {
    return child.tagMenuRecord() != 0 && child.tagMenuRecord() == item.tag();
}

// Whether a child record is the submenu item's by its path: the item's title under the parent's title.
bool pathMatches(const VLDMenuRecord& child, const MenuItem& item, const std::string& parentTitle) {
    const std::vector<std::string>& path = child.menuNames();
    return path.size() >= 2 && path.back() == item.title() && path[path.size() - 2] == parentTitle;
}

// A tag stored as a number or as the text of a whole number; anything else is no tag.
std::optional<std::int64_t> wholeNumber(const PlistValue& value) {
    if (value.isNumber())
        return value.integerValue();
    const std::string* text = value.asString();
    if (!text || text->empty() || text->size() > 19)
        return std::nullopt;
    const std::size_t digitsFrom = (*text)[0] == '-' ? 1 : 0;
    if (digitsFrom == text->size() || !std::all_of(text->begin() + static_cast<std::ptrdiff_t>(digitsFrom),
                                                   text->end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return value.integerValue();
}

std::optional<std::vector<std::string>> stringArray(const PlistValue& value) {
    const platform::PlistArray* array = value.asArray();
    if (!array)
        return std::nullopt;
    std::vector<std::string> strings;
    strings.reserve(array->size());
    for (const PlistValue& element : *array) {
        const std::string* text = element.asString();
        if (!text)
            return std::nullopt;
        strings.push_back(*text);
    }
    return strings;
}

} // namespace

Ref<VLDMenuRecord> VLDMenuRecord::copy() const {
    Ref<VLDMenuRecord> record = platform::make<VLDMenuRecord>();
    record->names = names;
    record->key = key;
    record->mask = mask;
    record->userTitle = userTitle;
    record->allowed = allowed;
    record->tag = tag;
    record->children.reserve(children.size());
    for (const Ref<VLDMenuRecord>& child : children)
        record->children.push_back(child->copy());
    return record;
}

Ref<VLDMenuRecord> VLDMenuRecord::menuRecordWithMenuItem(const MenuItem& item, const VLDMenuRecord* parent) {
    Ref<VLDMenuRecord> record = platform::make<VLDMenuRecord>();
    // Set first: the records of the submenu check their parent item's tag through it.
    record->tag = item.tag();
    std::string title;
    if (item.isSeparatorItem()) {
        title = kMenuSeparatorTitle;
        record->allowed = false;
    } else {
        title = item.title();
        if (title.empty() && !parent)
            title = kApplicationMenuTitle;
    }
    if (title.empty()) {
        const VLDLibMenuTarget* library = libraryTarget(item);
        if (library && item.tag() >= 0 && static_cast<std::uint64_t>(item.tag()) < library->libElementCount())
            title = library->nameElementAtIndex(static_cast<std::size_t>(item.tag()));
    }
    if (parent)
        record->names = parent->names;
    record->names.push_back(std::move(title));

    if (item.hasSubmenu() && !submenuNotRecorded(item.tag())) {
        for (const Ref<MenuItem>& subitem : item.submenu()->items()) {
            if (Ref<VLDMenuRecord> child = menuRecordWithMenuItem(*subitem, record.get()))
                record->children.push_back(std::move(child));
        }
    } else if (!item.keyEquivalent().empty()) {
        record->key = item.keyEquivalent();
        record->mask = item.keyEquivalentModifierMask();
    }

    if (isLockedTag(item.tag()))
        record->allowed = false;
    else if (parent && !item.isSeparatorItem() && item.tag() == 0 && parent->tag == kWindowsMenuTag)
        return nullptr;
    return record;
}

std::string VLDMenuRecord::checkForFunctionKeysWithString(std::string_view text) {
    const char32_t c = firstThreeByteCodePoint(text);
    if (c >= kFirstFunctionKey && c <= kLastFunctionKey)
        return "F" + std::to_string(c - kFirstFunctionKey + 1);
    return std::string(text);
}

bool VLDMenuRecord::menuRecordMatchesMenuRecord(const VLDMenuRecord& other) const {
    if (names.size() != other.names.size())
        return false;
    return (other.tag != 0 && other.tag == tag) || names.empty() || names == other.names;
}

VLDMenuRecord* VLDMenuRecord::matchingMenuRecordWithMenuRecords(const VLDMenuRecords& records) const {
    for (const Ref<VLDMenuRecord>& record : records) {
        if (menuRecordMatchesMenuRecord(*record))
            return record.get();
    }
    return nullptr;
}

VLDMenuRecord* VLDMenuRecord::menuRecordMatchingMenuRecord(const VLDMenuRecord& record) {
    if (menuRecordMatchesMenuRecord(record))
        return this;
    for (const Ref<VLDMenuRecord>& child : children) {
        if (VLDMenuRecord* found = child->menuRecordMatchingMenuRecord(record))
            return found;
    }
    return nullptr;
}

void VLDMenuRecord::applyChangesFromRecord(const VLDMenuRecord& other) {
    const bool keepsTitle =
        other.userTitle && !other.userTitle->empty() && (names.empty() || *other.userTitle != names.back());
    userTitle = keepsTitle ? other.userTitle : std::nullopt;
    key = other.key;
    mask = other.mask;
}

Ref<VLDMenuRecord> VLDMenuRecord::menuRecordOverloadedWithMenuRecords(const VLDMenuRecords& list) const {
    Ref<VLDMenuRecord> record = copy();
    if (!allowed)
        return record;
    if (const VLDMenuRecord* match = matchingMenuRecordWithMenuRecords(list))
        record->applyChangesFromRecord(*match);
    for (std::size_t i = 0; i < children.size(); ++i)
        record->children[i] = children[i]->menuRecordOverloadedWithMenuRecords(list);
    return record;
}

void VLDMenuRecord::reloadWithMaster(const VLDMenuRecords& master, const VLDMenuRecords* overload) {
    if (!allowed)
        return;
    const VLDMenuRecord* masterMatch = matchingMenuRecordWithMenuRecords(master);
    if (masterMatch)
        applyChangesFromRecord(*masterMatch);
    if (overload) {
        if (const VLDMenuRecord* overloadMatch = matchingMenuRecordWithMenuRecords(*overload))
            applyChangesFromRecord(*overloadMatch);
    }
    if (!masterMatch || children.size() != masterMatch->children.size())
        return;
    for (const Ref<VLDMenuRecord>& child : children)
        child->reloadWithMaster(masterMatch->children, overload);
}

bool VLDMenuRecord::anyDifferenceWithRecord(const VLDMenuRecord& other) const {
    return key != other.key || userTitle != other.userTitle || mask != other.mask;
}

Ref<VLDMenuRecord> VLDMenuRecord::overlayMenuRecord(const VLDMenuRecord* record) {
    Ref<VLDMenuRecord> before = copy();
    if (record) {
        key = record->key;
        mask = record->mask;
        userTitle = record->userTitle;
    }
    return before;
}

std::string VLDMenuRecord::fullPathDisplayString() const {
    std::string text = ":";
    for (const std::string& name : names)
        text += name + ":";
    return text;
}

std::string VLDMenuRecord::commandKeyDisplayString() const {
    if (!hasKey())
        return std::string();
    if (mask == 0)
        return checkForFunctionKeysWithString(*key);
    const bool hasLetter = std::any_of(key->begin(), key->end(), isAsciiLetter);
    const bool hasUpper = std::any_of(key->begin(), key->end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    std::string keyPart;
    if (!hasLetter) {
        keyPart = checkForFunctionKeysWithString(*key);
    } else if (hasUpper) {
        keyPart = *key;
    } else {
        keyPart = *key;
        std::transform(keyPart.begin(), keyPart.end(), keyPart.begin(),
                       [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    }
    std::string text;
    if (hasUpper)
        text += kShiftGlyph;
    if (mask & platform::kCommandKeyFlag)
        text += kCommandGlyph;
    if (mask & platform::kOptionKeyFlag)
        text += kOptionGlyph;
    if (mask & platform::kControlKeyFlag)
        text += kControlGlyph;
    return text + keyPart;
}

bool VLDMenuRecord::commandKeyPresent() const {
    return mask != 0 && hasKey();
}

VLDMenuRecord* VLDMenuRecord::menuRecordMatchingCommandKeysWithMenuRecord(const VLDMenuRecord& record) {
    if (!record.commandKeyPresent())
        return nullptr;
    if (!children.empty()) {
        for (const Ref<VLDMenuRecord>& child : children) {
            if (VLDMenuRecord* found = child->menuRecordMatchingCommandKeysWithMenuRecord(record))
                return found;
        }
        return nullptr;
    }
    if (commandKeyPresent() && !menuRecordMatchesMenuRecord(record) && mask == record.mask &&
        *key == *record.key)
        return this;
    return nullptr;
}

bool VLDMenuRecord::setAndRecordMenuItem(const MenuItem& item, std::string_view newTitle,
                                         const MenuItem* parentItem) {
    const std::string current = userTitle ? *userTitle : (names.empty() ? std::string() : names.back());
    if (current.empty())
        return false;
    if (!parentItem && !item.title().empty() && item.title() == current) {
        tag = item.tag();
        if (userTitle)
            userTitle = std::string(newTitle);
        else
            names.back() = std::string(newTitle);
        return true;
    }
    if (children.empty() || !parentItem || parentItem->title().empty())
        return false;
    // Below the parent item's own record, the item is looked for among its children without a parent.
    const MenuItem* childParent = parentItem->title() == current ? nullptr : parentItem;
    for (const Ref<VLDMenuRecord>& child : children) {
        if (child->setAndRecordMenuItem(item, newTitle, childParent))
            return true;
    }
    return false;
}

void VLDMenuRecord::applyToMenuItem(MenuItem& item) const {
    if (item.isSeparatorItem() || !allowed)
        return;
    const std::string title = displayedTitle();
    if (item.title() != title && (!libraryTarget(item) || (appHooks() && appHooks()->showNamesMyMenu())))
        item.setTitle(title);
    if (!item.hasSubmenu()) {
        if (key) {
            item.setKeyEquivalent(*key);
            item.setKeyEquivalentModifierMask(mask);
        } else {
            item.setKeyEquivalent(std::string());
        }
        return;
    }
    const std::vector<Ref<MenuItem>>& subitems = item.submenu()->items();
    if (children.empty() || subitems.empty())
        return;
    const bool sameCount = subitems.size() == children.size();
    for (std::size_t i = 0; i < subitems.size(); ++i) {
        MenuItem& subitem = *subitems[i];
        if (subitem.isSeparatorItem() || subitem.title().empty())
            continue;
        if (sameCount && (tagMatches(*children[i], subitem) || pathMatches(*children[i], subitem, title))) {
            children[i]->applyToMenuItem(subitem);
            continue;
        }
        // Menus rebuilt since the records were taken: the tag finds the record; the path rule is tried
        // on the first record only.
        for (std::size_t k = 0; k < children.size(); ++k) {
            if (tagMatches(*children[k], subitem) || (k == 0 && pathMatches(*children[k], subitem, title))) {
                children[k]->applyToMenuItem(subitem);
                break;
            }
        }
    }
}

std::string VLDMenuRecord::displayedTitle() const {
    if (userTitle)
        return *userTitle;
    return names.empty() ? std::string() : names.back();
}

namespace {

using MenuRecordField = VLDStoredField<VLDMenuRecord>;

// One modifier of the mask under its own key: "YES" while its bit is set, nothing otherwise; only "YES"
// sets the bit, as the program writes it, so a record without the key has it clear. Read in key order.
template <std::size_t Index> constexpr MenuRecordField modifierField() {
    return MenuRecordField::custom(
        kModifierKeys[Index].key,
        [](const VLDMenuRecord& record, platform::PlistDictionary& list, std::string_view key) {
            if (record.commandKeyMask() & kModifierKeys[Index].flag)
                list.set(std::string(key), PlistValue::string("YES"));
        },
        [](VLDMenuRecord& record, const PlistValue& list, std::string_view key) {
            // The mask is made afresh from the six keys: the first starts it from nothing.
            const std::uint64_t bit = kModifierKeys[Index].flag;
            const std::uint64_t others = Index == 0 ? 0 : record.commandKeyMask() & ~bit;
            const std::string* flag = list[key].asString();
            record.setCommandKeyMask(flag && *flag == "YES" ? others | bit : others);
        });
}

} // namespace

std::span<const VLDStoredField<VLDMenuRecord>> VLDMenuRecord::storedFields() {
    using V = VLDMenuRecord;
    static_assert(kModifierKeys.size() == 6);
    static constexpr MenuRecordField fields[] = {
        // The path of titles, read only when every entry is a text.
        MenuRecordField::custom(
            kMenuNamesKey,
            [](const V& record, platform::PlistDictionary& list, std::string_view key) {
                if (record.names.empty())
                    return;
                PlistValue path = PlistValue::array();
                for (const std::string& name : record.names)
                    path.append(PlistValue::string(name));
                list.set(std::string(key), std::move(path));
            },
            [](V& record, const PlistValue& list, std::string_view key) {
                if (std::optional<std::vector<std::string>> path = stringArray(list[key]))
                    record.names = std::move(*path);
            }),
        // A key is one character; a longer text is no key this program wrote and is passed over.
        MenuRecordField::optionalText<&V::key>(kCommandKeyKey)
            .readWith([](V& record, const PlistValue& list, std::string_view key) {
                if (const std::string* character = list[key].asString();
                    character && character->size() <= kLongestKeyBytes)
                    record.key = *character;
            }),
        modifierField<0>(),
        modifierField<1>(),
        modifierField<2>(),
        modifierField<3>(),
        modifierField<4>(),
        modifierField<5>(),
        // The user's own title, written only where it differs from the item's.
        MenuRecordField::optionalText<&V::userTitle>(kUserMenuStringKey).writtenWhen([](const V& record) {
            return record.userTitle && !record.userTitle->empty() && !record.names.empty() &&
                   *record.userTitle != record.names.back();
        }),
        // A tag of 0 is no tag; read from a number or the text of a whole number.
        MenuRecordField::custom(
            kTagKey,
            [](const V& record, platform::PlistDictionary& list, std::string_view key) {
                if (record.tag != 0)
                    list.set(std::string(key), PlistValue::string(std::to_string(record.tag)));
            },
            [](V& record, const PlistValue& list, std::string_view key) {
                if (const std::optional<std::int64_t> storedTag = wholeNumber(list[key]))
                    record.tag = *storedTag;
            }),
    };
    return fields;
}

PlistValue VLDMenuRecord::propertyListRepresentation() const {
    platform::PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return PlistValue::dictionary(std::move(list));
}

void VLDMenuRecord::loadPropertyListRepresentation(const PlistValue& list) {
    readStoredFields(storedFields(), list, *this);
}
