#pragma once

#include "platform/Object.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

inline constexpr int kModalResponseCancel = 0;
inline constexpr int kModalResponseOK = 1;

// A modal panel that asks for a file name to save under, shown through SavePanelPresenterHooks: the
// application shows a Qt file dialog, headless a test answers, and without one the panel is cancelled.
class SavePanel : public Object {
public:
    virtual bool isOpenPanel() const { return false; }

    const std::string& title() const { return panelTitle; }
    void setTitle(std::string text) { panelTitle = std::move(text); }
    const std::string& message() const { return panelMessage; }
    void setMessage(std::string text) { panelMessage = std::move(text); }
    // File name extensions without the dot, the first preferred; empty allows any.
    const std::vector<std::string>& allowedFileTypes() const { return fileTypes; }
    void setAllowedFileTypes(std::vector<std::string> types) { fileTypes = std::move(types); }
    // The names of the allowed types, one for each, when the panel offers them one by one (a save panel
    // offering formats); empty offers them together.
    const std::vector<std::string>& fileTypeNames() const { return typeNames; }
    void setFileTypeNames(std::vector<std::string> names) { typeNames = std::move(names); }
    // The index of the allowed type chosen; the first unless the program or the user chose another.
    std::size_t selectedFileType() const { return selectedType; }
    void setSelectedFileType(std::size_t index) { selectedType = index; }
    const std::filesystem::path& directory() const { return folder; }
    void setDirectory(std::filesystem::path value) { folder = std::move(value); }
    const std::string& nameFieldStringValue() const { return proposedName; }
    void setNameFieldStringValue(std::string name) { proposedName = std::move(name); }
    // The application's options shown inside a save panel, below its file list; the application's Qt
    // layer makes the widget of it. None by default.
    const Ref<Object>& accessory() const { return accessoryObject; }
    void setAccessory(Ref<Object> value) { accessoryObject = std::move(value); }

    int runModal();
    // The chosen file; for a save panel its extension is one of the allowed types: a name typed without
    // one gets the chosen type's.
    std::filesystem::path url() const { return chosen.empty() ? std::filesystem::path() : chosen.front(); }
    const std::vector<std::filesystem::path>& urls() const { return chosen; }

private:
    std::string panelTitle;
    std::string panelMessage;
    std::vector<std::string> fileTypes;
    std::vector<std::string> typeNames;
    std::size_t selectedType = 0;
    std::filesystem::path folder;
    std::string proposedName;
    Ref<Object> accessoryObject;
    std::vector<std::filesystem::path> chosen;
};

// A modal panel that asks for files or folders to open.
class OpenPanel : public SavePanel {
public:
    bool isOpenPanel() const override { return true; }
    bool canChooseFiles() const { return files; }
    void setCanChooseFiles(bool value) { files = value; }
    bool canChooseDirectories() const { return directories; }
    void setCanChooseDirectories(bool value) { directories = value; }
    bool allowsMultipleSelection() const { return multiple; }
    void setAllowsMultipleSelection(bool value) { multiple = value; }
    // Extensions without the dot of folders that are documents (packages): they are chosen whole, like
    // files, rather than opened to show their members.
    const std::vector<std::string>& filePackageTypes() const { return packageTypes; }
    void setFilePackageTypes(std::vector<std::string> types) { packageTypes = std::move(types); }
    // Whether path names a folder that is a package by its extension.
    bool isFilePackage(const std::filesystem::path& path) const;
    // Whether a file or folder may be chosen; the panel greys out the rest and answers none of them. Every
    // one may while no filter is set.
    using URLFilter = std::function<bool(const std::filesystem::path&)>;
    const URLFilter& shouldEnableURL() const { return urlFilter; }
    void setShouldEnableURL(URLFilter filter) { urlFilter = std::move(filter); }
    bool enablesURL(const std::filesystem::path& path) const { return !urlFilter || urlFilter(path); }
    // Kinds of file the panel offers one filter each, in order, the first chosen; a kind without
    // extensions takes any file. None offers the allowed types together.
    struct FileKind {
        std::string name;
        std::vector<std::string> extensions;
    };
    const std::vector<FileKind>& fileKinds() const { return kinds; }
    void setFileKinds(std::vector<FileKind> value) { kinds = std::move(value); }

private:
    std::vector<std::string> packageTypes;
    std::vector<FileKind> kinds;
    URLFilter urlFilter;
    bool files = true;
    bool directories = false;
    bool multiple = false;
};

} // namespace platform
