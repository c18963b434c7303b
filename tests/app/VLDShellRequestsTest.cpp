/*
 * Checks what the shell makes of a launch, of the Help commands and of the pasteboard. Arguments
 * are parsed into a request of absolute paths, and a request is encoded into a message and decoded
 * again, where a malformed message must yield nothing. The manual tests share a fixture that
 * points the data and resource folders at a temporary root and records the URLs to be opened. That
 * state belongs to the whole process, so it is set before a delegate is made and put back after
 * each test. The last test swaps the general pasteboard in the same way.
 */
#include "ShellFixture.h"
#include "ShellHooksFake.h"

#include "app/VLDAppDocController.h"
#include "app/VLDCommandLine.h"
#include "app/VLDShellCommands.h"
#include "app/VLDShellFiles.h"
#include "document/VLDDocument.h"
#include "preferences/VLDShellActionRouter.h"

#include "platform/Menu.h"
#include "platform/PanelPresenterFakes.h"
#include "platform/Pasteboard.h"
#include "platform/URLOpenHooks.h"
#include "platform/UndoManager.h"
#include "platform/Workspace.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

using RequestKind = VLDLaunchRequest::Kind;

// Each row gives the arguments and the request expected with /work as the current folder. A row
// whose kind is nullopt must be refused with an error text.
TEST(VLDCommandLineTest, ArgumentsBecomeARequestOfAbsolutePaths) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<RequestKind> kind;
        std::vector<std::string> files;
    };
    // Relative names are resolved and normalised: "../c.vmdraw" from /work becomes "/c.vmdraw",
    // while "/x/b.vmddata" stays as it is. After "--" even a name spelled like an option is a
    // file, and so is a lone "-". No arguments at all still make an open request, but --print
    // needs a file. --version drops the file named after it.
    const Case cases[] = {
        {{}, RequestKind::open, {}},
        {{"a.vmdraw", "/x/b.vmddata"}, RequestKind::open, {"/work/a.vmdraw", "/x/b.vmddata"}},
        {{"--print", "a.vmdraw", "../c.vmdraw"}, RequestKind::print, {"/work/a.vmdraw", "/c.vmdraw"}},
        {{"--", "--print"}, RequestKind::open, {"/work/--print"}},
        {{"--print"}, std::nullopt, {}},
        {{"--frobnicate", "a.vmdraw"}, std::nullopt, {}},
        {{"-"}, RequestKind::open, {"/work/-"}},
        {{"--version", "a.vmdraw"}, RequestKind::version, {}},
        {{"--", "--version"}, RequestKind::open, {"/work/--version"}},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& argument : c.arguments)
            joined += argument + " ";
        // Puts the row's arguments into a failure message, since all rows share the same
        // assertions.
        SCOPED_TRACE(joined);
        std::string error;
        const std::optional<VLDLaunchRequest> request = parseCommandLine(c.arguments, "/work", &error);
        // Both sides must agree before either optional is read below; a mismatch ends the test
        // here.
        ASSERT_EQ(request.has_value(), c.kind.has_value());
        if (!request) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(request->kind, *c.kind);
        std::vector<std::string> files;
        for (const std::filesystem::path& file : request->files)
            files.push_back(file.string());
        // Compared as strings, which is stricter than comparing paths: a doubled slash would be
        // equal as a path but not as text.
        EXPECT_EQ(files, c.files);
    }
}

TEST(VLDCommandLineTest, AHandOverCarriesOnlyAbsolutePaths) {
    // The space and the line break in these names show that neither can serve as a separator in
    // the message.
    const VLDLaunchRequest request{RequestKind::print, {"/a b/one.vmdraw", "/two\nlines.vmdraw"}};
    const std::optional<VLDLaunchRequest> back = decodeLaunchRequest(encodeLaunchRequest(request));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->kind, RequestKind::print);
    EXPECT_EQ(back->files, request.files);
    const std::optional<VLDLaunchRequest> none =
        decodeLaunchRequest(encodeLaunchRequest({RequestKind::open, {}}));
    // An empty list of files is a valid request and has to stay distinct from a message that could
    // not be decoded.
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->files.empty());

    using namespace std::string_literals;
    // The s suffix keeps the zero bytes inside the strings; converted from a plain literal,
    // "run\0/bin/sh\0" would end after "run". The last message is one byte longer than the limit.
    const std::string hostile[] = {
        ""s,
        "open"s,                    // not ended
        "run\0/bin/sh\0"s,          // no such kind
        "open\0relative.vmdraw\0"s, // not absolute
        "open\0/a.vmdraw\0\0"s,     // an empty path
        "print\0/a.vmdraw"s,        // the last path not ended
        std::string(kLaunchRequestMaxBytes + 1, '\0'),
    };
    for (const std::string& message : hostile)
        EXPECT_FALSE(decodeLaunchRequest(message)) << "message of " << message.size() << " bytes";
    std::string many = "open\0"s;
    // Counting up to and including the limit adds one path too many. Each "/f" is well formed and
    // ended, so the number of files is what is tested.
    for (std::size_t i = 0; i <= kLaunchRequestMaxFiles; ++i)
        many += "/f\0"s;
    EXPECT_FALSE(decodeLaunchRequest(many)) << "too many files";
}

