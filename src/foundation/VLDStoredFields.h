#pragma once

#include "foundation/StoredKeysRead.h"
#include "foundation/StoredRepairs.h"
#include "foundation/VLDMatchDigest.h"
#include "foundation/VLDStoredKinds.h"

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

class VLDArchiveStore;
class VLDCodeNameTable;
namespace platform {
class BezierPath;
class Color;
struct AffineTransformStruct;
} // namespace platform

// Stored forms declared as tables. A class lists the keys it stores, each with the member it keeps the value
// in, the kind of value, its legal range, its default and when it is written; one mechanism writes them in
// table order, reads them and compares two owners by them. What a table cannot say (a key derived from
// several members, a key that falls back on another) is a hand-written hook at its place in the table.
//
// The shared reading rules: a missing key leaves the member as it is, and so does a value of the wrong type
// (the member keeps the reader's starting value), except a matrix, which any value but its two forms reads as
// the identity. A real outside its range is brought into it or refused, as its field says. Points, sizes and
// rects, and the reals of graphics, are repaired: a value that is no number, infinite or outside the field's
// range takes the field's repaired value or the nearest legal one (as vld_stored::repairedNumber says), and
// the repair is counted, so that the reader of a drawing can tell the user which graphics were repaired.
//
// Tables are static and constexpr: writing, reading and comparing allocate nothing beyond the values the
// property list itself holds.
//
// A class with two stored forms keys each field to the form that writes it (inForm); the reader reads
// every key it finds, whatever the form. Fields whose values are written through the archive store, or
// whose reading tells which form the list was in, take hooks that are handed a VLDStoredContext.

enum class VLDFieldKind : std::uint8_t {
    flag,      // bool, as "YES"/"NO"
    real,      // double, as a number string at the archive precision (or the field's own)
    code,      // an integral or enum member, by its English name in a code table
    color,     // Ref<const Color>, in the dictionary form or the compact one as the stored-form setting asks
    transform, // AffineTransformStruct, as a coefficient dictionary or a matrix text
    custom,    // hand-written hooks
    group,     // member fields in a dictionary of their own, or in the compact form in the list itself
    point,     // Point, as "{x, y}" at the archive precision (or the field's own); repaired on reading
    size,      // Size, as "{width, height}"; repaired on reading
    rect,      // Rect, as "{{x, y}, {width, height}}"; repaired on reading
    pathReference,    // Ref<BezierPath>, as a shared scaled-path entry of the archive store
    graphicReference, // a graphic (Ref<G> of a class with a stored form), as its own graphic list
};

// Which stored form writes a field: both, or only the full (the stored-form setting is 0) or the compact.
enum class VLDStoredForm : std::uint8_t { any, full, compact };

// How two owners are compared: by the store's tolerances (one stored entry stands for both), or by the
// looser ones of fields that say how far apart values may be and still draw alike.
enum class VLDFieldMatch : std::uint8_t { stored, loose };

// What one writing or reading carries beside the owner and the list.
struct VLDStoredContext {
    // Nested values are written as references into this store and read from it; none writes them whole.
    VLDArchiveStore* store = nullptr;
    // The form the keys read so far were in, as hooks that can tell note it; any while none could.
    VLDStoredForm formRead = VLDStoredForm::any;
};

