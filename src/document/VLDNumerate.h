#pragma once

#include "foundation/VLDPersistence.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class VLDDocument;
class VLDGraphic;
template <typename Owner> struct VLDStoredField;

namespace platform {
class MutableAttributedString;
}

// Auto numbering: gives a set of graphics consecutive numbers, either renumbering the numbers that
// already stand in their texts or annotations, or adding a new annotation, text or centred text holding
// the number to each graphic. Each drawing keeps one (saved once a numbering has run); the application
// keeps another as the default for new drawings. Main thread only.
class VLDNumerate : public platform::Object, public VLDPersistence {
public:
    // What receives the number.
    enum : std::int32_t {
        kTargetAnnotation = 444,
        kTargetText = 445,
        kTargetAnnotationOrText = 446,
        kTargetAddAnnotation = 447,
        kTargetAddText = 448,
        kTargetAddCenteredText = 449,
    };
    // Which graphics.
    enum : std::int32_t {
        kChoiceActiveLayer = 555,
        kChoiceVisible = 556,
        kChoiceAllLayers = 557,
        kChoiceSelected = 558
    };
    // In which order.
    enum : std::int32_t {
        kSequenceAcross = 666,
        kSequenceDown = 667,
        kSequenceAcrossThenDown = 668,
        kSequenceDownThenAcross = 669,
        kSequencePaintingOrder = 670,
    };
    // Which edge the order reads.
    enum : std::int32_t {
        kReferenceLeftEdges = 777,
        kReferenceCenters = 778,
        kReferenceBottomEdges = 779,
        kReferenceTops = 780,
        kReferenceRightEdges = 781,
    };

    // One item of a pop-up the sheet shows: its localised title and whether it can be chosen.
    struct PopupItem {
        std::string title;
        bool enabled = true;
    };
    struct Popup {
        std::vector<PopupItem> items;
        std::string selectedTitle;
        bool enabled = true;
        // The item with that title; null when none.
        PopupItem* item(std::string_view title);
        const PopupItem* item(std::string_view title) const;
    };

    VLDNumerate() = default;
    platform::Ref<VLDNumerate> copy() const;

    std::int32_t targetNumerate() const { return target; }
    void setTargetNumerate(std::int32_t value) { target = value; }
    bool usePrefixNumerate() const { return usePrefix; }
    void setUsePrefixNumerate(bool value) { usePrefix = value; }
    bool useSuffixNumerate() const { return useSuffix; }
    void setUseSuffixNumerate(bool value) { useSuffix = value; }
    const std::string& prefixTextNumerate() const { return prefix; }
    void setPrefixTextNumerate(std::string value) { prefix = std::move(value); }
    const std::string& suffixTextNumerate() const { return suffix; }
    void setSuffixTextNumerate(std::string value) { suffix = std::move(value); }
    std::int32_t choiceNumerate() const { return choice; }
    void setChoiceNumerate(std::int32_t value) { choice = value; }
    std::int32_t sequenceNumerate() const { return sequence; }
    void setSequenceNumerate(std::int32_t value) { sequence = value; }
    std::int32_t referenceNumerate() const { return reference; }
    void setReferenceNumerate(std::int32_t value) { reference = value; }
    std::int64_t firstNumberNumerate() const { return firstNumber; }
    void setFirstNumberNumerate(std::int64_t value) { firstNumber = value; }
    std::int64_t stepNumberNumerate() const { return stepNumber; }
    void setStepNumberNumerate(std::int64_t value) { stepNumber = value; }
    bool updateFirstNumber() const { return updateFirst; }
    void setUpdateFirstNumber(bool value) { updateFirst = value; }
    bool renumberNumerate() const { return renumber; }
    void setRenumberNumerate(bool value) { renumber = value; }
    bool numerateUsedOnce() const { return usedOnce; }
    void setNumerateUsedOnce(bool value) { usedOnce = value; }
    bool pageSequenceNumerate() const { return pageSequence; }
    void setPageSequenceNumerate(bool value) { pageSequence = value; }

