/*
 * Makes the number tags that mark graphics and records their counter, delays the release of closed
 * documents' views and controllers, and gathers answers from the open library palettes. A new tag
 * mixes the counter with the clock, and a timer then writes the counter to the stored panel
 * states, so a burst of new tags costs one write. A second timer lets the held objects go one at a
 * time.
 */
#include "app/VLDAppDelegate.h"

#include "app/VLDShellDocuments.h"
#include "foundation/VLDHexStrings.h"
#include "model/VLDGraphic.h"
#include "preferences/VLDStateValues.h"

#include "platform/Calendar.h"
#include "platform/RunLoop.h"
#include "platform/Timer.h"

#include <cmath>

using platform::PlistValue;
using platform::Ref;

namespace {

// Seconds from 1 January 1970 to 1 January 2001, the reference date of tags.
constexpr double kReferenceDateSince1970 = 978307200;
constexpr double kSecondsPerDay = 86400;
// The fraction of the day spread over the 32 bits of a tag.
constexpr double kDayFractionScale = 4294967295.0;
constexpr std::size_t kTagTextLength = 8;
constexpr char kTagHexDigits[] = "0123456789ABCDEF";

} // namespace

// Adds the day number, the time of day spread over 32 bits and the counter, wrapping at 32 bits.
// Noon on day 9000 with counter 3 gives 2147483647 + 9000 + 3 = 2147492650. The step through a
// signed 64-bit integer keeps the conversion defined for a clock set before 2001, where the
// fraction is negative.
std::uint32_t VLDAppDelegate::graphicTagFor(std::uint32_t counter, double secondsSinceReferenceDate) {
    double whole = 0;
    const double fraction = std::modf(secondsSinceReferenceDate / kSecondsPerDay, &whole);
    const auto spread = static_cast<std::uint32_t>(static_cast<std::int64_t>(fraction * kDayFractionScale));
    const auto mixed = static_cast<std::int64_t>(static_cast<double>(spread) + whole);
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(mixed) + counter);
}

// Writes the lowest four bits first, so 0x12345678 becomes "87654321"; tagFromString reads the
// same order back.
std::string VLDAppDelegate::tagString(std::uint32_t tag) {
    std::string text(kTagTextLength, '0');
    for (std::size_t i = 0; i < kTagTextLength; ++i)
        text[i] = kTagHexDigits[(tag >> (4 * i)) & 0xF];
    return text;
}

// Gives 0 for a wrong length or a character that is no hex digit, which a caller cannot tell from
// the text "00000000".
std::uint32_t VLDAppDelegate::tagFromString(std::string_view text) {
    if (text.size() != kTagTextLength)
        return 0;
    std::uint32_t tag = 0;
    for (std::size_t i = 0; i < kTagTextLength; ++i) {
        const int digit = hexDigitValue(text[i]);
        if (digit < 0)
            return 0;
        tag |= static_cast<std::uint32_t>(digit) << (4 * i);
    }
    return tag;
}

std::string VLDAppDelegate::buildGraphicTagStringSettingTag(std::uint32_t* tag) {
    const auto counter = static_cast<std::uint32_t>(graphicTagCounter);
    // The counter moves on before the tag is used, so two tags made at the same instant still
    // differ.
    graphicTagCounter = static_cast<std::uint32_t>(counter + 1);
    const double now = platform::Date::now().secondsSince1970 - kReferenceDateSince1970;
    const std::uint32_t made = graphicTagFor(counter, now);
    if (tag)
        *tag = made;
    if (!tagRecordPending())
        scheduleTagRecord(kTagRecordDelay);
    return tagString(made);
}

bool VLDAppDelegate::createTagForGraphic(VLDGraphic& graphic) {
    if (graphic.graphicTagString().empty()) {
        std::uint32_t tag = 0;
        std::string text = buildGraphicTagStringSettingTag(&tag);
        graphic.setGraphicTag(tag);
        graphic.setGraphicTagString(std::move(text));
    }
    // Asked for a graphic that already had a tag too; after a new tag the timer is already pending
    // and nothing is added.
    if (!tagRecordPending())
        scheduleTagRecord(kTagRecordDelay);
    return true;
}

bool VLDAppDelegate::tagRecordPending() const {
    return panelStateUpdateTimer && panelStateUpdateTimer->isValid();
}

void VLDAppDelegate::scheduleTagRecord(double delay) {
    panelStateUpdateTimer = scheduleTimer(delay, [this] { updatePersistentTag(); });
}

void VLDAppDelegate::updatePersistentTag() {
    rewritePanelStates([this](platform::PlistDictionary& states) {
        states.set("NLaunches", decimalStateValue(static_cast<std::int64_t>(launchCount)));
        // This is the next counter to hand out, not the last one used.
        states.set("NextGraphicID", decimalStateValue(static_cast<std::int64_t>(graphicTagCounter)));
    });
    // A direct call before the timer fires also cancels the pending write.
    if (panelStateUpdateTimer)
        panelStateUpdateTimer->invalidate();
    panelStateUpdateTimer = nullptr;
}

void VLDAppDelegate::hangDeallocatingDocument(const VLDShellDocument& document) {
    // One chain releases the queue: it starts with the first held object and ends when the queue is
    // empty, so every object is held for at least one interval.
    if (hangingDocs.empty()) {
        // A timer can still run with an empty queue when an earlier document had neither view nor
        // controller.
        if (hangingDocsTimer)
            hangingDocsTimer->invalidate();
        hangingDocsTimer = scheduleTimer(kHangingReleaseInterval, [this] { cleanHanginDocs(); });
    }
    if (Ref<platform::Object> view = document.graphicView())
        hangingDocs.push_back(std::move(view));
    if (Ref<platform::Object> controller = document.graphicController())
        hangingDocs.push_back(std::move(controller));
}

void VLDAppDelegate::cleanHanginDocs() {
    hangingDocsTimer = nullptr;
    if (hangingDocs.empty())
        return;
    // Releases one object per interval: with a view and a controller queued together, the view
    // goes after the first interval and the controller after the second.
    hangingDocs.pop_front();
    if (!hangingDocs.empty())
        hangingDocsTimer = scheduleTimer(kHangingReleaseInterval, [this] { cleanHanginDocs(); });
}

bool VLDAppDelegate::acceptsPropertyDrag() const {
    for (VLDShellLibPalette* palette : openLibraryPalettes())
        if (palette->acceptsPropertyDrag())
            return true;
    return false;
}

// Stays null, rather than an empty array, when no palette gives a configuration.
PlistValue VLDAppDelegate::openLibsArray() const {
    PlistValue configurations;
    for (VLDShellLibPalette* palette : openLibraryPalettes()) {
        palette->updateFrame();
        PlistValue configuration = palette->returnConfigDict();
        if (configuration.isNull())
            continue;
        if (configurations.isNull())
            configurations = PlistValue::array();
        configurations.append(std::move(configuration));
    }
    return configurations;
}
