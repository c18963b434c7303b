#pragma once

#include "foundation/VLDPersistence.h"
#include "preferences/VLDCopyPasteSpec.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

template <typename Owner> struct VLDStoredField;

// The application-state entry of the preference.
inline constexpr std::string_view kCopyPastePrefStateKey = "DefaultCopyPastePref.Tobrenn";

// The user's order of the pasteboard types written on copy (TIFF, PDF, EPS, rich text, plain text,
// besides the program's own) and accepted on paste, and the resolution of copied bitmaps. One preference,
// owned by the application, is read by the drawing view whenever it copies or pastes. Main thread only.
class VLDCopyPastePref : public platform::Object, public VLDPersistence {
public:
    static constexpr std::int64_t kMinOrder = 1;
    static constexpr std::int64_t kMaxOrder = 9;
    // The resolutions the preferences window accepts; a stored one is kept within them too, since copying
    // renders a bitmap of the drawing's size times DPI / 72.
    static constexpr std::int64_t kMinCopyDPI = 10;
    static constexpr std::int64_t kMaxCopyDPI = 1500;

    // PDF, TIFF, EPS, rich text, plain text in that order for both; all written and accepted; 72 DPI.
    VLDCopyPastePref();
    // Copies of the five specs (never shared with this preference) and the DPI.
    platform::Ref<VLDCopyPastePref> copy() const;

    const platform::Ref<VLDCopyPasteSpec>& tiffCopeePasteSpec() const { return specs[kTiff]; }
    const platform::Ref<VLDCopyPasteSpec>& pdfCopeePasteSpec() const { return specs[kPdf]; }
    const platform::Ref<VLDCopyPasteSpec>& epsCopeePasteSpec() const { return specs[kEps]; }
    const platform::Ref<VLDCopyPasteSpec>& richTextCopeePasteSpec() const { return specs[kRichText]; }
    const platform::Ref<VLDCopyPasteSpec>& plainTextCopeePasteSpec() const { return specs[kPlainText]; }
    // A null spec is refused.
    void setTiffCopyPasteSpec(platform::Ref<VLDCopyPasteSpec> spec) { setSpec(kTiff, std::move(spec)); }
    void setPdfCopyPasteSpec(platform::Ref<VLDCopyPasteSpec> spec) { setSpec(kPdf, std::move(spec)); }
    void setEpsCopyPasteSpec(platform::Ref<VLDCopyPasteSpec> spec) { setSpec(kEps, std::move(spec)); }
    void setRichTextCopyPasteSpec(platform::Ref<VLDCopyPasteSpec> spec) {
        setSpec(kRichText, std::move(spec));
    }
    void setPlainTextCopyPasteSpec(platform::Ref<VLDCopyPasteSpec> spec) {
        setSpec(kPlainText, std::move(spec));
    }

    std::int64_t copyDPI() const { return dpi; }
    // Brought within kMinCopyDPI…kMaxCopyDPI.
    void setCopyDPI(std::int64_t dotsPerInch);

    // The first spec (TIFF, PDF, EPS, rich text, plain text) holding the copy or paste order; null for an
    // order outside 1…9 or one no spec holds.
    VLDCopyPasteSpec* copeeSpecWithOrder(std::int64_t order) const;
    VLDCopyPasteSpec* pasteSpecWithOrder(std::int64_t order) const;
    // TIFF, PDF, EPS, rich text, plain text.
    std::vector<platform::Ref<VLDCopyPasteSpec>> copeePasteSpecs() const;
    // A later spec that shares an order with an earlier one takes the lowest free order of 1…5.
    void makeOrderUnique();
    // The types written on copy, in copy order; the types accepted on paste, in paste order.
    std::vector<std::string> copeeTypesArray() const;
    std::vector<std::string> pasteTypesArray() const;

    platform::PlistValue propertyListRepresentation() const override;
    // Loads the specs present into the existing ones. The DPI is kept within 10…1500, and an order outside
    // 1…9, which would drop its type from copy or paste, becomes the lowest free order; then duplicates are
    // resolved.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

private:
    enum Slot { kTiff, kPdf, kEps, kRichText, kPlainText, kSlotCount };
    static std::span<const VLDStoredField<VLDCopyPastePref>> storedFields();
    template <std::size_t Index> static constexpr VLDStoredField<VLDCopyPastePref> specField();
    void setSpec(Slot slot, platform::Ref<VLDCopyPasteSpec> spec);
    // Gives each spec whose order (copy or paste) lies outside 1…9 the lowest free order.
    void mendOrdersOutOfRange();

    std::array<platform::Ref<VLDCopyPasteSpec>, kSlotCount> specs;
    std::int64_t dpi = 72;
};
