#include "document/VLDNumerate.h"

#include "document/VLDDocument.h"
#include "document/VLDLayer.h"

#include "annotations/VLDAnnotation.h"
#include "shapes/VLDBezier.h"
#include "text/VLDCenterText.h"
#include "text/VLDTextArea.h"

#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDProgramFonts.h"
#include "foundation/VLDStoredFields.h"
#include "model/VLDGraphicOrder.h"

#include "platform/Font.h"
#include "platform/MutableAttributedString.h"
#include "platform/ParagraphStyle.h"
#include "platform/TextAttributes.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>

using platform::MutableAttributedString;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

using Graphics = std::vector<Ref<VLDGraphic>>;

constexpr std::array<VLDCodeName, 6> kTargetNames = {{{444, "Annotation"},
                                                      {445, "Text"},
                                                      {446, "Annotation or Text"},
                                                      {447, "Add Annotation"},
                                                      {448, "Add Text"},
                                                      {449, "Add Centered Text"}}};
constexpr std::array<VLDCodeName, 4> kChoiceNames = {
    {{555, "Active Layer"}, {556, "Visible"}, {557, "All Layers"}, {558, "Selected"}}};
// In the pop-up's order.
constexpr std::array<VLDCodeName, 5> kSequenceNames = {{{668, "Across Then Down"},
                                                        {666, "Across"},
                                                        {669, "Down Then Across"},
                                                        {667, "Down"},
                                                        {670, "Painting Order"}}};
constexpr std::array<VLDCodeName, 5> kReferenceNames = {
    {{777, "Left Edges"}, {778, "Centers"}, {779, "Bottom Edges"}, {780, "Tops"}, {781, "Right Edges"}}};

constexpr VLDCodeNameTable kTargetTable(kTargetNames, VLDNumerate::kTargetText);
constexpr VLDCodeNameTable kChoiceTable(kChoiceNames, VLDNumerate::kChoiceActiveLayer);
constexpr VLDCodeNameTable kSequenceTable(kSequenceNames, VLDNumerate::kSequenceAcrossThenDown);
constexpr VLDCodeNameTable kReferenceTable(kReferenceNames, VLDNumerate::kReferenceCenters);

std::optional<std::string> nameOf(const VLDCodeNameTable& table, std::int32_t code, bool localize) {
    return table.name(code, localize);
}

std::int32_t codeOf(const VLDCodeNameTable& table, std::string_view name, bool localize) {
    return static_cast<std::int32_t>(table.fromString(name, localize));
}

// The twelve characters a number is made of.
bool isNumberCharacter(char16_t c) {
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u',';
}

std::u16string utf16(std::string_view text) {
    return platform::utf16FromUtf8(text);
}

// The comparison a sequence and reference sort by; null for a combination that leaves the order alone.
GraphicComparison comparisonFor(std::int32_t sequence, std::int32_t reference, bool byPage) {
    using G = VLDGraphic;
    struct Row {
        std::int32_t sequence, reference;
        GraphicComparison plain, paged;
    };
    static const Row rows[] = {
        {666, 777, &G::compareLeftEdges, &G::compareLeftEdgesByPage},
        {666, 778, &G::compareCentersAcross, &G::compareCentersAcrossByPage},
        {666, 781, &G::compareRightEdges, &G::compareRightEdgesByPage},
        {667, 778, &G::compareCentersDown, &G::compareCentersDownByPage},
        {667, 779, &G::compareBottoms, &G::compareBottomsByPage},
        {667, 780, &G::compareTops, &G::compareTopsByPage},
        {668, 777, &G::broadCompareTops, &G::broadCompareTopsByPage},
        {668, 778, &G::broadCompareCentersDown, &G::broadCompareCentersDownByPage},
        {668, 781, &G::broadCompareBottoms, &G::broadCompareBottomsByPage},
        {669, 778, &G::broadCompareCentersAcross, &G::broadCompareCentersAcrossByPage},
        {669, 779, &G::broadCompareRightEdges, &G::broadCompareRightEdgesByPage},
        {669, 780, &G::broadCompareLeftEdges, &G::broadCompareLeftEdgesByPage},
    };
    if (sequence == VLDNumerate::kSequencePaintingOrder)
        return byPage ? &G::comparePaintingOrderByPage : &G::comparePaintingOrder;
    for (const Row& row : rows)
        if (row.sequence == sequence && row.reference == reference)
            return byPage ? row.paged : row.plain;
    return nullptr;
}

