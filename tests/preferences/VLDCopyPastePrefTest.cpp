/*
 * Checks how the copy and paste preference stores, reads and mends its five type slots and its
 * resolution. The tests build a fresh preference, change it through setters or by loading a
 * property list, then compare what the getters and the written list give back. Two helpers flatten
 * the orders into vectors in slot sequence, so one comparison covers a whole table row. The type
 * arrays follow another sequence: they are sorted by order and leave out the types that are
 * switched off.
 */
#include "preferences/VLDCopyPastePref.h"

#include <gtest/gtest.h>

#include <limits>

using platform::PlistValue;
using platform::Ref;

namespace {

PlistValue copyPastePrefStr(std::string_view text) {
    return PlistValue::string(text);
}

const std::string kTiff = "public.tiff";
const std::string kPdf = "com.adobe.pdf";
const std::string kEps = "com.adobe.encapsulated-postscript";
const std::string kRtf = "public.rtf";
const std::string kText = "public.utf8-plain-text";

// The copy orders of TIFF, PDF, EPS, rich text and plain text.
std::vector<std::int64_t> copyOrders(const VLDCopyPastePref& pref) {
    std::vector<std::int64_t> orders;
    for (const Ref<VLDCopyPasteSpec>& spec : pref.copeePasteSpecs())
        orders.push_back(spec->orderCopy());
    return orders;
}

// Uses the same slot sequence as copyOrders, so position 0 is TIFF and position 1 is PDF. The
// factory state gives {2, 1, 3, 4, 5} for both helpers.
std::vector<std::int64_t> pasteOrders(const VLDCopyPastePref& pref) {
    std::vector<std::int64_t> orders;
    for (const Ref<VLDCopyPasteSpec>& spec : pref.copeePasteSpecs())
        orders.push_back(spec->orderPaste());
    return orders;
}

TEST(VLDCopyPastePref, FactoryOrderAndStoredForm) {
    const Ref<VLDCopyPastePref> pref = platform::make<VLDCopyPastePref>();
    // Sorted by order, not by slot: PDF holds order 1 and TIFF order 2, so PDF leads although TIFF
    // is the first slot.
    const std::vector<std::string> factory = {kPdf, kTiff, kEps, kRtf, kText};
    EXPECT_EQ(pref->copeeTypesArray(), factory);
    EXPECT_EQ(pref->pasteTypesArray(), factory);
    EXPECT_EQ(pref->copyDPI(), 72);
    EXPECT_EQ(pref->tiffCopeePasteSpec()->pasteboardTypeStr(), kTiff);

    const PlistValue list = pref->propertyListRepresentation();
    EXPECT_EQ(list["TiffCopyPaste"], PlistValue::dictionary({{"IncludeCopy", copyPastePrefStr("YES")},
                                                             {"OrderCopy", copyPastePrefStr("2")},
                                                             {"AcceptPaste", copyPastePrefStr("YES")},
                                                             {"OrderPaste", copyPastePrefStr("2")}}));
    EXPECT_EQ(list["CopyDPI"], copyPastePrefStr("72"));
    // Five slot dictionaries and the resolution make six, so a key added to the stored form has to
    // be counted here too.
    EXPECT_EQ(list.count(), 6u);

    // EPS is closed for paste alone and TIFF for copy alone. If the two flags were mixed up, the
    // wrong type would be missing from one of the arrays below.
    pref->epsCopeePasteSpec()->setAcceptPaste(false);
    pref->tiffCopeePasteSpec()->setIncludeCopy(false);
    pref->setCopyDPI(300);
    EXPECT_EQ(pref->pasteTypesArray(), (std::vector<std::string>{kPdf, kTiff, kRtf, kText}));
    EXPECT_EQ(pref->copeeTypesArray(), (std::vector<std::string>{kPdf, kEps, kRtf, kText}));

    const Ref<VLDCopyPastePref> back = platform::make<VLDCopyPastePref>();
    back->loadPropertyListRepresentation(pref->propertyListRepresentation());
    EXPECT_EQ(back->propertyListRepresentation(), pref->propertyListRepresentation());
    // The type is the slot's, not stored.
    EXPECT_EQ(back->epsCopeePasteSpec()->pasteboardTypeStr(), kEps);

    EXPECT_EQ(pref->copeeSpecWithOrder(0), nullptr);
    EXPECT_EQ(pref->copeeSpecWithOrder(10), nullptr);
    // Order 6 is within the accepted 1 to 9, but no slot holds it here, so the lookup gives null
    // just as it does for 0 and 10.
    EXPECT_EQ(pref->copeeSpecWithOrder(6), nullptr);
    EXPECT_EQ(pref->pasteSpecWithOrder(1), pref->pdfCopeePasteSpec().get());
}

TEST(VLDCopyPastePref, StoredOrdersAreMended) {
    struct Case {
        const char* what;
        PlistValue stored;
        std::vector<std::int64_t> copy;
        std::vector<std::int64_t> paste;
    };
    // Leaves out both flags, so the slots keep their factory YES and all five types stay in the
    // arrays.
    const auto spec = [](const char* copyOrder, const char* pasteOrder) {
        return PlistValue::dictionary(
            {{"OrderCopy", copyPastePrefStr(copyOrder)}, {"OrderPaste", copyPastePrefStr(pasteOrder)}});
    };
    // Valid orders are claimed before free ones are handed out. In the out of range row TIFF's
    // paste order 0 becomes 2, not 1, because PDF's valid 1 counts as taken although PDF comes
    // later. In the shared paste row plain text loses 3 to EPS and gets 5, the lowest order left.
    const Case cases[] = {
        // TIFF comes first in the sequence and keeps the shared order; PDF takes the lowest free one.
        {"shared copy order",
         PlistValue::dictionary({{"TiffCopyPaste", spec("1", "2")}}),
         {1, 2, 3, 4, 5},
         {2, 1, 3, 4, 5}},
        {"shared paste order",
         PlistValue::dictionary({{"PlainTextCopyPaste", spec("5", "3")}}),
         {2, 1, 3, 4, 5},
         {2, 1, 3, 4, 5}},
        // An order outside 1…9 would drop its type: it takes the lowest free order instead.
        {"orders out of range",
         PlistValue::dictionary({{"TiffCopyPaste", spec("12", "0")}, {"PDFCopyPaste", spec("-1", "1")}}),
         {1, 2, 3, 4, 5},
         {2, 1, 3, 4, 5}},
        {"orders up to 9 stay",
         PlistValue::dictionary({{"EPSCopyPaste", spec("9", "7")}}),
         {2, 1, 9, 4, 5},
         {2, 1, 7, 4, 5}},
    };
    for (const Case& c : cases) {
        const Ref<VLDCopyPastePref> pref = platform::make<VLDCopyPastePref>();
        pref->loadPropertyListRepresentation(c.stored);
        EXPECT_EQ(copyOrders(*pref), c.copy) << c.what;
        EXPECT_EQ(pasteOrders(*pref), c.paste) << c.what;
        EXPECT_EQ(pref->copeeTypesArray().size(), 5u) << c.what;
        EXPECT_EQ(pref->pasteTypesArray().size(), 5u) << c.what;
    }
}

TEST(VLDCopyPastePref, StoredResolutionIsClamped) {
    struct Case {
        PlistValue stored;
        std::int64_t dpi;
    };
    // Numbers outside the range move to the nearer limit, 10 or 1500, instead of falling back to
    // the factory 72. That holds for text too long for 64 bits as well, and a stored integer is
    // read like text.
    const Case cases[] = {
        {copyPastePrefStr("300"), 300},  {copyPastePrefStr("5000"), 1500},
        {copyPastePrefStr("3"), 10},     {copyPastePrefStr("-7"), 10},
        {PlistValue::integer(600), 600}, {copyPastePrefStr("9999999999999999999999"), 1500},
    };
    for (const Case& c : cases) {
        const Ref<VLDCopyPastePref> pref = platform::make<VLDCopyPastePref>();
        pref->loadPropertyListRepresentation(PlistValue::dictionary({{"CopyDPI", c.stored}}));
        EXPECT_EQ(pref->copyDPI(), c.dpi) << c.stored.stringValue();
    }
    // The setter holds the same range, and what it keeps is written and reads back whole.
    const std::int64_t given[][2] = {{700, 700},
                                     {1501, 1500},
                                     {9, 10},
                                     {-72, 10},
                                     {std::numeric_limits<std::int64_t>::max(), 1500},
                                     {std::numeric_limits<std::int64_t>::min(), 10}};
    for (const auto& [set, kept] : given) {
        const Ref<VLDCopyPastePref> pref = platform::make<VLDCopyPastePref>();
        pref->setCopyDPI(set);
        EXPECT_EQ(pref->copyDPI(), kept) << set;
        const Ref<VLDCopyPastePref> back = platform::make<VLDCopyPastePref>();
        back->loadPropertyListRepresentation(pref->propertyListRepresentation());
        EXPECT_EQ(back->copyDPI(), kept) << set << " reads back whole";
    }
}

TEST(VLDCopyPastePref, MissingKeysAndCopies) {
    const Ref<VLDCopyPastePref> pref = platform::make<VLDCopyPastePref>();
    // A flag that is present but not exactly "YES" reads as false, while the absent flag and
    // orders keep their factory values. An array is no number, so the resolution stays at 72.
    pref->loadPropertyListRepresentation(PlistValue::dictionary(
        {{"RichTextCopyPaste", PlistValue::dictionary({{"IncludeCopy", copyPastePrefStr("yes")}})},
         {"CopyDPI", PlistValue::array()}}));
    EXPECT_FALSE(pref->richTextCopeePasteSpec()->includeCopy());
    EXPECT_TRUE(pref->richTextCopeePasteSpec()->acceptPaste());
    EXPECT_EQ(pref->richTextCopeePasteSpec()->orderCopy(), 4);
    EXPECT_EQ(pref->copyDPI(), 72);

    // A copy shares no spec with its source.
    const Ref<VLDCopyPastePref> copy = pref->copy();
    copy->tiffCopeePasteSpec()->setIncludeCopy(false);
    copy->setCopyDPI(150);
    EXPECT_TRUE(pref->tiffCopeePasteSpec()->includeCopy());
    EXPECT_EQ(pref->copyDPI(), 72);
    // Null must not empty the slot: loops such as the one in copyOrders dereference the specs
    // without a check.
    copy->setTiffCopyPasteSpec(nullptr);
    EXPECT_TRUE(copy->tiffCopeePasteSpec());
}

} // namespace
