/*
 * Checks the application delegate's view of open documents and the writing of application support
 * files. Fake documents stand in for drawings and libraries, and their tracked objects raise a
 * counter when destroyed, which makes the delayed release after closing measurable against the
 * loop's clock. The open document list and window order are installed as global hooks and have to
 * be taken out again after each test. The file tests point the data home at a temporary folder, so
 * real files are written but the user's own are left alone.
 */
#include "PlistText.h"
#include "ShellFixture.h"
#include "ShellListFakes.h"

#include "app/VLDShellDocuments.h"
#include "app/VLDShellFiles.h"
#include "foundation/VLDErrorCatalogue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using platform::PlistValue;
using platform::Ref;

namespace {

// An object that notes when it goes away.
class Tracked : public platform::Object {
public:
    // The counter is only pointed to, so it must outlive the object.
    explicit Tracked(int* released) : released(released) {}
    ~Tracked() override { ++*released; }

private:
    int* released;
};

class FakeLibPalette : public VLDShellLibPalette {
public:
    // A null configuration stands for a palette that has nothing to save.
    explicit FakeLibPalette(PlistValue config, bool takesDrags = false)
        : config(std::move(config)), drags(takesDrags) {}
    bool acceptsPropertyDrag() const override { return drags; }
    void updateFrame() override { ++frameUpdates; }
    PlistValue returnConfigDict() const override { return config; }
    PlistValue config;
    bool drags;
    int frameUpdates = 0;
};

class FakeDocument : public VLDShellDocument {
public:
    // View and controller are separate tracked objects, so a document that goes away completely
    // adds two to the counter.
    FakeDocument(Kind kind, int* released, VLDShellLibPalette* palette = nullptr)
        : kind(kind), palette(palette), view(platform::make<Tracked>(released)),
          controller(platform::make<Tracked>(released)) {}
    Kind documentKind() const override { return kind; }
    VLDShellLibPalette* libPalette() const override { return palette; }
    Ref<platform::Object> graphicView() const override { return view; }
    Ref<platform::Object> graphicController() const override { return controller; }
    PlistValue docWindowConfiguratonDictionary() const override {
        // Drawings and other documents report different zooms, so a test can tell that the
        // configuration came from the drawing.
        return PlistValue::dictionary({{"Zoom", str(kind == Kind::drawing ? "200" : "50")}});
    }
    Kind kind;
    VLDShellLibPalette* palette;
    Ref<platform::Object> view;
    Ref<platform::Object> controller;
};

class VLDShellQueriesTest : public ShellFixture {
protected:
    // The hooks point to a fake that is local to a test body, so they are cleared here before the
    // next test could reach it.
    void TearDown() override {
        installOrderedDocumentsHooks(nullptr);
        setWindowOrderList({});
        ShellFixture::TearDown();
    }