VLDTextArea* firstConnectedTextArea(const VLDGraphic& graphic) {
    for (const Ref<VLDGraphic>& connected : graphic.connectable().connectedGraphics())
        if (auto* text = dynamic_cast<VLDTextArea*>(connected.get()))
            return text;
    return nullptr;
}

// The whole text of area becomes contents; undone by putting the old text back.
void setTextWithUndo(VLDDocument& document, const Ref<VLDTextArea>& area,
                     Ref<const platform::AttributedString> contents) {
    const Ref<const platform::AttributedString> old = area->vldContents();
    if (platform::UndoManager* undo = document.undoManager()) {
        VLDDocument* owner = &document;
        undo->registerUndo(area.get(), [owner, area, old] { setTextWithUndo(*owner, area, old); });
    }
    area->setVLDContentsWithAttributedString(std::move(contents));
    area->invalidateBounds();
}

// The path's annotation text, with undo; an annotation is made (shown as mode 1) when there is none.
void setAnnotationText(VLDBezier& path, const Ref<const platform::AttributedString>& text, bool make) {
    if (make) {
        const Ref<PathAnnotation> old = path.annotation();
        const Ref<VLDAnnotation> made = VLDAnnotation::initDefaultDefault();
        made->setAnnotationShow(1);
        made->setAnnotateText(text);
        made->setHostVLDBezier(&path);
        path.setAnnotation(made);
        if (GraphicDocument* document = path.graphicDocument())
            if (platform::UndoManager* undo = document->undoManager()) {
                const Ref<VLDGraphic> kept = Ref<VLDGraphic>::retaining(&path);
                undo->registerUndo(&path, [kept, old] {
                    auto& bezier = static_cast<VLDBezier&>(*kept);
                    bezier.setAnnotation(old);
                    bezier.invalidateBounds();
                });
            }
        made->buildAnnotationForPath(path, VLDColorModification::noColorMod());
        path.invalidateBounds();
        return;
    }
    path.touchBarSetAnnotationTextWithUndo(text);
}

} // namespace

VLDNumerate::PopupItem* VLDNumerate::Popup::item(std::string_view title) {
    for (PopupItem& entry : items)
        if (entry.title == title)
            return &entry;
    return nullptr;
}

const VLDNumerate::PopupItem* VLDNumerate::Popup::item(std::string_view title) const {
    return const_cast<Popup*>(this)->item(title);
}

Ref<VLDNumerate> VLDNumerate::copy() const {
    Ref<VLDNumerate> made = platform::make<VLDNumerate>();
    made->target = target;
    made->usePrefix = usePrefix;
    made->useSuffix = useSuffix;
    made->prefix = prefix;
    made->suffix = suffix;
    made->choice = choice;
    made->sequence = sequence;
    made->reference = reference;
    made->firstNumber = firstNumber;
    made->stepNumber = stepNumber;
    made->updateFirst = updateFirst;
    made->renumber = renumber;
    made->usedOnce = usedOnce;
    made->pageSequence = pageSequence;
    return made;
}

