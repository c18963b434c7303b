/*
 * Turns the pairs of a STYLE table into records, finds or adds records for exported text, and
 * writes the table back from them. The base constructor gathers the pairs up to ENDTAB, and the
 * constructor here cuts them into records. Fonts must be set and records added before
 * exportDXFStylesWithdxfExportRevision runs, because the base class writes the pairs and not the
 * records. The table holds its records and hands out plain pointers to them.
 */
#include "exchange/dxf/model/DXFStyleTable.h"

#include "exchange/dxf/model/DXFAnnotativeStyleRecord.h"
#include "exchange/dxf/model/DXFDominantFontAttributes.h"
#include "exchange/dxf/model/DXFGroupCodes.h"
#include "exchange/dxf/model/DXFHandleLinePair.h"
#include "exchange/dxf/model/DXFHandleRegistry.h"
#include "exchange/dxf/model/DXFIntegerLinePair.h"
#include "exchange/dxf/model/DXFRevisions.h"
#include "exchange/dxf/model/DXFStringLinePair.h"
#include "model/VLDGroup.h"
#include "model/VLDTextTarget.h"
#include "text/VLDTextArea.h"

#include "platform/BezierPath.h"

#include <atomic>
#include <cstdio>
#include <strings.h>

using platform::AttributedString;
using platform::Ref;

namespace {

// The table's opening, name and header pairs need more than this to hold any record.
constexpr std::size_t kPairsOfEmptyTable = 3;
// The scan of texts for the standard styles checks whether it has seen enough after this many
// graphics and every further kCheckEvery; it stops for good past kMaxGraphics.
constexpr std::size_t kFirstCheck = 102;
constexpr std::size_t kCheckEvery = 101;
// Enough means strictly more than these: at least 11 texts and 6 annotations. Past kEnoughGraphics
// the annotations no longer count, since a drawing may hold few or none.
constexpr std::size_t kEnoughTexts = 10;
constexpr std::size_t kEnoughAnnotations = 5;
constexpr std::size_t kEnoughGraphics = 1000;
constexpr std::size_t kMaxGraphics = 7000;
// Numbers up to this are written with four digits.
constexpr long kLastFourDigitNumber = 9998;

// Styles made on export are numbered through the program's run, so that two exports never reuse a name.
std::atomic<long> exportStyleCounter{0};

// Looks at the text alone, so the caller must stand on a group-0 pair.
bool opensStyle(const DXFLinePair& pair) {
    return strcasecmp(pair.stringLinePair().c_str(), "STYLE") == 0;
}

using Texts = std::vector<Ref<const AttributedString>>;

// Groups are walked without recursion: no depth of nesting can exhaust the stack.
void loadExportTexts(VLDGraphic& top, Texts* texts, Texts* annotations) {
    std::vector<VLDGraphic*> pending{&top};
    while (!pending.empty()) {
        VLDGraphic* graphic = pending.back();
        pending.pop_back();
        // The order of the tests decides the list: a text area feeds texts even if it also offers
        // a text target, and a group is opened rather than asked for one.
        if (auto* area = dynamic_cast<VLDTextArea*>(graphic)) {
            area->loadAttributedStrings(texts);
        } else if (auto* group = dynamic_cast<VLDGroup*>(graphic)) {
            // Backwards onto the stack, so the members are taken in painting order.
            const std::vector<Ref<VLDGraphic>>& members = group->groupArray();
            for (auto member = members.rbegin(); member != members.rend(); ++member)
                pending.push_back(member->get());
        } else if (VLDTextTarget* target = graphic->textTargetInterface()) {
            target->loadAttributedStrings(annotations);
        }
    }
}

Ref<DXFLinePair> styleSharedPair(std::int64_t code, const char* text) {
    Ref<DXFLinePair> made = platform::make<DXFStringLinePair>(code, text);
    made->keepForProgramLife();
    return made;
}

} // namespace

// Numbers are padded, never cut: after the prefix, 7 gives 0007 and 12345 stays 12345. The
// prefix's 15 characters and the 20 of the longest 64-bit number fit the buffer.
std::string dxfExportStyleName(long number) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, number > kLastFourDigitNumber ? "%s%ld" : "%s%04ld",
                  DXFStyleTable::kExportStylePrefix, number);
    return buffer;
}

DXFStyleTable::DXFStyleTable(const DXFLinePairList& pairs, std::size_t* mark) : DXFTable(pairs, mark) {
    const DXFLinePairList& own = linePairsTable();
    if (own.size() <= kPairsOfEmptyTable)
        return;
    // Index 0 is the table's own opening pair, so the search for the first record's group-0 pair
    // starts behind it.
    std::size_t at = 1;
    while (at < own.size() && own[at]->codeLinePair() != kDXFSeparatorCode)
        ++at;
    // The table's pairs end before its ENDTAB, so a last record needs only one pair after its opening.
    while (at + 1 < own.size() && opensStyle(*own[at])) {
        // The name that picks the class is known only once the record has been read. An
        // "Annotative" record is therefore read twice, and without going back to start the second
        // reading would begin at the next record.
        const std::size_t start = at;
        Ref<DXFStyleRecord> record = platform::make<DXFFontStyleRecord>(own, &at);
        const std::optional<std::string>& name = record->nameStyleRecord();
        if (name && strcasecmp(name->c_str(), "Annotative") == 0) {
            at = start;
            record = platform::make<DXFAnnotativeStyleRecord>(own, &at);
        }
        records.push_back(std::move(record));
    }
}

DXFStyleTable::~DXFStyleTable() = default;

