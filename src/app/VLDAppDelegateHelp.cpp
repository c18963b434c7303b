#include "app/VLDAppDelegate.h"

#include "app/VLDShellFiles.h"
#include "foundation/VLDErrorCatalogue.h"
#include "foundation/VLDLocalization.h"

#include "platform/Alert.h"
#include "platform/FileWrapper.h"
#include "platform/Workspace.h"

#include <optional>

#ifndef VELONMAR_WEB_SITE
#define VELONMAR_WEB_SITE ""
#endif

using platform::ErrorInfo;
using platform::Ref;

namespace {

bool manualCompared = false;

// The bytes of the file at path; none with the reading error when it cannot be read.
std::optional<platform::PlistData> readWholeFile(const std::filesystem::path& path,
                                                 Ref<const ErrorInfo>* error) {
    const Ref<platform::FileWrapper> wrapper = platform::FileWrapper::wrapperForPath(path, error);
    platform::PlistData bytes;
    if (!wrapper || !wrapper->readRegularFileContents(&bytes, error))
        return std::nullopt;
    return bytes;
}

} // namespace

bool VLDAppDelegate::manualCopyChecked() {
    return manualCompared;
}

void VLDAppDelegate::setManualCopyChecked(bool checked) {
    manualCompared = checked;
}

void VLDAppDelegate::openManualAction() {
    openManualAtAnchor({});
}

void VLDAppDelegate::openManualAtAnchor(const std::string& anchor) {
    // The anchor is the section's named destination in the manual's PDF.
    const auto open = [&anchor](const std::filesystem::path& manual) {
        return (!anchor.empty() && platform::Workspace::openFile(manual, anchor)) ||
               platform::Workspace::openFile(manual);
    };
    Ref<const ErrorInfo> readError;
    bool opened = false;
    // Set once the copy on disk is the shipped manual: a copy that then does not open lacks a viewer.
    bool copyCurrent = false;
    const std::optional<std::filesystem::path> copy = applicationSupportFilePath(kManualFileName);
    if (copy) {
        opened = open(*copy);
        if (opened && manualCompared)
            return;
        const std::filesystem::path shipped = std::filesystem::path(resourceFolder()) / kManualFileName;
        std::error_code failed;
        if (!resourceFolder().empty() && std::filesystem::exists(shipped, failed)) {
            const std::optional<platform::PlistData> manual = readWholeFile(shipped, &readError);
            // An open copy that differs from the shipped manual is an older one: it is replaced.
            const std::optional<platform::PlistData> copied = readWholeFile(*copy, nullptr);
            copyCurrent = manual && copied && *manual == *copied;
            if (opened)
                opened = copyCurrent;
            if (manual && !readError && !opened && writeApplicationSupportFile(kManualFileName, *manual)) {
                copyCurrent = true;
                opened = open(*copy);
            }
        }
        manualCompared = true;
        if (opened && !readError)
            return;
    }
    Ref<const ErrorInfo> shown = readError;
    if (!shown && copyCurrent)
        shown = noViewerError(localizedAppString("PDF"), copy->string());
    if (!shown) {
        // The failure is told once a run.
        bool firstInRun = false;
        Ref<const ErrorInfo> failure = applicationSupportFileCreateError(&firstInRun);
        if (firstInRun)
            shown = failure;
    }
    if (shown)
        platform::Alert::alertWithError(*shown)->runModal();
}

std::string VLDAppDelegate::whatsNewAddress() {
    std::string site = VELONMAR_WEB_SITE;
    if (site.empty())
        return {};
    if (site.back() != '/')
        site.push_back('/');
    return site + std::string(kWhatsNewPage);
}

void VLDAppDelegate::checkForUpdatesAction() const {
    if (const std::string address = whatsNewAddress(); !address.empty())
        platform::Workspace::openURL(address);
}

void VLDAppDelegate::onlineResourcesAction() const {
    checkForUpdatesAction();
}
