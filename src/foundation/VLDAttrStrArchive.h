#pragma once

#include "foundation/VLDPersistence.h"

#include "platform/AttributedString.h"
#include "platform/PlistValue.h"

#include <optional>

class VLDArchiveStore;

// An attributed string written as its plain "String" plus its attribute runs, each run's attributes kept
// once in the archive store: "TextAttribute" for a string of one run, "TextAttributes" (range, reference,
// range, reference, …) for several. The result is a plain dictionary, not itself kept in the store.
class VLDAttrStrArchive : public VLDPersistence {
public:
    const platform::Ref<const platform::AttributedString>& attrStr() const { return string; }
    void setAttrStr(platform::Ref<const platform::AttributedString> value) { string = std::move(value); }
    // Not owned: the store means something only during the pass that set it.
    void setArchiveStoreRef(VLDArchiveStore* store) { archiveStore = store; }

    platform::PlistValue propertyListRepresentation() const override;
    // Rebuilds the string from its runs. Runs whose range is empty or reaches past the text are left out
    // with their text; text without usable runs gets the default font for new text at 12 points.
    void loadPropertyListRepresentation(const platform::PlistValue& propertyList) override;

private:
    platform::Ref<const platform::AttributedString> string;
    VLDArchiveStore* archiveStore = nullptr;
};

// The stored forms of a whole attributed string that hold no store references: its archive dictionary,
// as binary property-list data (the keyed form) or as our typed archive stream (the older form). Each
// reader answers null for a value that is not its form or does not decode.
platform::PlistValue storelessAttributedStringList(const platform::Ref<const platform::AttributedString>& text);
std::optional<platform::PlistData> keyedAttributedStringData(const platform::Ref<const platform::AttributedString>& text);
platform::Ref<const platform::AttributedString> attributedStringFromList(const platform::PlistValue& list,
                                                                         VLDArchiveStore* store);
platform::Ref<const platform::AttributedString> attributedStringFromKeyedData(const platform::PlistValue& stored);
platform::Ref<const platform::AttributedString> attributedStringFromArchivedData(const platform::PlistValue& stored);
