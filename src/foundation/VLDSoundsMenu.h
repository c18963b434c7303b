#pragma once

#include "platform/ErrorInfo.h"

#include <string>
#include <vector>

// The alert sounds offered in the sounds pop-ups of the grid panel and the attribute bar.

// The shared sound theme's folder, and the user's own sounds folder ($XDG_DATA_HOME/sounds).
std::string systemSoundsFolder();
std::string userSoundsFolder();

// The titles that follow the pop-up's "None" item and separator: the file names without extension of the
// system folder's files, then the user folder's, a title found twice kept at its later place; "Ching"
// alone when neither folder has a name. Folders inside are left out. When neither folder can be listed,
// answers false with the system folder's error and leaves titles unchanged.
bool soundsMenuTitles(const std::string& systemFolder, const std::string& userFolder,
                      std::vector<std::string>* titles, platform::Ref<const platform::ErrorInfo>* error);
