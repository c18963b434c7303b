/*
 * Keeps five pasteboard specs, one per slot, and turns their copy and paste orders into the lists
 * of types for copying and pasting. A list is built by asking for the spec at orders 1 to 9 in
 * turn, so a spec outside that range, or the second one at the same order, would drop out of it.
 * Loading therefore reads the stored fields first, then mends orders out of range, then separates
 * duplicates. Both repairs use the same search for a free order, with copy and paste orders
 * handled apart.
 */
#include "preferences/VLDCopyPastePref.h"

#include "foundation/VLDStoredFields.h"

#include "platform/Pasteboard.h"

#include <algorithm>
#include <optional>

using platform::PlistValue;
using platform::Ref;

namespace {

// Indexed by Slot, so the keys must stay in the order TIFF, PDF, EPS, rich text, plain text;
// swapping two would load each spec from the other's entry.
constexpr std::string_view kSpecKeys[] = {"TiffCopyPaste", "PDFCopyPaste", "EPSCopyPaste",
                                          "RichTextCopyPaste", "PlainTextCopyPaste"};
constexpr std::string_view kCopyDPIKey = "CopyDPI";

// Orders a preference moves a spec to: with five specs one of these is always free when two share one.
constexpr std::int64_t kLastFreeOrder = 5;

// The copy orders or the paste orders of the specs.
struct OrderKind {
    std::int64_t (VLDCopyPasteSpec::*get)() const;
    void (VLDCopyPasteSpec::*set)(std::int64_t);
};
constexpr OrderKind kCopyOrders{&VLDCopyPasteSpec::orderCopy, &VLDCopyPasteSpec::setOrderCopy};
constexpr OrderKind kPasteOrders{&VLDCopyPasteSpec::orderPaste, &VLDCopyPasteSpec::setOrderPaste};

template <typename Specs>
VLDCopyPasteSpec* specWithOrder(const Specs& specs, const OrderKind& kind, std::int64_t order) {
    // An order out of range is refused even if a spec holds it, as a newly made spec does with
    // order 0.
    if (order < VLDCopyPastePref::kMinOrder || order > VLDCopyPastePref::kMaxOrder)
        return nullptr;
    for (const Ref<VLDCopyPasteSpec>& spec : specs) {
        if (((*spec).*kind.get)() == order)
            return spec.get();
    }
    return nullptr;
}

template <typename Specs>
std::optional<std::int64_t> lowestFreeOrder(const Specs& specs, const OrderKind& kind) {
    // With orders 2, 1, 3, 3 and 5 held, this gives 4; nothing comes back when 1 to 5 are all
    // held.
    for (std::int64_t order = VLDCopyPastePref::kMinOrder; order <= kLastFreeOrder; ++order) {
        if (!specWithOrder(specs, kind, order))
            return order;
    }
    return std::nullopt;
}

} // namespace

VLDCopyPastePref::VLDCopyPastePref() {
    struct Factory {
        Slot slot;
        std::string_view type;
        std::int64_t order;
    };
    // Each row names its slot, so PDF can hold order 1 and TIFF order 2 although TIFF has the
    // earlier slot.
    constexpr Factory kFactory[] = {
        {kTiff, platform::kPasteboardTypeTIFF, 2},        {kPdf, platform::kPasteboardTypePDF, 1},
        {kEps, platform::kPasteboardTypeEPS, 3},          {kRichText, platform::kPasteboardTypeRTF, 4},
        {kPlainText, platform::kPasteboardTypeString, 5},
    };
    for (const Factory& row : kFactory) {
        Ref<VLDCopyPasteSpec> spec = platform::make<VLDCopyPasteSpec>(std::string(row.type));
        spec->setOrderCopy(row.order);
        spec->setOrderPaste(row.order);
        specs[row.slot] = std::move(spec);
    }
}

Ref<VLDCopyPastePref> VLDCopyPastePref::copy() const {
    // The new preference starts with factory specs, which the loop replaces by copies of this
    // one's. No slot is null, since the constructor fills all five and setSpec refuses null.
    Ref<VLDCopyPastePref> pref = platform::make<VLDCopyPastePref>();
    for (std::size_t i = 0; i < specs.size(); ++i)
        pref->specs[i] = specs[i]->copy();
    pref->dpi = dpi;
    return pref;
}

void VLDCopyPastePref::setSpec(Slot slot, Ref<VLDCopyPasteSpec> spec) {
    if (spec)
        specs[slot] = std::move(spec);
}

VLDCopyPasteSpec* VLDCopyPastePref::copeeSpecWithOrder(std::int64_t order) const {
    return specWithOrder(specs, kCopyOrders, order);
}

VLDCopyPasteSpec* VLDCopyPastePref::pasteSpecWithOrder(std::int64_t order) const {
    return specWithOrder(specs, kPasteOrders, order);
}

// The vector refers to the held specs themselves, so a change made through it changes this
// preference.
std::vector<Ref<VLDCopyPasteSpec>> VLDCopyPastePref::copeePasteSpecs() const {
    return {specs.begin(), specs.end()};
}

