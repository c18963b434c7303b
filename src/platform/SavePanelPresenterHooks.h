#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace platform {

class SavePanel;

// Shows a modal save or open panel: the application a Qt file dialog, tests their own answers. It answers
// the files chosen, nothing or none when cancelled; one that offers the file types one by one tells the
// panel the one chosen (setSelectedFileType). While none is installed every panel is cancelled.
class SavePanelPresenterHooks {
public:
    virtual ~SavePanelPresenterHooks() = default;
    virtual std::optional<std::vector<std::filesystem::path>> presentSavePanel(SavePanel& panel) = 0;
};

// Null uninstalls.
void installSavePanelPresenterHooks(SavePanelPresenterHooks* hooks);

} // namespace platform
