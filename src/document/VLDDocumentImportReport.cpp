/*
 * Shows a modal notice of what an import left out, either at once or put off to the main run loop.
 */
#include "document/VLDDocumentImportReport.h"

#include "document/VLDDocDataPacket.h"
#include "document/VLDDocument.h"
#include "exchange/VLDImportReport.h"
#include "foundation/VLDLocalization.h"

#include "platform/Alert.h"
#include "platform/RunLoop.h"

using platform::Ref;

void informImportLeftOut(const VLDImportReport& report) {
    if (report.empty())
        return;
    const Ref<platform::Alert> alert = platform::make<platform::Alert>();
    alert->setAlertStyle(platform::AlertStyle::informational);
    alert->setMessageText(localizedAppString("Not Everything Was Imported"));
    // The summary takes the place of %@, so a translation of this text has to keep that mark.
    alert->setInformativeText(formatWithObjects(
        localizedAppString(
            "The drawing shows what could be read. These parts of the file were left out:\n%@"),
        {report.summaryText()}));
    alert->addButtonWithTitle(localizedAppString("OK"));
    alert->runModal();
}

void tellImportLeftOutAfterLoad(const VLDDocument& document, const VLDDocDataPacket& packet) {
    const Ref<const VLDImportReport> report = packet.importReport();
    // A packet may carry no report at all, so null is tested before the report is asked whether it
    // is empty.
    if (!report || report->empty())
        return;
    // The window shows the drawing first; the notice comes over it from the event loop.
    platform::RunLoop::main().performLater(
        &document, "informImportLeftOut", [report] { informImportLeftOut(*report); }, 0);
}