void VLDCopyPastePref::makeOrderUnique() {
    for (const OrderKind& kind : {kCopyOrders, kPasteOrders}) {
        for (std::size_t a = 0; a < specs.size(); ++a) {
            // The earlier spec keeps its order: with TIFF 2, PDF 2, EPS 3, rich text 4 and plain
            // text 5, PDF moves to 1. The new order is one no spec holds, so a move makes no new
            // pair and one pass is enough.
            for (std::size_t b = a + 1; b < specs.size(); ++b) {
                if (((*specs[b]).*kind.get)() != ((*specs[a]).*kind.get)())
                    continue;
                if (const std::optional<std::int64_t> order = lowestFreeOrder(specs, kind))
                    ((*specs[b]).*kind.set)(*order);
            }
        }
    }
}

void VLDCopyPastePref::mendOrdersOutOfRange() {
    for (const OrderKind& kind : {kCopyOrders, kPasteOrders}) {
        for (const Ref<VLDCopyPasteSpec>& spec : specs) {
            const std::int64_t order = ((*spec).*kind.get)();
            if (order >= kMinOrder && order <= kMaxOrder)
                continue;
            // The next search sees this change: if TIFF and PDF both hold 0 and the others 3, 4
            // and 5, TIFF gets 1 and PDF 2.
            if (const std::optional<std::int64_t> free = lowestFreeOrder(specs, kind))
                ((*spec).*kind.set)(*free);
        }
    }
}

std::vector<std::string> VLDCopyPastePref::copeeTypesArray() const {
    std::vector<std::string> types;
    // Gaps are passed over: orders 1, 4 and 9 give three types in that sequence.
    for (std::int64_t order = kMinOrder; order <= kMaxOrder; ++order) {
        const VLDCopyPasteSpec* spec = copeeSpecWithOrder(order);
        if (spec && spec->includeCopy() && !spec->pasteboardTypeStr().empty())
            types.push_back(spec->pasteboardTypeStr());
    }
    return types;
}

std::vector<std::string> VLDCopyPastePref::pasteTypesArray() const {
    std::vector<std::string> types;
    for (std::int64_t order = kMinOrder; order <= kMaxOrder; ++order) {
        const VLDCopyPasteSpec* spec = pasteSpecWithOrder(order);
        if (spec && spec->acceptPaste())
            types.push_back(spec->pasteboardTypeStr());
    }
    return types;
}

void VLDCopyPastePref::setCopyDPI(std::int64_t dotsPerInch) {
    dpi = std::clamp(dotsPerInch, kMinCopyDPI, kMaxCopyDPI);
}

// Each spec is read into the one held, only from a dictionary.
template <std::size_t Index> constexpr VLDStoredField<VLDCopyPastePref> VLDCopyPastePref::specField() {
    using Field = VLDStoredField<VLDCopyPastePref>;
    return Field::custom(
        kSpecKeys[Index],
        [](const VLDCopyPastePref& pref, platform::PlistDictionary& list, std::string_view key) {
            list.set(std::string(key), pref.specs[Index]->propertyListRepresentation());
        },
        [](VLDCopyPastePref& pref, const PlistValue& list, std::string_view key) {
            if (const PlistValue stored = list[key]; stored.isDictionary())
                pref.specs[Index]->loadPropertyListRepresentation(stored);
        });
}

std::span<const VLDStoredField<VLDCopyPastePref>> VLDCopyPastePref::storedFields() {
    using P = VLDCopyPastePref;
    using Field = VLDStoredField<P>;
    static constexpr Field fields[] = {
        specField<kTiff>(),
        specField<kPdf>(),
        specField<kEps>(),
        specField<kRichText>(),
        specField<kPlainText>(),
        // A whole number, read from a text or a number and brought within what copying renders.
        Field::custom(
            kCopyDPIKey,
            [](const P& pref, platform::PlistDictionary& list, std::string_view key) {
                list.set(std::string(key), PlistValue::string(std::to_string(pref.dpi)));
            },
            [](P& pref, const PlistValue& list, std::string_view key) {
                // Going through setCopyDPI applies the limits to a stored value, so 4000 becomes
                // 1500.
                if (const PlistValue stored = list[key]; stored.isString() || stored.isNumber())
                    pref.setCopyDPI(stored.integerValue());
            }),
    };
    return fields;
}

PlistValue VLDCopyPastePref::propertyListRepresentation() const {
    platform::PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return PlistValue::dictionary(std::move(list));
}

void VLDCopyPastePref::loadPropertyListRepresentation(const PlistValue& list) {
    readStoredFields(storedFields(), list, *this);
    // Both repairs need all the specs read. Stored copy orders 0, 1, 3, 3, 5 become 2, 1, 3, 3, 5
    // here and 2, 1, 3, 4, 5 in the next step.
    mendOrdersOutOfRange();
    makeOrderUnique();
}