std::optional<std::string> VLDNumerate::targetNumerateName(std::int32_t code, bool localize) {
    return nameOf(kTargetTable, code, localize);
}
std::int32_t VLDNumerate::targetNumerateFromString(std::string_view name, bool localize) {
    return codeOf(kTargetTable, name, localize);
}
const std::vector<std::string>& VLDNumerate::targetNumerateNameStrings() {
    static const std::vector<std::string> names = kTargetTable.localizedNames();
    return names;
}
std::optional<std::string> VLDNumerate::choiceNumerateName(std::int32_t code, bool localize) {
    return nameOf(kChoiceTable, code, localize);
}
std::int32_t VLDNumerate::choiceNumerateFromString(std::string_view name, bool localize) {
    return codeOf(kChoiceTable, name, localize);
}
const std::vector<std::string>& VLDNumerate::choiceNumerateNameStrings() {
    static const std::vector<std::string> names = kChoiceTable.localizedNames();
    return names;
}
std::optional<std::string> VLDNumerate::sequenceNumerateName(std::int32_t code, bool localize) {
    return nameOf(kSequenceTable, code, localize);
}
std::int32_t VLDNumerate::sequenceNumerateFromString(std::string_view name, bool localize) {
    return codeOf(kSequenceTable, name, localize);
}
const std::vector<std::string>& VLDNumerate::sequenceNumerateNameStrings() {
    static const std::vector<std::string> names = kSequenceTable.localizedNames();
    return names;
}
std::optional<std::string> VLDNumerate::referenceNumerateName(std::int32_t code, bool localize) {
    return nameOf(kReferenceTable, code, localize);
}
std::int32_t VLDNumerate::referenceNumerateFromString(std::string_view name, bool localize) {
    return codeOf(kReferenceTable, name, localize);
}
const std::vector<std::string>& VLDNumerate::referenceNumerateNameStrings() {
    static const std::vector<std::string> names = kReferenceTable.localizedNames();
    return names;
}

std::int64_t VLDNumerate::numberFromText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        const int digit = text[i] - '0';
        if (value > (kMost - digit) / 10)
            return negative ? std::numeric_limits<std::int64_t>::min() : kMost;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

// Running

void VLDNumerate::numerateDocument(VLDDocument& document, const Graphics& selection) {
    Graphics graphics = selectForNumerateWithArray(graphicsForNumerateWithDoc(document, selection));
    if (pageSequence)
        pageSortForNumerateWithArray(&graphics);
    else
        sortForNumerateWithArray(&graphics);
    performNumerateWithArray(document, graphics);
}

Graphics VLDNumerate::graphicsForNumerateWithDoc(const VLDDocument& document,
                                                 const Graphics& selection) const {
    switch (choice) {
    case kChoiceActiveLayer:
        return document.layerGraphics().graphicsForActiveLayer();
    case kChoiceVisible:
        return document.layerGraphics().graphicsForOnLayersIncludeGuides(false);
    case kChoiceAllLayers:
        return document.layerGraphics().graphicsForAllInstantiatedUnlockedLayersIncludeGuides(false);
    case kChoiceSelected:
        return selection;
    default:
        return {};
    }
}

Graphics VLDNumerate::selectForNumerateWithArray(const Graphics& graphics) const {
    Graphics chosen;
    for (const Ref<VLDGraphic>& graphic : graphics)
        if (graphic && selectForNumerateWithGraphic(*graphic))
            chosen.push_back(graphic);
    return chosen;
}

bool VLDNumerate::selectForNumerateWithGraphic(const VLDGraphic& graphic) const {
    switch (target) {
    case kTargetAnnotation:
        return graphicHasAnnotationTarget(graphic);
    case kTargetText:
        return graphicHasTextTarget(graphic);
    case kTargetAnnotationOrText:
        return graphicHasAnnotationTarget(graphic) || graphicHasTextTarget(graphic);
    case kTargetAddAnnotation:
        return !graphicHasAnnotationTarget(graphic) && graphic.acceptsAnnotation();
    case kTargetAddText:
    case kTargetAddCenteredText:
        return !graphicHasTextTarget(graphic) && graphic.acceptsTextInsert();
    default:
        return false;
    }
}

void VLDNumerate::sortForNumerateWithArray(Graphics* graphics) const {
    if (GraphicComparison comparison = comparisonFor(sequence, reference, false))
        sortGraphics(graphics, comparison);
}

void VLDNumerate::pageSortForNumerateWithArray(Graphics* graphics) const {
    if (GraphicComparison comparison = comparisonFor(sequence, reference, true))
        sortGraphics(graphics, comparison);
}