template <typename Owner> struct VLDStoredField {
    using WriteHook = void (*)(const Owner&, platform::PlistDictionary&, std::string_view key);
    using ReadHook = void (*)(Owner&, const platform::PlistValue&, std::string_view key);
    using ContextWriteHook = void (*)(const Owner&, platform::PlistDictionary&, std::string_view key,
                                      VLDStoredContext&);
    using ContextReadHook = void (*)(Owner&, const platform::PlistValue&, std::string_view key,
                                     VLDStoredContext&);

    std::string_view key;
    VLDFieldKind kind = VLDFieldKind::custom;
    VLDStoredForm form = VLDStoredForm::any;

    bool Owner::*flagMember = nullptr;
    double Owner::*realMember = nullptr;
    // Reals kept in a member of another arithmetic type.
    double (*realValue)(const Owner&) = nullptr;
    void (*setRealValue)(Owner&, double) = nullptr;
    platform::Ref<const platform::Color> Owner::*colorMember = nullptr;
    platform::AffineTransformStruct Owner::*transformMember = nullptr;
    platform::Point Owner::*pointMember = nullptr;
    platform::Size Owner::*sizeMember = nullptr;
    platform::Rect Owner::*rectMember = nullptr;
    // Geometry kept behind accessors rather than in a member.
    platform::Point (*pointValue)(const Owner&) = nullptr;
    void (*setPointValue)(Owner&, platform::Point) = nullptr;
    platform::Rect (*rectValue)(const Owner&) = nullptr;
    void (*setRectValue)(Owner&, const platform::Rect&) = nullptr;
    std::int64_t (*codeValue)(const Owner&) = nullptr;
    void (*setCodeValue)(Owner&, std::int64_t) = nullptr;
    const VLDCodeNameTable* names = nullptr;
    // Codes whose names come from functions rather than a table: nothing for a code without a name.
    std::optional<std::string> (*codeName)(std::int64_t) = nullptr;
    std::int64_t (*codeFromName)(std::string_view) = nullptr;
    // Colours: the key the compact stored form writes instead, read when key holds no readable colour.
    std::string_view compactKey;
    // Reals: digits after the point when not the archive precision.
    std::int8_t precision = -1;

    // Reals: the legal range and what a stored value outside it does.
    VLDOutOfRange outOfRange = VLDOutOfRange::kept;
    double low = 0;
    double high = 0;
    // Repaired reals, points and sizes: what a number that is no number (or below a range that has this)
    // becomes; NaN for none.
    double fallback = std::numeric_limits<double>::quiet_NaN();

    // When written: always, unless a predicate says otherwise. Matrices are written when not the
    // identity, colours when there is one, codes when the table names them.
    bool (*written)(const Owner&) = nullptr;

    // Comparing: reals match within this (within looseTolerance when compared loosely and it is set);
    // the field is left out of comparing unless compared, and only compared for an owner that answers
    // true to comparedIf when there is one.
    double tolerance = 0;
    double looseTolerance = 0;
    bool compared = true;
    bool (*comparedIf)(const Owner&) = nullptr;

    // Hooks of a custom field; either may be missing. A read or match hook given to a field of another
    // kind reads or compares it in place of the kind's rule.
    WriteHook writeHook = nullptr;
    ReadHook readHook = nullptr;
    bool (*matchHook)(const Owner&, const Owner&) = nullptr;
    // As writeHook and readHook, handed the context of the writing or reading.
    ContextWriteHook contextWriteHook = nullptr;
    ContextReadHook contextReadHook = nullptr;

    // The member fields of a group.
    const VLDStoredField* members = nullptr;
    std::size_t memberCount = 0;

    // Repaired reals: what a number that is infinite or out of range becomes.
    VLDUnusableNumber unusable = VLDUnusableNumber::nearestLegal;

    // When read: always, unless a predicate asked of the owner as read so far (fields earlier in the
    // table already read) says otherwise; a key its owner does not read in that state is left alone.
    bool (*readIf)(const Owner&) = nullptr;

    static constexpr VLDStoredField of(std::string_view key, VLDFieldKind kind) {
        VLDStoredField field;
        field.key = key;
        field.kind = kind;
        return field;
    }
    static constexpr VLDStoredField flag(std::string_view key, bool Owner::*member) {
        VLDStoredField field = of(key, VLDFieldKind::flag);
        field.flagMember = member;
        return field;
    }
    static constexpr VLDStoredField real(std::string_view key, double Owner::*member) {
        VLDStoredField field = of(key, VLDFieldKind::real);
        field.realMember = member;
        return field;
    }
    // As real, for a member of another arithmetic type (a float kept for the platform).
    template <auto Member> static constexpr VLDStoredField realOf(std::string_view key) {
        VLDStoredField field = of(key, VLDFieldKind::real);
        field.realValue = [](const Owner& owner) { return static_cast<double>(owner.*Member); };
        field.setRealValue = [](Owner& owner, double value) {
            owner.*Member = static_cast<std::remove_cvref_t<decltype(owner.*Member)>>(value);
        };
        return field;
    }
    template <auto Member> static constexpr VLDStoredField codeOf(std::string_view key) {
        VLDStoredField field = of(key, VLDFieldKind::code);
        field.codeValue = [](const Owner& owner) { return static_cast<std::int64_t>(owner.*Member); };
        field.setCodeValue = [](Owner& owner, std::int64_t code) {
            owner.*Member = static_cast<std::remove_cvref_t<decltype(owner.*Member)>>(code);
        };
        return field;
    }
    template <auto Member>
    static constexpr VLDStoredField code(std::string_view key, const VLDCodeNameTable& names) {
        VLDStoredField field = codeOf<Member>(key);
        field.names = &names;
        return field;
    }
    // As code, named by functions: name gives the English name of a code, or nothing; fromName the code
    // of a stored name.
    template <auto Member>
    static constexpr VLDStoredField namedCode(std::string_view key,
                                              std::optional<std::string> (*name)(std::int64_t),
                                              std::int64_t (*fromName)(std::string_view)) {
        VLDStoredField field = codeOf<Member>(key);
        field.codeName = name;
        field.codeFromName = fromName;
        return field;
    }
    // A nested immutable value (Ref<const Value>) stored as its own list: written when there is one, read
    // as a whole from a dictionary; anything else gives Fallback() (none without one). Not compared.
    template <auto Member, auto Fallback = nullptr>
    static constexpr VLDStoredField nested(std::string_view key) {
        using Value = std::remove_pointer_t<decltype((std::declval<const Owner&>().*Member).get())>;
        return custom(
            key,
            [](const Owner& owner, platform::PlistDictionary& list, std::string_view name) {
                if (const auto& value = owner.*Member)
                    list.set(std::string(name), value->immutablePropertyList());
            },
            [](Owner& owner, const platform::PlistValue& list, std::string_view name) {
                const platform::PlistValue stored = list[name];
                if (stored.isDictionary())
                    owner.*Member = std::remove_const_t<Value>::withImmutablePropertyList(stored);
                else if constexpr (std::is_same_v<decltype(Fallback), std::nullptr_t>)
                    owner.*Member = nullptr;
                else
                    owner.*Member = Fallback();
            });
    }
    // A point, any coordinate within the largest a drawing stores unless inRange says otherwise.
    static constexpr VLDStoredField point(std::string_view key, platform::Point Owner::*member) {
        VLDStoredField field = of(key, VLDFieldKind::point);
        field.pointMember = member;
        return field.inRange(-vld_stored::kMaxStoredCoordinate, vld_stored::kMaxStoredCoordinate,
                             VLDOutOfRange::repaired);
    }
    static constexpr VLDStoredField point(std::string_view key, platform::Point (*value)(const Owner&),
                                          void (*setValue)(Owner&, platform::Point)) {
        VLDStoredField field = point(key, nullptr);
        field.pointValue = value;
        field.setPointValue = setValue;
        return field;
    }
    // A size: neither side below zero or past the largest a drawing stores; a side that is no number or
    // below zero becomes one that shows.
    static constexpr VLDStoredField size(std::string_view key, platform::Size Owner::*member) {
        VLDStoredField field = of(key, VLDFieldKind::size);
        field.sizeMember = member;
        return field.inRange(0, vld_stored::kMaxStoredCoordinate, VLDOutOfRange::repaired)
            .repairedTo(vld_stored::kRepairedSide);
    }
    static constexpr VLDStoredField rect(std::string_view key, platform::Rect Owner::*member) {
        VLDStoredField field = of(key, VLDFieldKind::rect);
        field.rectMember = member;
        return field;
    }
    static constexpr VLDStoredField rect(std::string_view key, platform::Rect (*value)(const Owner&),
                                         void (*setValue)(Owner&, const platform::Rect&)) {
        VLDStoredField field = rect(key, nullptr);
        field.rectValue = value;
        field.setRectValue = setValue;
        return field;
    }
    // A path (a Ref<BezierPath> member) stored as a reference into the archive store of the writing: in
    // its unit square, shared with every other path of the same shape. A key that holds no reference
    // leaves the member as it is. Not compared.
    template <auto Member> static constexpr VLDStoredField pathReference(std::string_view key) {
        VLDStoredField field = withContext(
            key,
            [](const Owner& owner, platform::PlistDictionary& list, std::string_view name,
               VLDStoredContext& context) {
                vld_stored::writePathReference(list, name, (owner.*Member).get(), context.store);
            },
            [](Owner& owner, const platform::PlistValue& list, std::string_view name,
               VLDStoredContext& context) {
                if (auto read = vld_stored::readPathReference(list, name, context.store))
                    owner.*Member = std::move(read);
            });
        field.kind = VLDFieldKind::pathReference;
        return field;
    }
    // A graphic held by the owner (a Ref<G> member, G a graphic class) stored as its own graphic list,
    // its shared values written into the store of the writing; read back through the class registry
    // (G::graphicWithPropertyListRepresentation), so an unknown class keeps its data in a placeholder. A
    // key that holds no graphic leaves the member as it is. Not compared.
    template <auto Member> static constexpr VLDStoredField graphicReference(std::string_view key) {
        using Held = std::remove_reference_t<decltype(*(std::declval<Owner&>().*Member))>;
        VLDStoredField field = withContext(
            key,
            [](const Owner& owner, platform::PlistDictionary& list, std::string_view name,
               VLDStoredContext& context) {
                Held* held = (owner.*Member).get();
                if (!held)
                    return;
                held->setArchiveStoreRef(context.store);
                platform::PlistValue stored = held->propertyListRepresentation();
                held->setArchiveStoreRef(nullptr);
                if (!stored.isNull())
                    list.set(std::string(name), std::move(stored));
            },
            [](Owner& owner, const platform::PlistValue& list, std::string_view name,
               VLDStoredContext& context) {
                const platform::PlistValue stored = list[name];
                if (!stored.isDictionary())
                    return;
                if (auto read = platform::refCast<Held>(
                        Held::graphicWithPropertyListRepresentation(stored, context.store)))
                    owner.*Member = std::move(read);
            });
        field.kind = VLDFieldKind::graphicReference;
        return field;
    }
    static constexpr VLDStoredField color(std::string_view key,
                                          platform::Ref<const platform::Color> Owner::*member,
                                          std::string_view compactKey = {}) {
        VLDStoredField field = of(key, VLDFieldKind::color);
        field.colorMember = member;
        field.compactKey = compactKey;
        return field;
    }
    // Text that may be absent (a std::optional<std::string> member): written when there is some; only a
    // text reads. Not compared.
    template <auto Member> static constexpr VLDStoredField optionalText(std::string_view key) {
        return custom(
            key,
            [](const Owner& owner, platform::PlistDictionary& list, std::string_view name) {
                vld_stored::writeText(list, name, owner.*Member);
            },
            [](Owner& owner, const platform::PlistValue& list, std::string_view name) {
                vld_stored::readText(list, name, &(owner.*Member));
            });
    }
    // A matrix that may be absent (a std::optional member): written when there is one other than the
    // identity; a stored value reads as the transform kind reads it. Not compared.
    template <auto Member> static constexpr VLDStoredField optionalTransform(std::string_view key) {
        return custom(
            key,
            [](const Owner& owner, platform::PlistDictionary& list, std::string_view name) {
                if (const auto& value = owner.*Member)
                    vld_stored::writeTransform(list, name, *value);
            },
            [](Owner& owner, const platform::PlistValue& list, std::string_view name) {
                vld_stored::readOptionalTransform(list, name, &(owner.*Member));
            });
    }
    static constexpr VLDStoredField transform(std::string_view key,
                                              platform::AffineTransformStruct Owner::*member) {
        VLDStoredField field = of(key, VLDFieldKind::transform);
        field.transformMember = member;
        return field;
    }
    static constexpr VLDStoredField custom(std::string_view key, WriteHook write, ReadHook read,
                                           bool (*match)(const Owner&, const Owner&) = nullptr) {
        VLDStoredField field = of(key, VLDFieldKind::custom);
        field.writeHook = write;
        field.readHook = read;
        field.matchHook = match;
        field.compared = match != nullptr;
        return field;
    }
    // As custom, with hooks that are handed the context; either may be missing.
    static constexpr VLDStoredField withContext(std::string_view key, ContextWriteHook write,
                                                ContextReadHook read,
                                                bool (*match)(const Owner&, const Owner&) = nullptr) {
        VLDStoredField field = custom(key, nullptr, nullptr, match);
        field.contextWriteHook = write;
        field.contextReadHook = read;
        return field;
    }
    // Fields kept together: in the full form written as a dictionary of their own under key, in the
    // compact form into the list itself, each as its own written-when rule says; read from the
    // dictionary under key when there is one, else from the list itself. Compared member by member.
    template <std::size_t Count>
    static constexpr VLDStoredField group(std::string_view key, const VLDStoredField (&fields)[Count]) {
        VLDStoredField field = of(key, VLDFieldKind::group);
        field.members = fields;
        field.memberCount = Count;
        return field;
    }

    constexpr VLDStoredField inRange(double lowest, double highest, VLDOutOfRange rule) const {
        VLDStoredField field = *this;
        field.low = lowest;
        field.high = highest;
        field.outOfRange = rule;
        return field;
    }
    // The ranges of vld_stored::heldLength and heldReal, a stored value outside brought to the nearest end.
    static constexpr double kLimit = vld_stored::kMaxStoredCoordinate;
    constexpr VLDStoredField asLength() const { return inRange(0, kLimit, VLDOutOfRange::clamped); }
    constexpr VLDStoredField asFiniteReal() const { return inRange(-kLimit, kLimit, VLDOutOfRange::clamped); }
    // What a repaired number that is no number, or below a range that starts at zero, becomes.
    constexpr VLDStoredField repairedTo(double value) const {
        VLDStoredField field = *this;
        field.fallback = value;
        return field;
    }
    constexpr VLDStoredField withPrecision(int digits) const {
        VLDStoredField field = *this;
        field.precision = static_cast<std::int8_t>(digits);
        return field;
    }
    constexpr VLDStoredField writtenWhen(bool (*predicate)(const Owner&)) const {
        VLDStoredField field = *this;
        field.written = predicate;
        return field;
    }
    constexpr VLDStoredField matchedWithin(double within) const {
        VLDStoredField field = *this;
        field.tolerance = within;
        return field;
    }
    constexpr VLDStoredField comparedWhen(bool (*predicate)(const Owner&)) const {
        VLDStoredField field = *this;
        field.comparedIf = predicate;
        return field;
    }
    constexpr VLDStoredField readWith(void (*read)(Owner&, const platform::PlistValue&,
                                                   std::string_view)) const {
        VLDStoredField field = *this;
        field.readHook = read;
        return field;
    }
    constexpr VLDStoredField matchedWith(bool (*match)(const Owner&, const Owner&)) const {
        VLDStoredField field = *this;
        field.matchHook = match;
        field.compared = true;
        return field;
    }
    constexpr VLDStoredField matchedLooselyWithin(double within) const {
        VLDStoredField field = *this;
        field.looseTolerance = within;
        return field;
    }
    // Written only in form; read whatever the form.
    constexpr VLDStoredField inForm(VLDStoredForm only) const {
        VLDStoredField field = *this;
        field.form = only;
        return field;
    }
    constexpr VLDStoredField notCompared() const {
        VLDStoredField field = *this;
        field.compared = false;
        return field;
    }
    constexpr VLDStoredField infiniteAsNoNumber() const {
        VLDStoredField field = *this;
        field.unusable = VLDUnusableNumber::infiniteIsNone;
        return field;
    }
    constexpr VLDStoredField outsideRangeAsNoNumber() const {
        VLDStoredField field = *this;
        field.unusable = VLDUnusableNumber::outsideIsNone;
        return field;
    }
    // A count or an index (an unsigned member) written as its decimal digits; read as a repaired real in
    // [0, Highest] (a number that is no number keeps the member), its fraction dropped. Not compared.
    template <auto Member, std::uint64_t Highest>
    static constexpr VLDStoredField wholeNumber(std::string_view key) {
        using Whole = std::remove_cvref_t<decltype(std::declval<const Owner&>().*Member)>;
        static_assert(std::is_unsigned_v<Whole>);
        VLDStoredField field = custom(
            key,
            [](const Owner& owner, platform::PlistDictionary& list, std::string_view name) {
                list.set(std::string(name), platform::PlistValue::string(std::to_string(owner.*Member)));
            },
            [](Owner& owner, const platform::PlistValue& list, std::string_view name) {
                if (list[name].isNull())
                    return;
                // A member past the range (unset) stays so when nothing usable is stored.
                const Whole held = owner.*Member;
                double value = static_cast<double>(held);
                vld_stored::readRepairedReal(list, name, 0, static_cast<double>(Highest),
                                             std::numeric_limits<double>::quiet_NaN(), &value);
                owner.*Member = value > static_cast<double>(Highest) ? held : static_cast<Whole>(value);
            });
        return field.inRange(0, static_cast<double>(Highest), VLDOutOfRange::repaired);
    }
    constexpr VLDStoredField readWhen(bool (*predicate)(const Owner&)) const {
        VLDStoredField field = *this;
        field.readIf = predicate;
        return field;
    }
    // A value the owner holds and changes (a Ref<V> member, V with a property list of its own): written when
    // there is one whose list is not empty; read into the one held, made when there is none (and V can be
    // made alone). A missing key leaves the member as it is, and so does any value but a dictionary when
    // DictionaryOnly. Not compared.
    template <auto Member, bool DictionaryOnly = false>
    static constexpr VLDStoredField held(std::string_view key) {
        using Value = std::remove_reference_t<decltype(*(std::declval<Owner&>().*Member))>;
        return custom(
            key,
            [](const Owner& owner, platform::PlistDictionary& list, std::string_view name) {
                if (!(owner.*Member))
                    return;
                if (platform::PlistValue stored = (owner.*Member)->propertyListRepresentation();
                    !stored.isNull())
                    list.set(std::string(name), std::move(stored));
            },
            [](Owner& owner, const platform::PlistValue& list, std::string_view name) {
                const platform::PlistValue stored = list[name];
                if (stored.isNull() || (DictionaryOnly && !stored.isDictionary()))
                    return;
                // Values made only through their store (archive targets) are read when held.
                if (!(owner.*Member)) {
                    if constexpr (std::is_default_constructible_v<Value>)
                        owner.*Member = platform::make<Value>();
                    else
                        return;
                }
                (owner.*Member)->loadPropertyListRepresentation(stored);
            });
    }
};

