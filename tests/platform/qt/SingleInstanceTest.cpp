/*
 * Checks that a later start of a program hands its message to the instance already running,
 * through a socket in the user's runtime folder. The fixture points XDG_RUNTIME_DIR at a fresh
 * folder for each test, and the socket path is derived from it. The listener is served by this
 * thread's event loop while a sender waits for confirmation, so messages to it are sent from a
 * second thread.
 */
#include "QtTestApplication.h"
#include "TestTempPath.h"

#include "platform/qt/SingleInstance.h"

#include <QElapsedTimer>
#include <QEventLoop>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::qt::SingleInstance;
using namespace std::string_literals;

constexpr std::size_t kMaxBytes = 4096;
// Limits both the sender's wait and the event loop around it, so a lost message fails the test
// instead of hanging it.
constexpr int kWaitMilliseconds = 5000;

// A runtime folder of the test's own, restored afterwards.
class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        testApplication();
        // The value is copied at once, because the setenv below may invalidate what getenv
        // returned. If the variable was not set, previous stays empty and TearDown unsets it
        // again.
        if (const char* old = std::getenv("XDG_RUNTIME_DIR"))
            previous = old;
        folder = uniqueTempPath("runtime");
        // The mode of a new folder depends on the umask, so 0700 is set explicitly afterwards; a
        // folder others can read gets no socket path.
        std::filesystem::create_directories(folder);
        ::chmod(folder.c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    }
    void TearDown() override {
        if (previous)
            ::setenv("XDG_RUNTIME_DIR", previous->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
        std::filesystem::remove_all(folder);
    }

    // Sends from another thread, as a second start would, while this thread's event loop serves the
    // listening instance; answers whether the hand-over was confirmed.
    bool sendFromAnotherStart(const std::filesystem::path& socket, const std::string& message,
                              const std::vector<std::string>& received, std::size_t expected,
                              std::size_t senderLimit = kMaxBytes) {
        // Everything is captured by value, so the sending thread does not touch this function's
        // arguments.
        std::future<bool> sent = std::async(std::launch::async, [socket, message, senderLimit] {
            return SingleInstance(socket, senderLimit).sendToRunningInstance(message, kWaitMilliseconds);
        });
        QElapsedTimer waited;
        waited.start();
        // Confirmation and delivery may be seen in either order, so the loop waits for both. When
        // a refusal is expected, the count is already reached and only the sender's answer is
        // awaited.
        while ((sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready ||
                received.size() < expected) &&
               waited.elapsed() < kWaitMilliseconds)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return sent.get();
    }

    std::optional<std::string> previous;
    std::string folder;
};

TEST_F(SingleInstanceTest, TheSocketLivesOnlyInAPrivateRuntimeFolder) {
    const std::optional<std::filesystem::path> socket = SingleInstance::socketPathInRuntimeFolder("velonmar");
    ASSERT_TRUE(socket);
    EXPECT_EQ(*socket, std::filesystem::path(folder) / "velonmar.socket");
    ::chmod(folder.c_str(), 0755);
    EXPECT_FALSE(SingleInstance::socketPathInRuntimeFolder("velonmar")) << "a folder others can read";
    ::setenv("XDG_RUNTIME_DIR", "relative/run", 1);
    EXPECT_FALSE(SingleInstance::socketPathInRuntimeFolder("velonmar"));
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_FALSE(SingleInstance::socketPathInRuntimeFolder("velonmar"));
}

TEST_F(SingleInstanceTest, ALaterStartHandsItsMessageToTheRunningOne) {
    const std::filesystem::path socket = *SingleInstance::socketPathInRuntimeFolder("velonmar");
    // Nobody listens yet: the start goes on by itself.
    EXPECT_FALSE(SingleInstance(socket, kMaxBytes).sendToRunningInstance("open\0"s, 200));

    // A socket left behind by a program that ended is taken over.
    std::filesystem::create_directories(folder);
    { std::ofstream stale(socket); }
    SingleInstance running(socket, kMaxBytes);
    std::vector<std::string> received;
    ASSERT_TRUE(running.listen([&received](const std::string& message) { received.push_back(message); }));
    struct stat status {};
    ASSERT_EQ(::stat(socket.c_str(), &status), 0);
    // The entry left behind was a plain file, so finding a socket here shows that listen()
    // replaced it.
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    EXPECT_EQ(status.st_mode & (S_IRWXG | S_IRWXO), 0u) << "only the user reaches the socket";

    // The s suffix keeps the zero bytes: all 26 bytes are sent, where a plain C string would end
    // after "print".
    const std::string message = "print\0/a.vmdraw\0/b.vmdraw\0"s;
    EXPECT_TRUE(sendFromAnotherStart(socket, message, received, 1));
    EXPECT_EQ(received, (std::vector<std::string>{message}));
    EXPECT_TRUE(sendFromAnotherStart(socket, "open\0"s, received, 2));
    ASSERT_EQ(received.size(), 2u);

    // A message longer than the limit is refused unread.
    EXPECT_FALSE(sendFromAnotherStart(socket, std::string(kMaxBytes + 1, 'x'), received, 2, kMaxBytes * 2));
    // The sender's own limit was doubled to 8192, so its 4097 bytes are turned down by the
    // listener's limit of 4096. Running the events a little longer lets a late delivery show up in
    // the count.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(received.size(), 2u);
}

} // namespace
