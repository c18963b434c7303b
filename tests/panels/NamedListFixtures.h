#pragma once

#include "../TestTempPath.h"
#include "PaletteWindowFake.h"
#include "model/VLDGraphicRef.h"
#include "panels/VLDAttributePanelHooks.h"
#include "panels/VLDDashFunctions.h"
#include "panels/VLDNamedListFiles.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDToolPalettes.h"

#include "platform/Alert.h"
#include "platform/GzipData.h"
#include "platform/PanelPresenterFakes.h"
#include "platform/PropertyListSerialization.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// The seed drawings of the tests.
inline std::filesystem::path panelFixture(std::string_view name) {
    return std::filesystem::path(VELONMAR_FIXTURES_DIR) / "panels" / std::string(name);
}

// A support folder and a resource folder of the test's own, reached through the attribute panel hooks as
// the application reaches its own; alerts are recorded, the panels' other hooks count their calls. The
// process-wide dash list is read again afterwards, without files: the factory list.
class NamedListFolder {
    // The folders as the application's hooks give its own; the other panels count their calls.
    class FolderHooks final : public VLDAttributePanelHooks {
    public:
        std::optional<std::filesystem::path>
        applicationSupportFilePath(std::string_view name) const override {
            return folder->support / std::string(name);
        }
        bool writeApplicationSupportFile(std::string_view name, const platform::PlistData& data) override {
            std::filesystem::create_directories(folder->support);
            return writeFile(folder->support / std::string(name), data);
        }
        std::optional<std::filesystem::path> bundleResourcePath(std::string_view name) const override {
            const std::filesystem::path path = folder->resources / std::string(name);
            return std::filesystem::exists(path) ? std::optional(path) : std::nullopt;
        }
        std::optional<platform::PlistData> unzipDataWithContentsOfFile(const std::filesystem::path& path,
                                                                       std::size_t maxBytes) const override {
            return platform::gzipReadFile(path, 4096, maxBytes);
        }
        bool annotatePanelVisible() const override { return folder->annotateVisible; }
        void syncAnnotatePanel() override { ++folder->annotateSyncs; }
        bool hatchPanelVisible() const override { return folder->hatchVisible; }
        void syncHatchPanel() override { ++folder->hatchSyncs; }
        std::vector<platform::Ref<VLDGraphic>>* referenceGraphics() override { return &folder->burstShapes; }
        void recordReferenceGraphics(const platform::PlistArray& graphics) override {
            folder->recordedBurstShapes = graphics;
            ++folder->burstShapeRecords;
        }
        NamedListFolder* folder = nullptr;
    };

public:
    NamedListFolder()
        : support(uniqueTempPath("named-lists") + "/support"),
          resources(uniqueTempPath("named-lists") + "/resources") {
        std::filesystem::remove_all(support.parent_path());
        std::filesystem::create_directories(resources);
        answerAlertsWith([this](const platform::Alert& alert) {
            alerts.push_back(alert.messageText());
            return platform::kAlertFirstButtonReturn;
        });
        hooks.folder = this;
        installAttributePanelHooks(&hooks);
    }
    ~NamedListFolder() {
        installAttributePanelHooks(nullptr);
        answerAlertsWith({});
        loadNamedDashPatterns();
        std::filesystem::remove_all(support.parent_path());
    }
    NamedListFolder(const NamedListFolder&) = delete;
    NamedListFolder& operator=(const NamedListFolder&) = delete;

    static bool writeFile(const std::filesystem::path& path, std::span<const std::uint8_t> data) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        return static_cast<bool>(out);
    }
    void writeSupportFile(std::string_view name, std::string_view text) const {
        std::filesystem::create_directories(support);
        std::ofstream(support / std::string(name), std::ios::binary) << text;
    }
    void writeSupportList(std::string_view name, const platform::PlistValue& root) const {
        platform::PlistData data;
        ASSERT_TRUE(platform::PropertyListSerialization::dataFromPropertyList(
            root, platform::PropertyListFormat::xml, &data, nullptr));
        std::filesystem::create_directories(support);
        ASSERT_TRUE(writeFile(support / std::string(name), data));
    }
    // The file's root, and whether it is an XML property list; null when there is no such file.
    platform::PlistValue supportList(std::string_view name, bool* xml = nullptr) const {
        std::ifstream in(support / std::string(name), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        platform::PlistValue root;
        platform::PropertyListFormat format{};
        if (!in.good() && text.empty())
            return root;
        platform::PropertyListSerialization::propertyListFromData(std::string_view(text), &root, &format,
                                                                  nullptr);
        if (xml)
            *xml = format == platform::PropertyListFormat::xml;
        return root;
    }
    // Makes every later write of the support folder fail: a plain file stands where the folder was.
    void breakSupportFolder() const {
        std::filesystem::remove_all(support);
        std::ofstream(support) << "not a folder";
    }

    std::filesystem::path support;
    std::filesystem::path resources;
    std::vector<std::string> alerts;
    bool annotateVisible = false;
    bool hatchVisible = false;
    int annotateSyncs = 0;
    int hatchSyncs = 0;
    // The stored burst shapes, as the application keeps them, and what was last recorded of them.
    std::vector<platform::Ref<VLDGraphic>> burstShapes;
    platform::PlistArray recordedBurstShapes;
    int burstShapeRecords = 0;

private:
    FolderHooks hooks;
};

// The window factory gives every controller a window model, so sheets can run.
class SheetWindowModel : public VLDPaletteWindow {
public:
    platform::Rect frame() const override { return {}; }
    void setFrame(const platform::Rect&, bool) override {}
    bool isVisible() const override { return shown; }
    bool isKeyWindow() const override { return false; }
    void orderFront() override { shown = true; }
    void orderOut() override { shown = false; }
    bool shown = false;
};

struct ModelWindows {
    ModelWindows() {
        PaletteWindowFake::on(palettes).maker =
            [](VLDWindowController&) -> std::unique_ptr<VLDPaletteWindow> {
            return std::make_unique<SheetWindowModel>();
        };
    }
    VLDToolPalettes palettes;
};