// Writes the fields of owner that the current stored form writes into list, in table order.
template <typename Owner>
void writeStoredFields(std::span<const VLDStoredField<std::type_identity_t<Owner>>> table, const Owner& owner,
                       platform::PlistDictionary& list, VLDStoredContext* context = nullptr) {
    VLDStoredContext none;
    VLDStoredContext& in = context ? *context : none;
    const VLDStoredForm current =
        vld_stored::writingCompactForm() ? VLDStoredForm::compact : VLDStoredForm::full;
    for (const VLDStoredField<Owner>& field : table) {
        if ((field.form != VLDStoredForm::any && field.form != current) ||
            (field.written && !field.written(owner)))
            continue;
        switch (field.kind) {
        case VLDFieldKind::flag:
            vld_stored::writeFlag(list, field.key, owner.*field.flagMember);
            break;
        case VLDFieldKind::real:
            vld_stored::writeReal(list, field.key,
                                  field.realMember ? owner.*field.realMember : field.realValue(owner),
                                  field.precision);
            break;
        case VLDFieldKind::code:
            vld_stored::writeCode(list, field.key, field.names, field.codeName, field.codeValue(owner));
            break;
        case VLDFieldKind::color:
            vld_stored::writeColor(list, field.key, field.compactKey, (owner.*field.colorMember).get());
            break;
        case VLDFieldKind::transform:
            vld_stored::writeTransform(list, field.key, owner.*field.transformMember);
            break;
        case VLDFieldKind::point:
            vld_stored::writePoint(list, field.key,
                                   field.pointMember ? owner.*field.pointMember : field.pointValue(owner),
                                   field.precision);
            break;
        case VLDFieldKind::size:
            vld_stored::writeSize(list, field.key, owner.*field.sizeMember, field.precision);
            break;
        case VLDFieldKind::rect:
            vld_stored::writeRect(list, field.key,
                                  field.rectMember ? owner.*field.rectMember : field.rectValue(owner),
                                  field.precision);
            break;
        case VLDFieldKind::custom:
        case VLDFieldKind::pathReference:
        case VLDFieldKind::graphicReference:
            if (field.writeHook)
                field.writeHook(owner, list, field.key);
            else if (field.contextWriteHook)
                field.contextWriteHook(owner, list, field.key, in);
            break;
        case VLDFieldKind::group: {
            const std::span<const VLDStoredField<Owner>> members(field.members, field.memberCount);
            if (current == VLDStoredForm::compact) {
                writeStoredFields(members, owner, list, &in);
            } else {
                platform::PlistDictionary nested;
                writeStoredFields(members, owner, nested, &in);
                list.set(std::string(field.key), platform::PlistValue::dictionary(std::move(nested)));
            }
            break;
        }
        }
    }
}

