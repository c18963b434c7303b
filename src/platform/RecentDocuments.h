#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

class UserDefaults;

// The documents the user opened or saved most recently, newest first, for File ▸ Open Recent: kept in
// the user defaults under "RecentDocuments", and told to the desktop's shared list of recently used
// files ($XDG_DATA_HOME/recently-used.xbel), which file choosers and launchers read. Main thread only.
class RecentDocuments {
public:
    // No more are kept: the menu shows them all.
    static constexpr std::size_t kMaxDocuments = 10;

    explicit RecentDocuments(UserDefaults& defaults);
    static RecentDocuments& shared();

    // The file moves to the front of the list (and into the desktop's list, under the MIME type given).
    void noteNewRecentDocument(const std::filesystem::path& file, const std::string& mimeType);
    // The files of the list that still exist, newest first.
    std::vector<std::filesystem::path> recentDocumentURLs() const;
    void clearRecentDocuments();

    // Adds or refreshes the file's entry in the desktop list at listFile. The list is rewritten whole
    // beside itself and moved into place; a list that does not look like one is left as it is. False
    // when nothing was written.
    static bool addToDesktopList(const std::filesystem::path& listFile, const std::filesystem::path& file,
                                 const std::string& mimeType, long long nowSeconds);

private:
    UserDefaults& defaults;
};

} // namespace platform
