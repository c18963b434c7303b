/*
 * Passes a message from a later start of the program to the one already running, over a local
 * socket. The later start calls sendToRunningInstance, which writes length and bytes and waits for
 * the answer byte; the running one calls listen, and readFrom collects a message until it is
 * whole, confirms it and queues the receiver's call. Both ends must be given the same path, and a
 * maximum that admits the message.
 */
#include "platform/qt/SingleInstance.h"

#include <QByteArray>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace platform::qt {

namespace {

constexpr int kLengthBytes = 4;
// The receiver's answer once it took a message.
constexpr char kReceivedByte = 'k';
// A start that connects and then says nothing is dropped after this long.
constexpr int kConnectionTimeoutMilliseconds = 10000;

// Most significant byte first: 300 becomes 0, 0, 1, 44.
QByteArray lengthPrefix(std::size_t length) {
    QByteArray prefix(kLengthBytes, '\0');
    for (int i = 0; i < kLengthBytes; ++i)
        prefix[i] = static_cast<char>((length >> (8 * (kLengthBytes - 1 - i))) & 0xff);
    return prefix;
}

std::size_t lengthFromPrefix(const QByteArray& bytes) {
    std::size_t length = 0;
    // The cast matters where char is signed: a byte of 200 would otherwise be read as -56 and
    // spoil the higher bits.
    for (int i = 0; i < kLengthBytes; ++i)
        length = (length << 8) | static_cast<std::uint8_t>(bytes[i]);
    return length;
}

} // namespace

SingleInstance::SingleInstance(std::filesystem::path socketPath, std::size_t maxMessageBytes)
    : path(std::move(socketPath)), maxBytes(maxMessageBytes) {}

SingleInstance::~SingleInstance() {
    if (server)
        server->close();
}

std::optional<std::filesystem::path> SingleInstance::socketPathInRuntimeFolder(std::string_view name) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || name.empty())
        return std::nullopt;
    const std::filesystem::path folder(runtime);
    struct stat status {};
    // Mode 0700 passes; 0750 does not, because of its group bits.
    if (!folder.is_absolute() || ::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != ::geteuid() || (status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return std::nullopt;
    return folder / (std::string(name) + ".socket");
}

bool SingleInstance::sendToRunningInstance(const std::string& message, int timeoutMilliseconds) const {
    if (message.size() > maxBytes)
        return false;
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(path.string()));
    // The time-out applies to each wait separately, not to the call as a whole.
    if (!socket.waitForConnected(timeoutMilliseconds))
        return false;
    socket.write(lengthPrefix(message.size()));
    socket.write(message.data(), static_cast<qint64>(message.size()));
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(timeoutMilliseconds))
            return false;
    if (!socket.waitForReadyRead(timeoutMilliseconds))
        return false;
    char answer = 0;
    // A connection closed without an answer, or any other byte, counts as not received.
    return socket.read(&answer, 1) == 1 && answer == kReceivedByte;
}

bool SingleInstance::listen(Receiver receiver) {
    // Stored before listening starts, so it is in place when the first message arrives.
    messageReceiver = std::move(receiver);
    if (!server) {
        server = new QLocalServer(this);
        server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(server, &QLocalServer::newConnection, this, [this] { acceptConnections(); });
    }
    const QString name = QString::fromStdString(path.string());
    if (server->listen(name))
        return true;
    // A socket left behind by a program that ended: nobody answered on it, so it may go.
    if (server->serverError() != QAbstractSocket::AddressInUseError)
        return false;
    QLocalServer::removeServer(name);
    return server->listen(name);
}

void SingleInstance::acceptConnections() {
    // One signal may stand for several waiting connections, so all of them are taken.
    while (QLocalSocket* socket = server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        // With the socket as context, the timer's call is dropped if the socket is deleted first.
        QTimer::singleShot(kConnectionTimeoutMilliseconds, socket, [socket] { socket->abort(); });
        // Bytes that came before readyRead was connected would raise no signal, so they are looked
        // for now.
        readFrom(socket);
    }
}

void SingleInstance::readFrom(QLocalSocket* socket) {
    if (socket->bytesAvailable() < kLengthBytes)
        return;
    // Peeked, so the prefix is still there when the next part arrives: a message of 300 bytes is
    // left alone until 304 are available.
    const std::size_t length = lengthFromPrefix(socket->peek(kLengthBytes));
    // Refused on the announced length, before waiting for the bytes.
    if (length > maxBytes) {
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < static_cast<qint64>(kLengthBytes + length))
        return;
    socket->read(kLengthBytes);
    const QByteArray bytes = socket->read(static_cast<qint64>(length));
    // Confirms that the bytes were taken, not that the receiver has run, so the sender does not
    // wait for its work.
    socket->write(&kReceivedByte, 1);
    socket->flush();
    socket->disconnectFromServer();
    // The request may open drawings and alerts: it runs from the event loop, not inside this read.
    QMetaObject::invokeMethod(
        this,
        [this, message = bytes.toStdString()] {
            if (messageReceiver)
                messageReceiver(message);
        },
        Qt::QueuedConnection);
}

} // namespace platform::qt
