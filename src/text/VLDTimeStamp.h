#pragma once

#include "text/VLDLoadedText.h"

#include "platform/Calendar.h"

#include <span>

// The base of the date stamps: it chooses the time format (its own, else the document's, else a default
// one) and keeps the fixed date of a user time stamp. Shown alone it has no text.
class VLDTimeStamp : public VLDLoadedText {
public:
    static constexpr std::string_view kClassName = "VLDTimeStamp";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    platform::Ref<VLDGraphic> copy() const override;
    platform::Ref<VLDGraphic> copyIncludingConnections() const override;

    const std::optional<platform::Date>& timeStampDate() const { return date; }
    void setTimeStampDate(std::optional<platform::Date> value) { date = value; }

    // The format the stamp's date is written in.
    platform::Ref<const VLDTimeFormat> useTimeFormat() const;
    // A copy of format becomes the stamp's own.
    void loadTimeFormat(const VLDTimeFormat& format);

    std::optional<std::string> prefixLoadedText() override { return std::string(); }
    std::optional<std::string> coreLoadedText() override { return std::nullopt; }

    platform::PlistValue propertyListRepresentation() const override;
    // A "TimeStampDate" that does not read as a stored date leaves the stamp without a date.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

protected:
    bool readsStoredKey(std::string_view key) const override;
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    // menuName and ": " while the format includes its title, else nothing.
    std::string titlePrefix(const std::string& menuName) const;
    // The date in the format used.
    std::string formattedDate(platform::Date value) const;

private:
    static std::span<const VLDStoredField<VLDTimeStamp>> storedFields();
    std::optional<platform::Date> date;
};
