#include "app/VLDAbout.h"

#include "app/AboutFaceHooks.h"
#include "app/AboutInfoHooks.h"
#include "foundation/HookSlot.h"

namespace {

std::unique_ptr<VLDAbout>& sharedAbout() {
    static std::unique_ptr<VLDAbout> about;
    return about;
}

HookSlot<AboutInfoHooks> aboutInfoHooksSlot;
HookSlot<AboutFaceHooks> aboutFaceHooksSlot;

} // namespace

VLDAbout::~VLDAbout() = default;

VLDAbout& VLDAbout::sharedPanelController() {
    std::unique_ptr<VLDAbout>& about = sharedAbout();
    if (!about) {
        about.reset(new VLDAbout());
        about->initPanel();
    }
    return *about;
}

bool VLDAbout::sharedPanelControllerExists() {
    return sharedAbout() != nullptr;
}

bool VLDAbout::sharedPanelVisible() {
    const std::unique_ptr<VLDAbout>& about = sharedAbout();
    return about && about->windowHasLoaded() && about->isWindowVisible();
}

void installAboutFaceHooks(AboutFaceHooks* hooks) {
    aboutFaceHooksSlot.install(hooks);
    // The window the replaced hooks made goes with them: the next showing makes one of the new kind.
    if (const std::unique_ptr<VLDAbout>& about = sharedAbout())
        about->face.reset();
}

void installAboutInfoHooks(AboutInfoHooks* hooks) {
    aboutInfoHooksSlot.install(hooks);
}

void VLDAbout::showVLDAboutAction() {
    VLDAbout& about = sharedPanelController();
    if (about.isWindowVisible()) {
        about.close();
        return;
    }
    about.showWindow();
    about.loadAboutInfo();
}

bool VLDAbout::loadWindow() {
    if (face)
        return true;
    if (AboutFaceHooks* hooks = aboutFaceHooksSlot.installed())
        face = hooks->makeAboutFace();
    if (!face)
        return false;
    loadAboutInfo();
    return true;
}

void VLDAbout::showWindow() {
    if (loadWindow())
        face->show();
}

void VLDAbout::close() {
    if (face)
        face->close();
}

void VLDAbout::loadAboutInfo() {
    if (!face)
        return;
    const AboutInfoHooks* hooks = aboutInfoHooksSlot.installed();
    const platform::PlistDictionary info = hooks ? hooks->aboutInfo() : velonmarInfoDictionary();
    if (const platform::PlistValue* build = info.find(kBuildIdentifierKey); build && build->isString())
        face->setBuildText(*build->asString());
    const platform::PlistValue* version = info.find(kVersionKey);
    face->setVersionText(version && version->isString() ? *version->asString() : std::string());
}

platform::PlistDictionary velonmarInfoDictionary() {
    platform::PlistDictionary info;
    info.set(std::string(VLDAbout::kVersionKey), platform::PlistValue::string(VELONMAR_VERSION));
    constexpr std::string_view build = VELONMAR_BUILD_ID;
    if (!build.empty())
        info.set(std::string(VLDAbout::kBuildIdentifierKey), platform::PlistValue::string(build));
    return info;
}

std::string velonmarVersion() {
    return VELONMAR_VERSION;
}

std::string velonmarBuild() {
    constexpr std::string_view build = VELONMAR_BUILD_ID;
    return std::string(build.empty() ? std::string_view(VELONMAR_VERSION) : build);
}