// Reads the keys present in list onto owner, in table order.
template <typename Owner>
void readStoredFields(std::span<const VLDStoredField<std::type_identity_t<Owner>>> table,
                      const platform::PlistValue& list, Owner& owner, VLDStoredContext* context = nullptr) {
    VLDStoredContext none;
    VLDStoredContext& in = context ? *context : none;
    for (const VLDStoredField<Owner>& field : table) {
        if (field.readIf && !field.readIf(owner))
            continue;
        StoredKeysRead::note(field.key);
        if (field.readHook) {
            field.readHook(owner, list, field.key);
            continue;
        }
        if (field.contextReadHook) {
            field.contextReadHook(owner, list, field.key, in);
            continue;
        }
        switch (field.kind) {
        case VLDFieldKind::flag:
            vld_stored::readFlag(list, field.key, &(owner.*field.flagMember));
            break;
        case VLDFieldKind::real: {
            double value = field.realMember ? owner.*field.realMember : field.realValue(owner);
            if (field.outOfRange == VLDOutOfRange::repaired)
                vld_stored::readRepairedReal(list, field.key, field.low, field.high, field.fallback, &value,
                                             field.unusable);
            else
                vld_stored::readReal(list, field.key, field.outOfRange, field.low, field.high, &value);
            if (field.realMember)
                owner.*field.realMember = value;
            else
                field.setRealValue(owner, value);
            break;
        }
        case VLDFieldKind::point: {
            platform::Point value = field.pointMember ? owner.*field.pointMember : field.pointValue(owner);
            if (!vld_stored::readPoint(list, field.key, field.low, field.high, field.fallback, &value))
                break;
            if (field.pointMember)
                owner.*field.pointMember = value;
            else
                field.setPointValue(owner, value);
            break;
        }
        case VLDFieldKind::size:
            vld_stored::readSize(list, field.key, field.low, field.high, field.fallback,
                                 &(owner.*field.sizeMember));
            break;
        case VLDFieldKind::rect: {
            // Every number of a stored rect is read or repaired, so the current one is not asked for: a
            // getter may cache what it answers (a graphic's bounds before its path is read).
            platform::Rect value;
            if (!vld_stored::readRect(list, field.key, &value))
                break;
            if (field.rectMember)
                owner.*field.rectMember = value;
            else
                field.setRectValue(owner, value);
            break;
        }
        case VLDFieldKind::code:
            if (std::optional<std::int64_t> code =
                    vld_stored::readCode(list, field.key, field.names, field.codeFromName))
                field.setCodeValue(owner, *code);
            break;
        case VLDFieldKind::color:
            vld_stored::readColor(list, field.key, field.compactKey, &(owner.*field.colorMember));
            break;
        case VLDFieldKind::transform:
            vld_stored::readTransform(list, field.key, &(owner.*field.transformMember));
            break;
        case VLDFieldKind::custom:
        case VLDFieldKind::pathReference:
        case VLDFieldKind::graphicReference:
            break;
        case VLDFieldKind::group: {
            const platform::PlistValue nested = list[field.key];
            readStoredFields(std::span<const VLDStoredField<Owner>>(field.members, field.memberCount),
                             nested.isDictionary() ? nested : list, owner, &in);
            break;
        }
        }
    }
}

