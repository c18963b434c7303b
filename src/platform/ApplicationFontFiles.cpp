/*
 * Lets a font held in memory be loaded by the file-based font loader, by keeping its bytes in a
 * private folder for the run. FontFace::addApplicationFont asks the one shared folder object for a
 * file with those bytes, then loads that file. The folder is made when the first file is needed,
 * identical data shares one file, and the folder goes when the static object is destroyed.
 */
#include "platform/FileLocations.h"
#include "platform/FontFace.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <string_view>
#include <system_error>

#include <unistd.h>

namespace platform {

namespace {

namespace fs = std::filesystem;

// The private folder that holds the fonts taken from documents for this run, removed when the program
// ends. Under the user's runtime folder, which is the user's alone, else under the cache folder.
class ApplicationFontFolder {
public:
    ~ApplicationFontFolder() {
        if (!folder.empty()) {
            // The error_code overload reports a failed removal through its argument instead of
            // throwing a filesystem error out of a destructor.
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    }

    // The file holding data, written on first use; empty with *error set when it cannot be written.
    fs::path fileFor(const std::vector<std::uint8_t>& data, std::string* error) {
        // Held across the search and the write, so two threads bringing the same font cannot both
        // miss it and write it twice.
        std::lock_guard guard(lock);
        const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
        const std::size_t key = std::hash<std::string_view>()(bytes);
        const auto [first, last] = written.equal_range(key);
        // Equal hashes do not prove equal fonts, so the size is compared first, which is cheap,
        // and then the bytes on disk.
        for (auto entry = first; entry != last; ++entry)
            if (entry->second.second == data.size() && sameContents(entry->second.first, data))
                return entry->second.first;
        if (folder.empty() && !makeFolder(error))
            return {};
        // Names count the recorded files, so the first is font-1.otf. A failed write is not
        // recorded, and the next attempt takes the same name and truncates what was left.
        const fs::path file = folder / ("font-" + std::to_string(written.size() + 1) + ".otf");
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a full disk may show only here; the stream is therefore
        // tested after close, not after write.
        out.close();
        if (!out) {
            *error = "the font could not be written to " + file.string();
            return {};
        }
        written.emplace(key, std::make_pair(file, data.size()));
        return file;
    }

private:
    static bool sameContents(const fs::path& file, const std::vector<std::uint8_t>& data) {
        std::ifstream in(file, std::ios::binary);
        std::vector<char> stored(data.size());
        in.read(stored.data(), static_cast<std::streamsize>(stored.size()));
        // A file that is missing or shorter than expected yields a smaller gcount and counts as
        // different, which makes the caller write a new copy.
        return in.gcount() == static_cast<std::streamsize>(data.size()) &&
               std::equal(stored.begin(), stored.end(), data.begin(),
                          [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
    }

    bool makeFolder(std::string* error) {
        fs::path parent;
        if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
            runtime && *runtime == '/' && fs::is_directory(runtime))
            parent = runtime;
        else if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/')
            parent = fs::path(cache) / "Velonmar";
        else
            parent = FileLocations::homeFolder() / ".cache" / "Velonmar";
        if (!FileLocations::createFolder(parent, error))
            return false;
        // mkdtemp replaces the six X characters in place and creates the folder with access for
        // its owner alone, so pattern holds the real name afterwards.
        std::string pattern = (parent / "velonmar-fonts-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            *error = "no private folder could be made in " + parent.string();
            return false;
        }
        // Set only after success: an empty folder means none was made, so the next call tries
        // again and the destructor has nothing to remove.
        folder = pattern;
        return true;
    }

    std::mutex lock;
    fs::path folder;
    // Files by a hash of their contents, with their sizes.
    std::multimap<std::size_t, std::pair<fs::path, std::size_t>> written;
};

ApplicationFontFolder& applicationFontFolder() {
    static ApplicationFontFolder folder;
    return folder;
}

} // namespace

Ref<const FontFace> FontFace::addApplicationFont(const std::vector<std::uint8_t>& data, std::string* error) {
    std::string reason;
    // From here error is never null, so the code below and fileFor can write through it unchecked.
    if (!error)
        error = &reason;
    const fs::path file = applicationFontFolder().fileFor(data, error);
    if (file.empty())
        return nullptr;
    Ref<const FontFace> face = addApplicationFontFile(file.string());
    if (!face)
        *error = "the text system cannot read the font";
    return face;
}

} // namespace platform
