/*
 * Supplies the text of four date stamps. Three ask the document's hooks for a date whenever their
 * text is wanted and write it with the inherited formattedDate; the fourth takes the current
 * moment once and keeps it in the inherited date. Without hooks, the first three act as if the
 * document had no such date.
 */
#include "text/VLDTimeStamps.h"

#include "text/LoadedTextHooks.h"

#include "foundation/VLDLocalization.h"

using platform::Ref;

std::string VLDCreateTimeStamp::typeNameForMenu() {
    return localizedAppString("Create Time Stamp");
}

Ref<VLDGraphic> VLDCreateTimeStamp::makeGraphicOfSameClass() const {
    return platform::make<VLDCreateTimeStamp>();
}

// No date means no text at all, not an empty string.
std::optional<std::string> VLDCreateTimeStamp::coreLoadedText() {
    LoadedTextHooks* hooks = documentHooks();
    const std::optional<platform::Date> date =
        hooks ? hooks->createTimeStamp(*graphicDocument()) : std::nullopt;
    return date ? std::optional<std::string>(formattedDate(*date)) : std::nullopt;
}

std::string VLDSaveTimeStamp::typeNameForMenu() {
    return localizedAppString("Save Time Stamp");
}

Ref<VLDGraphic> VLDSaveTimeStamp::makeGraphicOfSameClass() const {
    return platform::make<VLDSaveTimeStamp>();
}

std::optional<std::string> VLDSaveTimeStamp::coreLoadedText() {
    LoadedTextHooks* hooks = documentHooks();
    const std::optional<platform::Date> date =
        hooks ? hooks->saveTimeStamp(*graphicDocument()) : std::nullopt;
    // This return also covers missing hooks, since they leave date empty; the use of hooks further
    // down depends on it.
    if (!date)
        return localizedAppString("Document has not been saved.");
    std::string text = formattedDate(*date);
    if (hooks->saveWasAutosave(*graphicDocument()))
        text += " (autosave) ";
    return text;
}

std::string VLDChangeTimeStamp::typeNameForMenu() {
    return localizedAppString("Change Time Stamp");
}

Ref<VLDGraphic> VLDChangeTimeStamp::makeGraphicOfSameClass() const {
    return platform::make<VLDChangeTimeStamp>();
}

std::optional<std::string> VLDChangeTimeStamp::coreLoadedText() {
    LoadedTextHooks* hooks = documentHooks();
    const std::optional<platform::Date> date =
        hooks ? hooks->changeTimeStamp(*graphicDocument()) : std::nullopt;
    return date ? std::optional<std::string>(formattedDate(*date)) : std::nullopt;
}

std::string VLDUserTimeStamp::typeNameForMenu() {
    return localizedAppString("User Time Stamp");
}

Ref<VLDGraphic> VLDUserTimeStamp::makeGraphicOfSameClass() const {
    return platform::make<VLDUserTimeStamp>();
}

// The first call fixes the moment and later ones only format it. A date that was loaded or copied
// counts as fixed, so a reopened stamp keeps its old moment.
std::optional<std::string> VLDUserTimeStamp::coreLoadedText() {
    if (!timeStampDate())
        setTimeStampDate(platform::Date::now());
    return formattedDate(*timeStampDate());
}
