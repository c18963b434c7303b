#pragma once

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr std::string_view kPasteboardTypeString = "public.utf8-plain-text";
// A colour, as our typed archive stream writes it.
inline constexpr std::string_view kPasteboardTypeColor = "com.apple.cocoa.pasteboard.color";
inline constexpr std::string_view kPasteboardTypePDF = "com.adobe.pdf";
inline constexpr std::string_view kPasteboardTypeTIFF = "public.tiff";
inline constexpr std::string_view kPasteboardTypePNG = "public.png";
inline constexpr std::string_view kPasteboardTypeRTF = "public.rtf";
inline constexpr std::string_view kPasteboardTypeEPS = "com.adobe.encapsulated-postscript";
inline constexpr std::string_view kPasteboardTypeURL = "public.url";
inline constexpr std::string_view kPasteboardTypeFileURL = "public.file-url";

inline constexpr std::string_view kGeneralPasteboardName = "general";
inline constexpr std::string_view kFontPasteboardName = "font";
inline constexpr std::string_view kRulerPasteboardName = "ruler";
inline constexpr std::string_view kDragPasteboardName = "drag";
inline constexpr std::string_view kFindPasteboardName = "find";

// A named store of one item in several types, each a block of bytes. Writers may promise a type and
// make its data only when a reader asks. The general pasteboard is the desktop clipboard in the
// application; every other name, and the general one in tests, lives in this process.
class Pasteboard : public Object {
public:
    using Data = std::vector<std::uint8_t>;
    // Makes the data of a promised type; empty when it cannot. What it writes to the pasteboard meanwhile,
    // for this type too, wins over what it returns.
    using Provider = std::function<std::optional<Data>(std::string_view type)>;

    static Ref<Pasteboard> generalPasteboard();
    static Ref<Pasteboard> pasteboardWithName(std::string_view name);
    // Puts an implementation under a name (the application puts the clipboard under the general name).
    static void setPasteboard(std::string_view name, const Ref<Pasteboard>& pasteboard);

    const std::string& name() const { return pasteboardName; }

    // Counts changes of ownership: every clearContents here and every change made by another program.
    virtual int changeCount() const = 0;
    // Empties the pasteboard for a new item; returns the new change count.
    virtual int clearContents() = 0;
    virtual bool setData(const Data& data, std::string_view type) = 0;
    bool setString(std::string_view text, std::string_view type);
    virtual bool setDataProvider(const Provider& provider, const std::vector<std::string>& types) = 0;

    // The types on offer, in the order they were written.
    virtual std::vector<std::string> types() const = 0;
    // The first of the preferred types that is on offer.
    std::optional<std::string> availableTypeFromArray(const std::vector<std::string>& preferred) const;
    virtual std::optional<Data> dataForType(std::string_view type) = 0;
    std::optional<std::string> stringForType(std::string_view type);
    // The property list under type; nothing when the type is not offered or its data does not read.
    std::optional<PlistValue> propertyListForType(std::string_view type);
    // The dictionary a property list under type holds; nothing when the type is not offered or its data
    // is no readable dictionary, so that damaged data applies nothing.
    std::optional<PlistValue> dictionaryForType(std::string_view type);
    // Makes every promised type's data now, before the writer goes away.
    virtual void resolvePromises() = 0;

protected:
    explicit Pasteboard(std::string name) : pasteboardName(std::move(name)) {}

private:
    std::string pasteboardName;
};

// A pasteboard kept in this process: every named pasteboard but the clipboard, and all of them in tests.
class MemoryPasteboard : public Pasteboard {
public:
    explicit MemoryPasteboard(std::string name) : Pasteboard(std::move(name)) {}

    int changeCount() const override { return changes; }
    int clearContents() override;
    bool setData(const Data& data, std::string_view type) override;
    bool setDataProvider(const Provider& provider, const std::vector<std::string>& types) override;
    std::vector<std::string> types() const override;
    std::optional<Data> dataForType(std::string_view type) override;
    void resolvePromises() override;

private:
    struct Entry {
        std::string type;
        std::optional<Data> data;
        Provider provider;
        // Which write put the entry's data or promise, so a promise made late never overwrites a later one.
        std::uint64_t write = 0;
    };
    Entry* find(std::string_view type);

    std::vector<Entry> entries;
    int changes = 0;
    std::uint64_t writes = 0;
};

} // namespace platform
