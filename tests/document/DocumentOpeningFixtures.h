#pragma once

#include "document/DocumentFakes.h"
#include "document/DocumentTypes.h"
#include "document/VLDDocument.h"

#include "platform/Alert.h"
#include "platform/Clock.h"
#include "platform/OperationQueue.h"
#include "platform/PanelPresenterFakes.h"
#include "platform/RunLoop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// Opening drawings in tests: the main run loop on a clock moved by hand, the application's services
// faked, alerts answered by the test and recorded, and a scratch folder of the test's own.
class DocumentOpeningTest : public ::testing::Test {
protected:
    DocumentOpeningTest() {
        platform::RunLoop::main().setClock(clock);
        answerAlertsWith([this](const platform::Alert& alert) {
            alerts.push_back(alert.messageText());
            return answer;
        });
        scratch = std::filesystem::temp_directory_path() /
                  ("velonmar-opening-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch);
    }
    ~DocumentOpeningTest() override {
        answerAlertsWith(nullptr);
        platform::RunLoop::main().setClock(platform::make<platform::SystemClock>());
        std::filesystem::remove_all(scratch);
    }

    static std::filesystem::path fixture(const std::string& name) {
        return std::filesystem::path(VELONMAR_FIXTURES_DIR) / "document" / name;
    }
    static std::string typeName(std::int32_t type) { return typeNameForDocumentType(type).value_or(""); }

    // The document reads the file and makes its window, which has loaded.
    platform::Ref<VLDDocument> open(const std::filesystem::path& path, std::int32_t type,
                                    platform::Ref<const platform::ErrorInfo>* error = nullptr) {
        platform::Ref<VLDDocument> document = platform::make<VLDDocument>();
        document->setFileURL(path.string());
        if (!document->readFromURL(path.string(), typeName(type), error))
            return nullptr;
        document->makeWindowControllers();
        document->prepareLayers();
        return document;
    }
    // Lets the document's builds finish, then moves the clock on.
    void advance(VLDDocument& document, double seconds) {
        document.docOperationQueue().waitUntilAllOperationsAreFinished();
        platform::RunLoop::main().advance(seconds);
    }
    // Moves on until the load has ended (bounded: a load that never ends fails the test).
    void loadFully(VLDDocument& document) {
        for (int step = 0; step < 40 && document.docLoadPhase() != VLDDocument::kDocLoadPhaseLoaded; ++step) {
            advance(document, 1.0);
            for (const platform::Ref<VLDLayer>& layer : std::vector(document.layers()))
                if (document.docLoadPhase() == VLDDocument::kDocLoadPhaseHiddenLayersPending &&
                    !document.otherDataPackets().empty())
                    document.checkNeedLayer(layer.get());
        }
        ASSERT_EQ(document.docLoadPhase(), VLDDocument::kDocLoadPhaseLoaded);
    }
    void writeFile(const std::filesystem::path& path, std::string_view bytes) {
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    FakeDocumentAppHooks services;
    platform::Ref<platform::TestClock> clock = platform::make<platform::TestClock>(1000);
    std::vector<std::string> alerts;
    int answer = platform::kAlertFirstButtonReturn;
    std::filesystem::path scratch;
};

// The names of the layers, with "*" after each that is not loaded.
inline std::string layerSummary(const VLDDocument& document) {
    std::string summary;
    for (const platform::Ref<VLDLayer>& layer : document.layers()) {
        if (!summary.empty())
            summary += ' ';
        summary += layer->layerName().value_or("?") + (layer->layerLoaded() ? "" : "*");
    }
    return summary;
}
