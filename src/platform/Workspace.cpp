#include "platform/Workspace.h"

#include <system_error>

namespace platform {

namespace {

Workspace::Opener& installedOpener() {
    static Workspace::Opener opener;
    return opener;
}

} // namespace

bool Workspace::openFile(const std::filesystem::path& path) {
    std::error_code failed;
    // The default program is started apart from us and cannot tell that the file is missing.
    if (!path.is_absolute() || !std::filesystem::is_regular_file(path, failed))
        return false;
    return openURL("file://" + path.string());
}

bool Workspace::openURL(const std::string& url) {
    const Opener& opener = installedOpener();
    return opener && opener(url);
}

void Workspace::setOpener(Opener opener) {
    installedOpener() = std::move(opener);
}

} // namespace platform