void VLDNumerate::performNumerateWithArray(VLDDocument& document, const Graphics& graphics) {
    std::int64_t number = firstNumber;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        Ref<MutableAttributedString> string = targetStringForNumerateWithGraphic(*graphic);
        if (target >= kTargetAddAnnotation && target <= kTargetAddCenteredText)
            string = platform::make<MutableAttributedString>();
        if (!string)
            continue;
        const std::u16string before = string->string();
        const Ref<MutableAttributedString> numbered = numerateWithString(string, &number);
        const bool adding = target >= kTargetAddAnnotation && target <= kTargetAddCenteredText;
        if (numbered && (adding || numbered->string() != before))
            updateGraphic(document, *graphic, *numbered);
    }
    if (updateFirst)
        firstNumber = number;
}

bool VLDNumerate::graphicHasAnnotationTarget(const VLDGraphic& graphic) {
    if (!graphic.acceptsAnnotation())
        return false;
    const auto* path = dynamic_cast<const VLDBezier*>(&graphic);
    if (!path || !path->annotation())
        return false;
    const Ref<const platform::AttributedString> text = path->annotation()->annotateText();
    return text && text->length() > 0;
}

bool VLDNumerate::graphicHasTextTarget(const VLDGraphic& graphic) {
    if (graphic.connectable().connectedGraphicTagStrings().empty())
        return false;
    return firstConnectedTextArea(graphic) != nullptr;
}

Ref<MutableAttributedString>
VLDNumerate::targetStringForNumerateWithGraphic(const VLDGraphic& graphic) const {
    const auto annotationText = [&graphic]() -> Ref<MutableAttributedString> {
        const auto* path = dynamic_cast<const VLDBezier*>(&graphic);
        if (!path || !path->annotation() || !path->annotation()->annotateText())
            return nullptr;
        return path->annotation()->annotateText()->mutableCopy();
    };
    switch (target) {
    case kTargetAnnotation:
        return annotationText();
    case kTargetText:
        return targetTextForNumerateWithGraphic(graphic);
    case kTargetAnnotationOrText:
        return graphicHasAnnotationTarget(graphic) ? annotationText()
                                                   : targetTextForNumerateWithGraphic(graphic);
    default:
        return nullptr;
    }
}

Ref<MutableAttributedString> VLDNumerate::targetTextForNumerateWithGraphic(const VLDGraphic& graphic) {
    const VLDTextArea* text = firstConnectedTextArea(graphic);
    if (!text || !text->vldContents())
        return nullptr;
    return text->vldContents()->mutableCopy();
}

Ref<MutableAttributedString> VLDNumerate::numerateWithString(const Ref<MutableAttributedString>& string,
                                                             std::int64_t* number) const {
    switch (target) {
    case kTargetAddAnnotation:
    case kTargetAddText:
    case kTargetAddCenteredText:
        return buildNumerateStringWithNumber(number);
    case kTargetAnnotation:
    case kTargetText:
    case kTargetAnnotationOrText:
        return string ? processNumerateString(string, number) : string;
    default:
        return string;
    }
}

Ref<MutableAttributedString> VLDNumerate::buildNumerateStringWithNumber(std::int64_t* number) const {
    std::string text = std::to_string(*number);
    if (usePrefix && !prefix.empty())
        text = prefix + text;
    if (useSuffix && !suffix.empty())
        text += suffix;
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, defaultFont());
    const Ref<platform::MutableParagraphStyle> style =
        platform::ParagraphStyle::defaultParagraphStyle()->mutableCopy();
    if (target == kTargetAddCenteredText)
        style->setAlignment(platform::TextAlignment::center);
    attributes.set(platform::kParagraphStyleAttributeName, Ref<const platform::ParagraphStyle>(style));
    *number += stepNumber;
    return platform::make<MutableAttributedString>(std::string_view(text), attributes);
}