    // Objects of fake documents that went away; the delegate may still hold some at tear-down.
    int released = 0;
};

TEST_F(VLDShellQueriesTest, ClosedDrawingsAreReleasedOneObjectEveryTwoSeconds) {
    VLDAppDelegate& app = makeDelegate();
    // The document is a temporary and gives up its references at the end of the call; from then on
    // only the delegate keeps the view and controller alive. Three documents leave six objects.
    for (int i = 0; i < 3; ++i)
        app.hangDeallocatingDocument(FakeDocument(VLDShellDocument::Kind::drawing, &released));
    EXPECT_EQ(app.hangingObjectCount(), 6u);
    EXPECT_EQ(released, 0);
    const double closed = now();
    for (int step = 1; step <= 6; ++step) {
        // Each step is looked at just before and right at its due time, which catches a release
        // that is early, late or doubled.
        loop.runUntil(closed + step * VLDAppDelegate::kHangingReleaseInterval - 0.01);
        EXPECT_EQ(released, step - 1) << "before step " << step;
        loop.runUntil(closed + step * VLDAppDelegate::kHangingReleaseInterval);
        EXPECT_EQ(released, step) << "at step " << step;
    }
    EXPECT_EQ(app.hangingObjectCount(), 0u);
    // The timer must end with the queue and not go on firing with nothing to release.
    EXPECT_EQ(loop.timerCount(), 0u);
}

TEST_F(VLDShellQueriesTest, ADrawingClosedWhileTheQueueDrainsWaitsItsTurn) {
    VLDAppDelegate& app = makeDelegate();
    const double start = now();
    app.hangDeallocatingDocument(FakeDocument(VLDShellDocument::Kind::drawing, &released));
    loop.runUntil(start + 3);
    EXPECT_EQ(released, 1);
    // Added at 3 seconds with one object still waiting. A second chain would release at 5 and 7;
    // with one chain the totals are 2, 3 and 4 at 4, 6 and 8 seconds.
    app.hangDeallocatingDocument(FakeDocument(VLDShellDocument::Kind::drawing, &released));
    // Still one chain: one object every two seconds, never two at once.
    for (const double at : {4.0, 6.0, 8.0}) {
        loop.runUntil(start + at);
        EXPECT_EQ(released, static_cast<int>(at / 2)) << at;
    }
    // An empty queue starts a new chain, so the next object is held a full interval.
    loop.runUntil(start + 9);
    app.hangDeallocatingDocument(FakeDocument(VLDShellDocument::Kind::drawing, &released));
    // The new chain starts at 9, so its first release is due at 11 and the count is still 4 at
    // 10.5.
    loop.runUntil(start + 10.5);
    EXPECT_EQ(released, 4);
    loop.runUntil(start + 11);
    EXPECT_EQ(released, 5);
}

TEST_F(VLDShellQueriesTest, OpenDocumentsAndLibraries) {
    VLDAppDelegate& app = makeDelegate();
    FakeLibPalette silent{PlistValue()};
    FakeLibPalette configured(PlistValue::dictionary({{"Name", str("Furniture")}}), true);
    FakeDocument library1(VLDShellDocument::Kind::library, &released, &silent);
    FakeDocument drawing(VLDShellDocument::Kind::drawing, &released);
    FakeDocument other(VLDShellDocument::Kind::other, &released);
    FakeDocument library2(VLDShellDocument::Kind::library, &released, &configured);
    FakeDocument paletteless(VLDShellDocument::Kind::library, &released);

    // With no documents installed, the library list is null rather than empty, and grabbing the
    // new drawing settings stores nothing.
    EXPECT_TRUE(app.openLibsArray().isNull());
    EXPECT_FALSE(hasOpenDrawingDocument());
    app.grabCurrentNewDrawings();
    EXPECT_TRUE(defaults->objectForKey(kNewDrawingsCurrentKey).isNull());

    // The drawing is placed behind a library and another kind of document, so it has to be picked
    // by kind and not by position. The library without a palette must be passed over.
    const std::vector<VLDShellDocument*> open{&library1, &other, &drawing, &library2, &paletteless};
    OrderedDocumentsFake openDocuments(open);
    installOrderedDocumentsHooks(&openDocuments);
    EXPECT_EQ(openDrawingDocuments(), (std::vector<VLDShellDocument*>{&drawing}));
    EXPECT_EQ(openLibraryPalettes(), (std::vector<VLDShellLibPalette*>{&silent, &configured}));
    EXPECT_TRUE(hasOpenDrawingDocument());
    // One palette that takes drags is enough; the silent one refuses them.
    EXPECT_TRUE(app.acceptsPropertyDrag());
    EXPECT_EQ(app.openLibsArray(), PlistValue::array({configured.config}));
    // The silent palette has its frame updated even though its null configuration keeps it out of
    // the list.
    EXPECT_EQ(silent.frameUpdates, 1);
    app.grabCurrentNewDrawings();
    EXPECT_EQ(defaults->objectForKey(kNewDrawingsCurrentKey), drawing.docWindowConfiguratonDictionary());
}

TEST_F(VLDShellQueriesTest, WindowsSortByStackOrder) {
    setWindowOrderList({40, 10, 30});
    struct Case {
        std::int64_t a, b;
        int expected;
    };
    // A result of -1 puts the first window ahead. In the order 40, 10, 30, window 40 comes before
    // 10, and 30 comes after it. Windows that are not in the order, here 98 and 99, go ahead of
    // those that are, and two such windows compare equal.
    const Case cases[] = {{40, 10, -1}, {30, 10, 1}, {10, 10, 0}, {99, 40, -1}, {30, 99, 1}, {98, 99, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(compareWindowsByStackOrder(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

// The support folder under a data home of its own, removed afterwards.
class VLDSupportFilesTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        const char* previous = std::getenv("XDG_DATA_HOME");
        // Copied into a string because the pointer from getenv may no longer hold once the
        // variable is set. An empty optional records that it was not set at all, so tear-down can
        // unset it instead of leaving it empty.
        previousDataHome = previous ? std::optional<std::string>(previous) : std::nullopt;
        dataHome = uniqueTempPath("data-home");
        std::filesystem::remove_all(dataHome);
        std::filesystem::create_directories(dataHome);
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        // Whether the failure is told depends on it being the first of the run, not of earlier tests.
        forgetApplicationSupportFileCreateReport();
    }
    void TearDown() override {
        if (previousDataHome)
            setenv("XDG_DATA_HOME", previousDataHome->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(dataHome);
        ShellFixture::TearDown();
    }

    // Read in binary mode so that the bytes are compared exactly as written; a file that cannot be
    // opened gives an empty string.
    static std::string contents(const std::filesystem::path& file) {
        std::ifstream stream(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(stream), {});
    }

    std::filesystem::path supportFolder() const { return std::filesystem::path(dataHome) / "Velonmar 8"; }

    std::string dataHome;
    std::optional<std::string> previousDataHome;
};

TEST_F(VLDSupportFilesTest, AMissingFolderIsCreatedWithoutAnAlert) {
    ASSERT_FALSE(std::filesystem::exists(supportFolder()));
    const platform::PlistData data = {'a', 'r', 'r', 'o', 'w', 's'};
    EXPECT_TRUE(writeApplicationSupportFile("Named Arrows.plist", data));
    EXPECT_EQ(contents(supportFolder() / "Named Arrows.plist"), "arrows");
    EXPECT_TRUE(alerts.empty());
    // Written again, the file is replaced whole.
    EXPECT_TRUE(writeApplicationSupportFile("Named Arrows.plist", {'x'}));
    EXPECT_EQ(contents(supportFolder() / "Named Arrows.plist"), "x");
}

TEST_F(VLDSupportFilesTest, NamesThatWouldLeaveTheFolderAreRefused) {
    // Covers the empty name, the two dot names, names with a separator, a line break, and bytes
    // that are not valid UTF-8.
    for (const char* name : {"", ".", "..", "../outside", "a/b", "/etc/passwd", "line\nbreak", "\xff\xfe"}) {
        Ref<const platform::ErrorInfo> error;
        EXPECT_FALSE(writeApplicationSupportFile(name, {'x'}, &error)) << name;
        ASSERT_TRUE(error) << name;
        EXPECT_EQ(error->code(), static_cast<std::int64_t>(VLDErrorCode::fileName)) << name;
    }
    // The name "../outside" would have landed here, one level above the support folder.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dataHome) / "outside"));
    // The names are refused before the folder is made, so a bad name leaves nothing on disk.
    EXPECT_FALSE(std::filesystem::exists(supportFolder()));
    // A refused name is told each time, one alert for each of the eight, unlike the failed write
    // in the next test.
    EXPECT_EQ(alerts.size(), 8u);
    EXPECT_EQ(applicationSupportFilePath("Fonts.plist"), supportFolder() / "Fonts.plist");
}

TEST_F(VLDSupportFilesTest, AFailedWriteIsShownOnceButAlwaysReported) {
    // A plain file where the folder should be: neither the file nor the folder can be made.
    std::ofstream(supportFolder()) << "in the way";
    // The second attempt fails like the first and still fills in the error, but adds no alert;
    // this relies on the report having been forgotten in SetUp.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Ref<const platform::ErrorInfo> error;
        EXPECT_FALSE(writeApplicationSupportFile("Shadows.plist", {'x'}, &error));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), static_cast<std::int64_t>(VLDErrorCode::applicationSupportFileCreate));
    }
    EXPECT_EQ(alerts, (std::vector<std::string>{"Application Support file create error."}));
}

} // namespace