DXFStyleRecord* DXFStyleTable::styleRecordWithName(const std::optional<std::string>& name) const {
    if (!name)
        return nullptr;
    for (const Ref<DXFStyleRecord>& record : records)
        if (record->nameStyleRecord() && strcasecmp(record->nameStyleRecord()->c_str(), name->c_str()) == 0)
            return record.get();
    return nullptr;
}

// INT64_MAX is refused before the search, so it finds nothing even if a record carries it.
DXFStyleRecord* DXFStyleTable::styleRecordWithHandle(std::uint64_t handle) const {
    if (handle == static_cast<std::uint64_t>(INT64_MAX))
        return nullptr;
    for (const Ref<DXFStyleRecord>& record : records)
        if (record->styleRecordHandle() == handle)
            return record.get();
    return nullptr;
}

// The attributes become a candidate record first, so that fonts are compared record to record. If
// none matches, that same candidate is named and added; the table keeps it alive for the caller.
DXFFontStyleRecord* DXFStyleTable::dxfStyleRecordWithNSAttributes(const platform::TextAttributes& attributes,
                                                                  DXFHandleRegistry* registry,
                                                                  std::int32_t dxfRevision) {
    Ref<DXFFontStyleRecord> candidate = platform::make<DXFFontStyleRecord>(attributes);
    for (const Ref<DXFStyleRecord>& record : records)
        if (auto* style = dynamic_cast<DXFFontStyleRecord*>(record.get()))
            if (style->matchesStyleRecord(*candidate))
                return style;
    // Drawn only after the search has failed, so a matched run uses up no number. fetch_add
    // returns the old value, which makes the first style of a run 0000.
    candidate->setNameStyleRecord(dxfExportStyleName(exportStyleCounter.fetch_add(1)));
    // Every record of a table after R12 needs a handle of its own for other programs to accept it.
    if (registry && dxfRevision != kDXFRevisionR12)
        if (const std::optional<std::uint64_t> handle = registry->allocateHandle())
            candidate->setStyleRecordHandle(*handle);
    records.push_back(candidate);
    return candidate.get();
}

// The names are compared with their case here, unlike in styleRecordWithName, and the last record
// of a name is the one set. New fonts change what dxfStyleRecordWithNSAttributes can match, so
// this belongs before that lookup.
void DXFStyleTable::setStandardForExportWithGraphics(const std::vector<Ref<VLDGraphic>>& graphics,
                                                     const VLDLayer* masterLayer) {
    DXFFontStyleRecord* standard = nullptr;
    DXFFontStyleRecord* annotative = nullptr;
    for (const Ref<DXFStyleRecord>& record : records) {
        auto* style = dynamic_cast<DXFFontStyleRecord*>(record.get());
        if (!style || !style->nameStyleRecord())
            continue;
        if (*style->nameStyleRecord() == "Standard")
            standard = style;
        else if (*style->nameStyleRecord() == "Annotative")
            annotative = style;
    }
    if (!standard && !annotative)
        return;
    Texts texts;
    Texts annotations;
    // Checks fall after 102, 203, 304 graphics and so on. Until index kEnoughGraphics both lists
    // must be full enough; the first check past it comes after 1011 graphics, where the texts
    // alone decide. The kMaxGraphics test follows the reading, so at most 7002 graphics are read.
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        loadExportTexts(*graphics[i], &texts, &annotations);
        if (i > kMaxGraphics)
            break;
        // A sample of the drawing tells its fonts; a huge drawing is not read through for them.
        if (i + 1 >= kFirstCheck && (i + 1 - kFirstCheck) % kCheckEvery == 0 && texts.size() > kEnoughTexts &&
            (annotations.size() > kEnoughAnnotations || i > kEnoughGraphics))
            break;
    }
    if (standard) {
        const std::optional<platform::TextAttributes> dominant = dominantFontAttributes(texts);
        standard->setFromNSAttributes(dominant ? &*dominant : nullptr, masterLayer);
    }
    if (annotative) {
        const std::optional<platform::TextAttributes> dominant = dominantFontAttributes(annotations);
        annotative->setFromNSAttributes(dominant ? &*dominant : nullptr, masterLayer);
    }
}

void DXFStyleTable::exportDXFStylesWithdxfExportRevision(std::int32_t dxfRevision) {
    DXFLinePairList& pairs = linePairsTable();
    if (pairs.empty())
        return;
    static const Ref<DXFLinePair> name = styleSharedPair(kDXFNameCode, "STYLE");
    static const Ref<DXFLinePair> subclass = styleSharedPair(100, "AcDbSymbolTable");
    static const Ref<DXFLinePair> owner = [] {
        Ref<DXFLinePair> made = platform::make<DXFIntegerLinePair>(330, 0);
        made->keepForProgramLife();
        return made;
    }();
    // Holds the opening pair across clear(), which drops the list's own reference to it.
    const Ref<DXFLinePair> opening = pairs.front();
    pairs.clear();
    pairs.push_back(opening);
    pairs.push_back(name);
    // The base constructor parsed this handle into a field, so it outlives the cleared pairs; 0
    // means there is none to write.
    if (tableRecordHandle() != 0)
        pairs.push_back(platform::make<DXFHandleLinePair>(
            kDXFHandleCode, DXFIntegerLinePair::hexString(tableRecordHandle()), nullptr));
    if (dxfRevision != kDXFRevisionR12)
        pairs.push_back(owner);
    pairs.push_back(subclass);
    pairs.push_back(platform::make<DXFIntegerLinePair>(kDXFShortIntegerCode, 2));
    for (const Ref<DXFStyleRecord>& record : records)
        record->loadStyleLinePairs(pairs, dxfRevision);
}