void VLDNumerate::replaceCharactersInRange(MutableAttributedString& string, std::size_t location,
                                           std::size_t length, std::int64_t* number) const {
    if (length > 0 && string.length() == 0)
        return;
    string.replaceCharactersInRange(platform::makeRange(location, length), std::to_string(*number));
    *number += stepNumber;
}

Ref<MutableAttributedString> VLDNumerate::processNumerateString(const Ref<MutableAttributedString>& string,
                                                                std::int64_t* number) const {
    const std::u16string t = string->string();
    const auto runAt = [this, &t](std::size_t i) -> std::size_t {
        std::size_t end = i;
        if (!renumber)
            return 0;
        while (end < t.size() && isNumberCharacter(t[end]))
            ++end;
        return end - i;
    };
    const auto runBefore = [this, &t](std::size_t i) -> std::size_t {
        std::size_t start = i;
        if (!renumber)
            return 0;
        while (start > 0 && isNumberCharacter(t[start - 1]))
            --start;
        return i - start;
    };
    const auto find = [&t](std::string_view affix, std::size_t from, bool emptyAtEnd) -> std::size_t {
        if (affix.empty())
            return emptyAtEnd ? t.size() : from;
        return t.find(utf16(affix), from);
    };

    if (usePrefix && !useSuffix) {
        const std::size_t start = find(prefix, 0, false);
        if (start == std::u16string::npos)
            return string;
        const std::size_t e = start + utf16(prefix).size();
        replaceCharactersInRange(*string, e, runAt(e), number);
    } else if (useSuffix && !usePrefix) {
        const std::size_t s = find(suffix, 0, true);
        if (s == std::u16string::npos)
            return string;
        const std::size_t run = runBefore(s);
        replaceCharactersInRange(*string, s - run, run, number);
    } else if (usePrefix && useSuffix) {
        const std::size_t start = find(prefix, 0, false);
        if (start == std::u16string::npos)
            return string;
        const std::size_t e = start + utf16(prefix).size();
        const std::size_t s = suffix.empty() ? e : t.find(utf16(suffix));
        if (s == std::u16string::npos || s < e)
            return string;
        replaceCharactersInRange(*string, e, s - e, number);
    } else {
        replaceCharactersInRange(*string, 0, 0, number);
    }
    return string;
}

void VLDNumerate::updateGraphic(VLDDocument& document, VLDGraphic& graphic,
                                const MutableAttributedString& string) const {
    const Ref<const platform::AttributedString> text =
        string.attributedSubstringFromRange(platform::makeRange(0, string.length()));
    auto* path = dynamic_cast<VLDBezier*>(&graphic);
    switch (target) {
    case kTargetAnnotation:
        if (graphic.acceptsAnnotation() && path && path->annotation())
            setAnnotationText(*path, text, false);
        return;
    case kTargetText:
    case kTargetAnnotationOrText:
        if (VLDTextArea* area = firstConnectedTextArea(graphic)) {
            setTextWithUndo(document, Ref<VLDTextArea>::retaining(area), text);
        } else if (path && path->annotation()) {
            setAnnotationText(*path, text, false);
        }
        return;
    case kTargetAddAnnotation:
        if (graphic.acceptsAnnotation() && path)
            setAnnotationText(*path, text, true);
        return;
    case kTargetAddText:
    case kTargetAddCenteredText: {
        if (!graphic.graphicLayer())
            return;
        const bool centered = target == kTargetAddCenteredText;
        const Ref<VLDTextArea> area =
            centered ? Ref<VLDTextArea>(platform::make<VLDCenterText>()) : platform::make<VLDTextArea>();
        platform::Rect bounds = graphic.hiddenBounds();
        if (centered) {
            bounds.size.height /= 2;
            bounds.origin.y += bounds.size.height;
        }
        area->setHiddenBounds(bounds);
        area->setHiddenBoundsValid(true);
        const std::size_t index =
            graphic.graphicLayerIndex() == platform::kNotFound ? 0 : graphic.graphicLayerIndex() + 1;
        document.insertGraphic(area, index);
        area->setContainingGraphicO(&graphic);
        area->setContainingGraphicTagString(graphic.graphicTagString());
        graphic.connectable().registerConnectionFromGraphic(*area);
        area->setVLDContentsWithAttributedString(text);
        return;
    }
    default:
        return;
    }
}