    // Name tables. A name is nil for a code outside the table; a from-name answers the family's fallback
    // (target 445, choice 555, sequence 668, reference 778) for a text that names nothing; the name
    // strings are the localised names in pop-up order.
    static std::optional<std::string> targetNumerateName(std::int32_t code, bool localize);
    static std::int32_t targetNumerateFromString(std::string_view name, bool localize);
    static const std::vector<std::string>& targetNumerateNameStrings();
    static std::optional<std::string> choiceNumerateName(std::int32_t code, bool localize);
    static std::int32_t choiceNumerateFromString(std::string_view name, bool localize);
    static const std::vector<std::string>& choiceNumerateNameStrings();
    static std::optional<std::string> sequenceNumerateName(std::int32_t code, bool localize);
    static std::int32_t sequenceNumerateFromString(std::string_view name, bool localize);
    static const std::vector<std::string>& sequenceNumerateNameStrings();
    static std::optional<std::string> referenceNumerateName(std::int32_t code, bool localize);
    static std::int32_t referenceNumerateFromString(std::string_view name, bool localize);
    static const std::vector<std::string>& referenceNumerateNameStrings();

    // A typed first number or step: its leading integer, 0 for a text that starts with none; kept
    // within 64 bits.
    static std::int64_t numberFromText(std::string_view text);

    // Runs the numbering over the drawing; selection is the drawing view's selected graphics (the
    // "Selected" choice). The caller names the undo action.
    void numerateDocument(VLDDocument& document, const std::vector<platform::Ref<VLDGraphic>>& selection);

    // The steps of a run, also used on their own.
    std::vector<platform::Ref<VLDGraphic>>
    graphicsForNumerateWithDoc(const VLDDocument& document,
                               const std::vector<platform::Ref<VLDGraphic>>& selection) const;
    std::vector<platform::Ref<VLDGraphic>>
    selectForNumerateWithArray(const std::vector<platform::Ref<VLDGraphic>>& graphics) const;
    bool selectForNumerateWithGraphic(const VLDGraphic& graphic) const;
    void sortForNumerateWithArray(std::vector<platform::Ref<VLDGraphic>>* graphics) const;
    void pageSortForNumerateWithArray(std::vector<platform::Ref<VLDGraphic>>* graphics) const;
    void performNumerateWithArray(VLDDocument& document,
                                  const std::vector<platform::Ref<VLDGraphic>>& graphics);
    static bool graphicHasAnnotationTarget(const VLDGraphic& graphic);
    static bool graphicHasTextTarget(const VLDGraphic& graphic);
    // The text to number, a new mutable copy; null when the graphic offers none.
    platform::Ref<platform::MutableAttributedString>
    targetStringForNumerateWithGraphic(const VLDGraphic& graphic) const;
    static platform::Ref<platform::MutableAttributedString>
    targetTextForNumerateWithGraphic(const VLDGraphic& graphic);
    // Numbers the string with *number (advanced by the step for each number written); the string, or a
    // new one for the adding targets.
    platform::Ref<platform::MutableAttributedString>
    numerateWithString(const platform::Ref<platform::MutableAttributedString>& string,
                       std::int64_t* number) const;
    platform::Ref<platform::MutableAttributedString>
    buildNumerateStringWithNumber(std::int64_t* number) const;
    platform::Ref<platform::MutableAttributedString>
    processNumerateString(const platform::Ref<platform::MutableAttributedString>& string,
                          std::int64_t* number) const;
    void updateGraphic(VLDDocument& document, VLDGraphic& graphic,
                       const platform::MutableAttributedString& string) const;

    // Pop-up enabling for the sheet; each may change the setting it shows.
    void setEnablesWithTargetPopup(Popup& popup, const VLDDocument& document,
                                   const std::vector<platform::Ref<VLDGraphic>>& selection);
    void setEnablesWithChoicePopup(Popup& popup, const VLDDocument& document, bool viewHasSelection);
    void setEnablesWithReferencePopup(Popup& popup);

    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& propertyList) override;

private:
    static std::span<const VLDStoredField<VLDNumerate>> storedFields();
    void replaceCharactersInRange(platform::MutableAttributedString& string, std::size_t location,
                                  std::size_t length, std::int64_t* number) const;

    std::int32_t target = kTargetText;
    bool usePrefix = true;
    bool useSuffix = false;
    std::string prefix = "N_";
    std::string suffix;
    std::int32_t choice = kChoiceSelected;
    std::int32_t sequence = kSequenceAcrossThenDown;
    std::int32_t reference = kReferenceLeftEdges;
    std::int64_t firstNumber = 1;
    std::int64_t stepNumber = 1;
    bool updateFirst = false;
    bool renumber = true;
    bool usedOnce = false;
    bool pageSequence = true;
};