// Whether a and b agree on every compared field; a field's comparedIf is asked of a.
template <typename Owner>
bool storedFieldsMatch(std::span<const VLDStoredField<std::type_identity_t<Owner>>> table, const Owner& a,
                       const Owner& b, VLDFieldMatch how = VLDFieldMatch::stored) {
    for (const VLDStoredField<Owner>& field : table) {
        if (!field.compared || (field.comparedIf && !field.comparedIf(a)))
            continue;
        bool same = true;
        if (field.matchHook) {
            if (!field.matchHook(a, b))
                return false;
            continue;
        }
        switch (field.kind) {
        case VLDFieldKind::flag:
            same = a.*field.flagMember == b.*field.flagMember;
            break;
        case VLDFieldKind::real: {
            const double within = how == VLDFieldMatch::loose && field.looseTolerance > 0
                                      ? field.looseTolerance
                                      : field.tolerance;
            same = field.realMember ? vld_stored::realsMatch(a.*field.realMember, b.*field.realMember, within)
                                    : vld_stored::realsMatch(field.realValue(a), field.realValue(b), within);
            break;
        }
        case VLDFieldKind::code:
            same = field.codeValue(a) == field.codeValue(b);
            break;
        case VLDFieldKind::color:
            same = vld_stored::colorsMatch((a.*field.colorMember).get(), (b.*field.colorMember).get());
            break;
        case VLDFieldKind::transform:
            same = vld_stored::transformsMatch(a.*field.transformMember, b.*field.transformMember);
            break;
        case VLDFieldKind::point: {
            const platform::Point pa = field.pointMember ? a.*field.pointMember : field.pointValue(a);
            const platform::Point pb = field.pointMember ? b.*field.pointMember : field.pointValue(b);
            same = vld_stored::realsMatch(pa.x, pb.x, field.tolerance) &&
                   vld_stored::realsMatch(pa.y, pb.y, field.tolerance);
            break;
        }
        case VLDFieldKind::size:
            same = vld_stored::realsMatch((a.*field.sizeMember).width, (b.*field.sizeMember).width,
                                          field.tolerance) &&
                   vld_stored::realsMatch((a.*field.sizeMember).height, (b.*field.sizeMember).height,
                                          field.tolerance);
            break;
        case VLDFieldKind::rect: {
            const platform::Rect ra = field.rectMember ? a.*field.rectMember : field.rectValue(a);
            const platform::Rect rb = field.rectMember ? b.*field.rectMember : field.rectValue(b);
            same = ra == rb;
            break;
        }
        case VLDFieldKind::custom:
        case VLDFieldKind::pathReference:
        case VLDFieldKind::graphicReference:
            break;
        case VLDFieldKind::group:
            same = storedFieldsMatch(std::span<const VLDStoredField<Owner>>(field.members, field.memberCount),
                                     a, b, how);
            break;
        }
        if (!same)
            return false;
    }
    return true;
}