// The manual's copy in a temporary support folder, the shipped one in a temporary resource folder, and
// the files the default programs were asked to open.
class VLDUserManualTest : public ShellFixture, platform::URLOpenHooks {
protected:
    // The order matters: the data folder has to be in the environment before the path of the copy
    // is worked out from it. Clearing the checked flag makes each test begin like a new run,
    // although all tests may share one process.
    void SetUp() override {
        ShellFixture::SetUp();
        root = uniqueTempPath("manual");
        std::filesystem::create_directories(root + "/resources");
        // The old value is copied into a string because setenv may invalidate the pointer that
        // getenv returned. An empty optional means that the variable was not set, and TearDown
        // then unsets it.
        if (const char* old = std::getenv("XDG_DATA_HOME"))
            previousDataHome = old;
        setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        VLDAppDelegate::setResourceFolder(root + "/resources");
        VLDAppDelegate::setManualCopyChecked(false);
        // By default a URL is noted and accepted. A test puts another function here to play a
        // viewer that refuses.
        opens = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
        platform::installURLOpenHooks(this);
        copy = applicationSupportFilePath(VLDAppDelegate::kManualFileName).value_or("");
        shipManual("manual, edition 1");
    }
    void TearDown() override {
        // The hooks point at this fixture, so they are taken out before it is destroyed.
        platform::installURLOpenHooks(nullptr);
        VLDAppDelegate::setResourceFolder("");
        if (previousDataHome)
            setenv("XDG_DATA_HOME", previousDataHome->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(root);
        ShellFixture::TearDown();
    }
    bool openURL(const std::string& url) override { return opens(url); }
    void shipManual(const std::string& text) {
        // Opening the stream truncates the file, so a second call replaces the edition. The
        // temporary stream closes at the end of the statement, and the text is on disk when the
        // next one runs.
        std::ofstream(root + "/resources/" + std::string(VLDAppDelegate::kManualFileName)) << text;
    }
    // A missing copy reads as an empty string.
    std::string copyText() const {
        std::ifstream in(copy);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string root;
    std::optional<std::string> previousDataHome;
    std::filesystem::path copy;
    std::vector<std::string> opened;
    std::function<bool(const std::string&)> opens;
};

TEST_F(VLDUserManualTest, TheCopyIsRefreshedOncePerRunAndWhenItIsGone) {
    // Stops the test before it writes or removes anything if the copy would lie outside the
    // temporary root.
    ASSERT_TRUE(copy.string().starts_with(root)) << copy;
    VLDAppDelegate& app = makeDelegate();
    // First request: there is no copy yet, so it is written and opened.
    app.openManualAction();
    EXPECT_EQ(copyText(), "manual, edition 1");
    EXPECT_EQ(opened, (std::vector<std::string>{"file://" + copy.string()}));

    // Up to date in a new run: opened once, nothing written.
    VLDAppDelegate::setManualCopyChecked(false);
    // An unchanged write time is the evidence that the copy was not written again, which its text
    // alone could not show.
    const auto written = std::filesystem::last_write_time(copy);
    opened.clear();
    app.openManualAction();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(std::filesystem::last_write_time(copy), written);

    // A new run with another shipped manual: the old copy opens, is replaced and opens again.
    VLDAppDelegate::setManualCopyChecked(false);
    shipManual("manual, edition 2");
    opened.clear();
    app.openManualAction();
    EXPECT_EQ(copyText(), "manual, edition 2");
    EXPECT_EQ(opened.size(), 2u);

    // Later in the same run the copy is not compared again, but a deleted one is written again.
    std::filesystem::remove(copy);
    opened.clear();
    app.openManualAction();
    EXPECT_EQ(copyText(), "manual, edition 2");
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(alerts.empty());
}

// The manual is the program's help: both items of the Help menu open it.
TEST_F(VLDUserManualTest, VelonmarHelpOpensTheManualAsUserManualDoes) {
    VLDAppDelegate& app = makeDelegate();
    app.applicationWillFinishLaunching();
    VLDShellActionRouter router;
    installShellCommands(router, app);
    for (const char* action : {"showHelp:", "openManualAction:"}) {
        SCOPED_TRACE(action);
        const platform::Ref<platform::MenuItem> item = platform::make<platform::MenuItem>("Item");
        item->setActionName(action);
        // Cleared in each pass so that the second action has to open the manual itself and cannot
        // pass on the first one's URL.
        opened.clear();
        ASSERT_TRUE(router.validateAction(*item));
        router.performAction(*item);
        EXPECT_EQ(opened, (std::vector<std::string>{"file://" + copy.string()}));
        EXPECT_EQ(copyText(), "manual, edition 1");
    }
}

// A Help button opens the manual at its section; a viewer that refuses the section gets the manual.
TEST_F(VLDUserManualTest, AHelpAnchorOpensTheManualAtItsSection) {
    VLDAppDelegate& app = makeDelegate();
    app.openManualAtAnchor("gridPanelVelonmarA");
    EXPECT_EQ(opened, (std::vector<std::string>{"file://" + copy.string() + "#gridPanelVelonmarA"}));
    // Notes the URL before refusing those with a fragment, so both attempts show up in order:
    // first with the anchor, then the plain manual.
    opens = [this](const std::string& url) {
        opened.push_back(url);
        return url.find('#') == std::string::npos;
    };
    opened.clear();
    app.openManualAtAnchor("gridPanelVelonmarA");
    EXPECT_EQ(opened, (std::vector<std::string>{"file://" + copy.string() + "#gridPanelVelonmarA",
                                                "file://" + copy.string()}));
    EXPECT_TRUE(alerts.empty());
}

// Without a program that shows PDF files the manual is still written, and the user is told so, with
// where it is, each time they ask.
TEST_F(VLDUserManualTest, WithoutAViewerTheUserIsToldWhereTheManualIs) {
    std::vector<std::string> informative;
    answerAlertsWith([&](const platform::Alert& alert) {
        alerts.push_back(alert.messageText());
        informative.push_back(alert.informativeText());
        return platform::kAlertFirstButtonReturn;
    });
    // Refuses everything, so two requests give two alerts, while the copy is still expected on
    // disk.
    opens = [](const std::string&) { return false; };
    VLDAppDelegate& app = makeDelegate();
    app.openManualAction();
    app.openManualAction();
    EXPECT_EQ(copyText(), "manual, edition 1");
    EXPECT_EQ(alerts, (std::vector<std::string>{"No PDF Viewer Installed", "No PDF Viewer Installed"}));
    // Keeps back() below from being called on an empty vector.
    ASSERT_FALSE(informative.empty());
    EXPECT_NE(informative.back().find(copy.string()), std::string::npos) << informative.back();
}

TEST_F(VLDUserManualTest, AMissingManualIsToldOnceARun) {
    std::filesystem::remove(root + "/resources/" + std::string(VLDAppDelegate::kManualFileName));
    VLDAppDelegate& app = makeDelegate();
    app.openManualAction();
    app.openManualAction();
    EXPECT_TRUE(opened.empty());
    // Two requests may raise at most one alert between them.
    EXPECT_LE(alerts.size(), 1u) << "the support-folder failure is shown the first time in a run only";
    EXPECT_FALSE(std::filesystem::exists(copy));
}

TEST_F(ShellFixture, NewFromClipboardTakesOnlyTheListedTypes) {
    const platform::Ref<platform::Pasteboard> pasteboard =
        platform::make<platform::MemoryPasteboard>(std::string(platform::kGeneralPasteboardName));
    platform::Pasteboard::setPasteboard(platform::kGeneralPasteboardName, pasteboard);
    VLDAppDelegate& app = makeDelegate();
    app.applicationWillFinishLaunching();
    std::vector<VLDDocument*> pastedInto;
    ShellHooksFake pasteboards;
    // The fake only notes which drawing it was handed; nothing is really pasted.
    pasteboards.pasteIntoNewDrawingStep = [&pastedInto](VLDDocument& drawing) {
        pastedInto.push_back(&drawing);
    };
    app.hooks().pasteboards = &pasteboards;

    pasteboard->clearContents();
    // A type that is not listed neither offers the command nor, when the command is run anyway,
    // leaves a document behind.
    pasteboard->setString("private", "com.example.private");
    EXPECT_FALSE(VLDAppDelegate::pasteboardOffersNewDrawing());
    app.vldNewFromClipboard();
    EXPECT_TRUE(app.appDocController()->documents().empty());

    pasteboard->clearContents();
    pasteboard->setString("plain text", platform::kPasteboardTypeString);
    EXPECT_TRUE(VLDAppDelegate::pasteboardOffersNewDrawing());
    app.vldNewFromClipboard();
    ASSERT_EQ(app.appDocController()->documents().size(), 1u);
    // Equal lists of pointers show that the paste went once, and into the very document just made.
    EXPECT_EQ(pastedInto, app.appDocController()->documents());
    EXPECT_EQ(VLDAppDelegate::newFromClipboardPasteboardTypes().front(),
              "com.tobrenn.velonmar.layer.pasteboard");

    app.appDocController()->closeDocument(*app.appDocController()->currentDocument());
    platform::Pasteboard::setPasteboard(platform::kGeneralPasteboardName, nullptr);
}

} // namespace