// Pop-up enabling

void VLDNumerate::setEnablesWithTargetPopup(Popup& popup, const VLDDocument& document,
                                            const Graphics& selection) {
    for (PopupItem& item : popup.items)
        item.enabled = false;
    const auto enable = [&popup](std::int32_t code) {
        if (PopupItem* item = popup.item(*targetNumerateName(code, true)))
            item->enabled = true;
    };
    const std::int32_t kept = target;
    const auto any = [this, &document, &selection](std::int32_t code) {
        target = code;
        return !selectForNumerateWithArray(graphicsForNumerateWithDoc(document, selection)).empty();
    };
    if (any(kTargetAnnotation)) {
        enable(kTargetAnnotation);
        enable(kTargetAnnotationOrText);
    }
    if (any(kTargetText)) {
        enable(kTargetAnnotationOrText);
        enable(kTargetText);
    }
    if (any(kTargetAddAnnotation))
        enable(kTargetAddAnnotation);
    if (any(kTargetAddText)) {
        enable(kTargetAddText);
        enable(kTargetAddCenteredText);
    }
    target = kept;
    const PopupItem* selected = popup.item(popup.selectedTitle);
    if (selected && selected->enabled)
        return;
    for (std::int32_t code : {kTargetAnnotation, kTargetText, kTargetAddAnnotation, kTargetAddText}) {
        const std::string title = *targetNumerateName(code, true);
        if (const PopupItem* item = popup.item(title); item && item->enabled) {
            target = code;
            popup.selectedTitle = title;
            return;
        }
    }
}

void VLDNumerate::setEnablesWithChoicePopup(Popup& popup, const VLDDocument& document,
                                            bool viewHasSelection) {
    const auto set = [&popup](std::int32_t code, bool on) {
        if (PopupItem* item = popup.item(*choiceNumerateName(code, true)))
            item->enabled = on;
    };
    set(kChoiceActiveLayer, true);
    set(kChoiceSelected, true);
    set(kChoiceVisible, false);
    set(kChoiceAllLayers, false);
    if (document.layers().size() > 1) {
        for (const Ref<VLDLayer>& layer : document.layers()) {
            if (layer->layerState() == VLDLayer::kLayerStateActive)
                continue;
            if (layer->layerState() == VLDLayer::kLayerStateOn) {
                set(kChoiceVisible, true);
                break;
            }
            if (layer->layerState() == VLDLayer::kLayerStateOff) {
                set(kChoiceAllLayers, true);
                break;
            }
        }
    }
    set(kChoiceSelected, viewHasSelection);
    const PopupItem* selected = popup.item(popup.selectedTitle);
    if (!selected || !selected->enabled) {
        choice = kChoiceActiveLayer;
        popup.selectedTitle = *choiceNumerateName(kChoiceActiveLayer, true);
    }
}

void VLDNumerate::setEnablesWithReferencePopup(Popup& popup) {
    popup.enabled = true;
    const auto set = [&popup](std::int32_t code, bool on) {
        if (PopupItem* item = popup.item(*referenceNumerateName(code, true)))
            item->enabled = on;
    };
    switch (sequence) {
    case kSequenceAcross:
    case kSequenceAcrossThenDown:
        set(kReferenceCenters, true);
        set(kReferenceLeftEdges, true);
        set(kReferenceRightEdges, true);
        set(kReferenceBottomEdges, false);
        set(kReferenceTops, false);
        break;
    case kSequenceDown:
    case kSequenceDownThenAcross:
        set(kReferenceCenters, true);
        set(kReferenceBottomEdges, true);
        set(kReferenceTops, true);
        set(kReferenceLeftEdges, false);
        set(kReferenceRightEdges, false);
        break;
    case kSequencePaintingOrder:
        for (PopupItem& item : popup.items)
            item.enabled = false;
        popup.enabled = false;
        return;
    default:
        break;
    }
    const PopupItem* selected = popup.item(popup.selectedTitle);
    if (selected && !selected->enabled) {
        reference = kReferenceCenters;
        popup.selectedTitle = *referenceNumerateName(kReferenceCenters, true);
    }
}