// Adds to digest the fields storedFieldsMatch compares in the stored form, so that owners that match add
// the same. A field compared only under a condition is added when owner meets it: the owner's own
// conditions must be decided by fields compared exactly and always (its flags), else two owners that match
// could add different parts. Fields compared by a hook, transforms and custom fields add nothing.
template <typename Owner>
void addStoredFieldsDigest(std::span<const VLDStoredField<std::type_identity_t<Owner>>> table,
                           const Owner& owner, VLDMatchDigest& digest) {
    for (const VLDStoredField<Owner>& field : table) {
        if (!field.compared || (field.comparedIf && !field.comparedIf(owner)) || field.matchHook)
            continue;
        switch (field.kind) {
        case VLDFieldKind::flag:
            digest.addExact(owner.*field.flagMember ? 1 : 0);
            break;
        case VLDFieldKind::real:
            digest.addReal(field.realMember ? owner.*field.realMember : field.realValue(owner),
                           field.tolerance);
            break;
        case VLDFieldKind::code:
            digest.addExact(static_cast<std::uint64_t>(field.codeValue(owner)));
            break;
        case VLDFieldKind::color:
            vld_stored::addColorDigest((owner.*field.colorMember).get(), digest);
            break;
        case VLDFieldKind::point: {
            const platform::Point point =
                field.pointMember ? owner.*field.pointMember : field.pointValue(owner);
            digest.addReal(point.x, field.tolerance);
            digest.addReal(point.y, field.tolerance);
            break;
        }
        case VLDFieldKind::size:
            digest.addReal((owner.*field.sizeMember).width, field.tolerance);
            digest.addReal((owner.*field.sizeMember).height, field.tolerance);
            break;
        case VLDFieldKind::rect: {
            const platform::Rect rect = field.rectMember ? owner.*field.rectMember : field.rectValue(owner);
            for (double value : {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height})
                digest.addReal(value, 0);
            break;
        }
        case VLDFieldKind::transform:
        case VLDFieldKind::custom:
        case VLDFieldKind::pathReference:
        case VLDFieldKind::graphicReference:
            break;
        case VLDFieldKind::group:
            addStoredFieldsDigest(std::span<const VLDStoredField<Owner>>(field.members, field.memberCount),
                                  owner, digest);
            break;
        }
    }
}

// Whether key is one of table's (a group's members included): a key its owner reads, in whatever state
// it writes it, so never one to keep aside as unknown and write back beside what the owner writes now.
template <typename Owner>
bool storedFieldsHoldKey(std::span<const VLDStoredField<std::type_identity_t<Owner>>> table,
                         std::string_view key) {
    for (const VLDStoredField<Owner>& field : table)
        if (field.key == key ||
            (field.kind == VLDFieldKind::group &&
             storedFieldsHoldKey<Owner>(
                 std::span<const VLDStoredField<Owner>>(field.members, field.memberCount), key)))
            return true;
    return false;
}
