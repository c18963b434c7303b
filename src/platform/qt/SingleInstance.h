#pragma once

#include <QObject>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QLocalServer;
class QLocalSocket;

namespace platform::qt {

// One running program per user: the first start listens on a local socket that only the user can reach;
// a later start hands its message over to it and ends. A message is its length (four bytes, most
// significant first) and its bytes; the receiver answers one byte once it took the message.
class SingleInstance : public QObject {
public:
    using Receiver = std::function<void(const std::string& message)>;

    // Messages longer than maxMessageBytes are refused unread.
    SingleInstance(std::filesystem::path socketPath, std::size_t maxMessageBytes);
    ~SingleInstance() override;

    // "<runtime folder>/<name>.socket"; none when $XDG_RUNTIME_DIR is unset, not absolute, not a folder,
    // not the user's own or open to other users, so no one else can take the socket's place.
    static std::optional<std::filesystem::path> socketPathInRuntimeFolder(std::string_view name);

    const std::filesystem::path& socketPath() const { return path; }
    // Hands message to the listening instance; true once it confirmed receipt within the time.
    bool sendToRunningInstance(const std::string& message, int timeoutMilliseconds) const;
    // Listens for later starts, taking the place of a socket that no program listens on any more; each
    // message reaches receiver from the event loop. False when the socket cannot be made.
    bool listen(Receiver receiver);

private:
    void acceptConnections();
    void readFrom(QLocalSocket* socket);

    std::filesystem::path path;
    std::size_t maxBytes;
    Receiver messageReceiver;
    QLocalServer* server = nullptr;
};

} // namespace platform::qt