// Stored form

namespace {

using NumerateField = VLDStoredField<VLDNumerate>;

// A flag read only from a text; any other value leaves it.
template <auto Member> constexpr NumerateField textFlag(std::string_view key) {
    return NumerateField::flag(key, Member)
        .readWith([](VLDNumerate& n, const PlistValue& list, std::string_view name) {
            if (const std::string* text = list[name].asString())
                n.*Member = *text == "YES";
        });
}

template <auto Member> constexpr NumerateField text(std::string_view key) {
    return NumerateField::custom(
        key,
        [](const VLDNumerate& n, PlistDictionary& list, std::string_view name) {
            list.set(std::string(name), PlistValue::string(n.*Member));
        },
        [](VLDNumerate& n, const PlistValue& list, std::string_view name) {
            if (const std::string* stored = list[name].asString())
                n.*Member = *stored;
        });
}

// A code by its English name, written empty when it has none; read only from a text.
template <auto Member, auto Name, auto FromName> constexpr NumerateField namedCode(std::string_view key) {
    return NumerateField::custom(
        key,
        [](const VLDNumerate& n, PlistDictionary& list, std::string_view name) {
            list.set(std::string(name), PlistValue::string(Name(n.*Member, false).value_or("")));
        },
        [](VLDNumerate& n, const PlistValue& list, std::string_view name) {
            if (const std::string* stored = list[name].asString())
                n.*Member = FromName(*stored, false);
        });
}

// Whole numbers of any size, as their decimal digits: a double would round those past 2^53.
template <auto Member> constexpr NumerateField wholeNumber(std::string_view key) {
    return NumerateField::custom(
        key,
        [](const VLDNumerate& n, PlistDictionary& list, std::string_view name) {
            list.set(std::string(name), PlistValue::string(std::to_string(n.*Member)));
        },
        [](VLDNumerate& n, const PlistValue& list, std::string_view name) {
            if (const std::string* stored = list[name].asString())
                n.*Member = VLDNumerate::numberFromText(*stored);
        });
}

} // namespace

std::span<const VLDStoredField<VLDNumerate>> VLDNumerate::storedFields() {
    using V = VLDNumerate;
    static constexpr NumerateField fields[] = {
        namedCode<&V::target, &V::targetNumerateName, &V::targetNumerateFromString>("TargetNumerate"),
        textFlag<&V::pageSequence>("PageSequence"),
        textFlag<&V::renumber>("Renumber"),
        textFlag<&V::usePrefix>("UsePrefixNumerate"),
        textFlag<&V::useSuffix>("UseSuffixNumerate"),
        textFlag<&V::updateFirst>("UpdateFirstNumber"),
        textFlag<&V::usedOnce>("NumerateUsedOnce"),
        text<&V::prefix>("PrefixTextNumerate"),
        text<&V::suffix>("SuffixTextNumerate"),
        namedCode<&V::choice, &V::choiceNumerateName, &V::choiceNumerateFromString>("ChoiceNumerate"),
        namedCode<&V::sequence, &V::sequenceNumerateName, &V::sequenceNumerateFromString>("SequenceNumerate"),
        namedCode<&V::reference, &V::referenceNumerateName, &V::referenceNumerateFromString>(
            "ReferenceNumerate"),
        wholeNumber<&V::firstNumber>("FirstNumberNumerate"),
        wholeNumber<&V::stepNumber>("StepNumberNumerate"),
    };
    return fields;
}

PlistValue VLDNumerate::propertyListRepresentation() const {
    PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return PlistValue::dictionary(std::move(list));
}

void VLDNumerate::loadPropertyListRepresentation(const PlistValue& propertyList) {
    readStoredFields(storedFields(), propertyList, *this);
}
