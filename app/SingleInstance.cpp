// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "app/SingleInstance.h"

#include "app/ApplicationBusAdaptor.h"
#include "base/Localized.h"
#include "shell/ApplicationId.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSocketNotifier>
#include <QUrl>
#include <QtDebug>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace corvale {

namespace {

// Launchers wait this long for an answer before they call the start a failure.
constexpr int kCallTimeoutMs = 5000;
// A start writes its few lines at once: one that is silent longer is dropped.
constexpr int kSocketReadTimeoutMs = 2000;
constexpr qsizetype kLongestMessage = 64 * 1024;
// Connections read at once; more wait in the listen queue.
constexpr std::size_t kMostConnections = 32;
// The folders tried in the temporary folder: corvale-UID, then -2, -3...
constexpr int kFallbackFolders = 10;

bool fillAddress(const QString& path, sockaddr_un& address)
{
    const QByteArray encoded = QFile::encodeName(path);
    if (encoded.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    return true;
}

// Waits until the socket is ready for the events or the deadline passes.
bool waitFor(int fd, short events, const std::chrono::steady_clock::time_point& deadline)
{
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd wanted{fd, events, 0};
        const int ready = ::poll(&wanted, 1, int(left.count()));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

enum class Reached
{
    Connected,
    NobodyListens, // no socket, or one that a process which ended left
    NoAnswer,      // someone listens, but takes no connection
};

// A connected, non-blocking socket to the running instance in *fd.
Reached connectTo(const QString& path, int* fd)
{
    sockaddr_un address;
    if (!fillAddress(path, address))
        return Reached::NobodyListens;
    *fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (*fd < 0)
        return Reached::NobodyListens;
    if (::connect(*fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        return Reached::Connected;
    // A full listen queue: the instance is there, but stopped or stuck.
    const Reached reached = errno == EAGAIN ? Reached::NoAnswer : Reached::NobodyListens;
    ::close(*fd);
    *fd = -1;
    return reached;
}

bool writeAll(int fd, const QByteArray& data, const std::chrono::steady_clock::time_point& deadline)
{
    qsizetype written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + written, size_t(data.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN && waitFor(fd, POLLOUT, deadline))
            continue;
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

// The running instance closes the connection once it has read the request.
bool waitForClose(int fd, const std::chrono::steady_clock::time_point& deadline)
{
    char ignored[256];
    for (;;) {
        const ssize_t n = ::read(fd, ignored, sizeof ignored);
        if (n == 0)
            return true;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN && waitFor(fd, POLLIN, deadline))
            continue;
        if (n < 0)
            return errno == ECONNRESET;
    }
}

// Why the folder cannot hold our socket (another user's, a link, open to
// others, no folder), or empty when it can. Made (0700) when missing; never
// changed when it is there.
QString whyNotPrivate(const QString& folder)
{
    const QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name.constData(), S_IRWXU) == 0)
        return QString();
    if (errno != EEXIST)
        return localized("%1 cannot be made: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    struct stat info;
    if (::lstat(name.constData(), &info) != 0)
        return localized("%1 cannot be read: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("%1 is a link").arg(folder);
    if (!S_ISDIR(info.st_mode))
        return localized("%1 is not a folder").arg(folder);
    if (info.st_uid != ::getuid())
        return localized("%1 belongs to another user").arg(folder);
    if (info.st_mode & (S_IRWXG | S_IRWXO))
        return localized("%1 is open to other users").arg(folder);
    return QString();
}

// One line per request: "activate", "open URI" for each file, "action NAME",
// after "token TOKEN" where the launcher gave one.
QByteArray socketMessage(const SingleInstance::Request& request)
{
    QByteArray message;
    for (const QString& uri : SingleInstance::fileUris(request.files))
        message += "open " + uri.toUtf8() + '\n';
    if (!request.action.isEmpty())
        message += "action " + request.action.toUtf8() + '\n';
    if (message.isEmpty())
        message = "activate\n";
    if (!request.activationToken.isEmpty())
        message.prepend("token " + request.activationToken.toUtf8() + '\n');
    return message;
}

} // namespace

QString SingleInstance::defaultSocketPath()
{
    const QString socketName = QLatin1Char('/') + ApplicationId::kId + QStringLiteral(".socket");
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime + socketName;
    // The temporary folder is everyone's: a folder of ours there may be taken
    // by someone else first. The next name is tried then, as every start of
    // ours tries them, so that the second start finds the first one's.
    const QString first = QDir::tempPath() + QStringLiteral("/corvale-%1").arg(::getuid());
    QStringList unusable;
    for (int n = 1; n <= kFallbackFolders; ++n) {
        const QString folder = n == 1 ? first : first + QStringLiteral("-%1").arg(n);
        const QString why = whyNotPrivate(folder);
        if (why.isEmpty()) {
            if (!unusable.isEmpty())
                qWarning().noquote() << tr("the folder for Corvale's socket is %1 since %2")
                                            .arg(folder, unusable.join(QStringLiteral("; ")));
            return folder + socketName;
        }
        unusable << why;
    }
    return first + socketName;
}

SingleInstance::SingleInstance(ApplicationActivation& target, QDBusConnection sessionBus, QString socketPath)
    : m_target(target), m_bus(std::move(sessionBus)), m_socketPath(std::move(socketPath))
{}

SingleInstance::~SingleInstance()
{
    if (m_onBus) {
        m_bus.unregisterService(ApplicationId::kId);
        m_bus.unregisterObject(ApplicationId::kObjectPath);
    }
    for (const auto& connection : m_connections)
        ::close(connection->fd);
    m_connections.clear();
    if (m_listener >= 0) {
        m_listenNotifier.reset();
        ::close(m_listener);
        ::unlink(QFile::encodeName(m_socketPath).constData());
    }
}

QStringList SingleInstance::fileUris(const QStringList& files)
{
    QStringList uris;
    for (const QString& file : files) {
        const QUrl given(file);
        if (given.isValid() && given.scheme().size() > 1) // a URI already, not "C:" nor a path
            uris.append(given.toString(QUrl::FullyEncoded));
        else
            uris.append(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded));
    }
    return uris;
}

QStringList SingleInstance::localPaths(const QStringList& uris)
{
    QStringList paths;
    for (const QString& uri : uris) {
        // file://host/... names a file of another machine (or an SMB share).
        const QUrl url(uri);
        if (url.isLocalFile() && (url.host().isEmpty() || url.host() == QLatin1String("localhost")))
            paths.append(url.toLocalFile());
    }
    return paths;
}

SingleInstance::Claim SingleInstance::claim(const Request& request, QString* error)
{
    if (m_bus.isConnected())
        return claimOnBus(request, error);
    return claimOnSocket(request, error);
}

SingleInstance::Claim SingleInstance::claimOnBus(const Request& request, QString* error)
{
    // The object is there before the name, so that a call that the name
    // brings finds it.
    new ApplicationBusAdaptor(this, m_target);
    m_bus.registerObject(ApplicationId::kObjectPath, this, QDBusConnection::ExportAdaptors);
    QDBusConnectionInterface* bus = m_bus.interface();
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> owned =
        bus->registerService(ApplicationId::kId, QDBusConnectionInterface::DontQueueService,
                             QDBusConnectionInterface::DontAllowReplacement);
    if (owned.isValid() && owned.value() == QDBusConnectionInterface::ServiceRegistered) {
        m_onBus = true;
        return Claim::Primary;
    }
    m_bus.unregisterObject(ApplicationId::kObjectPath);

    QDBusMessage call;
    // As launchers pass them: the running instance raises its window with them.
    QVariantMap platformData;
    if (!request.activationToken.isEmpty())
        platformData.insert(QStringLiteral("activation-token"), request.activationToken);
    if (!request.startupId.isEmpty())
        platformData.insert(QStringLiteral("desktop-startup-id"), request.startupId);
    if (!request.action.isEmpty()) {
        call = QDBusMessage::createMethodCall(ApplicationId::kId, ApplicationId::kObjectPath,
                                              ApplicationBusAdaptor::kInterface,
                                              QStringLiteral("ActivateAction"));
        call << request.action << QVariantList() << platformData;
    } else if (!request.files.isEmpty()) {
        call = QDBusMessage::createMethodCall(ApplicationId::kId, ApplicationId::kObjectPath,
                                              ApplicationBusAdaptor::kInterface, QStringLiteral("Open"));
        call << fileUris(request.files) << platformData;
    } else {
        call = QDBusMessage::createMethodCall(ApplicationId::kId, ApplicationId::kObjectPath,
                                              ApplicationBusAdaptor::kInterface, QStringLiteral("Activate"));
        call << platformData;
    }
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return Claim::HandedOver;
    if (error)
        *error = tr("Corvale is already running, but did not answer on the session bus: %1")
                     .arg(reply.errorMessage());
    return Claim::Failed;
}

SingleInstance::Claim SingleInstance::claimOnSocket(const Request& request, QString* error)
{
    const QString folder = QFileInfo(m_socketPath).absolutePath();
    if (const QString why = whyNotPrivate(folder); !why.isEmpty()) {
        if (error)
            *error = tr("Corvale's socket cannot be made: %1").arg(why);
        return Claim::Failed;
    }

    // Two starts at once must not both find the socket stale and take it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kCallTimeoutMs);
    QLockFile lock(m_socketPath + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(kCallTimeoutMs)) {
        if (error)
            *error = tr("Corvale is starting elsewhere and holds %1; try again").arg(lock.fileName());
        return Claim::Failed;
    }
    int fd = -1;
    switch (connectTo(m_socketPath, &fd)) {
    case Reached::NobodyListens:
        // A socket left by an instance that ended is replaced.
        ::unlink(QFile::encodeName(m_socketPath).constData());
        return listenOnSocket(error) ? Claim::Primary : Claim::Failed;
    case Reached::NoAnswer:
        break;
    case Reached::Connected: {
        const bool handedOver = writeAll(fd, socketMessage(request), deadline) &&
                                ::shutdown(fd, SHUT_WR) == 0 && waitForClose(fd, deadline);
        ::close(fd);
        if (handedOver)
            return Claim::HandedOver;
        break;
    }
    }
    if (error)
        *error = tr("Corvale is already running, but did not answer on its socket %1 within %2 "
                    "seconds")
                     .arg(m_socketPath)
                     .arg(kCallTimeoutMs / 1000);
    return Claim::Failed;
}

bool SingleInstance::listenOnSocket(QString* error)
{
    sockaddr_un address;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0 || !fillAddress(m_socketPath, address) ||
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 8) != 0) {
        if (error)
            *error =
                tr("cannot listen on %1: %2").arg(m_socketPath, QString::fromLocal8Bit(std::strerror(errno)));
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    m_listener = fd;
    m_listenNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(m_listenNotifier.get(), &QSocketNotifier::activated, this, [this] { acceptConnection(); });
    return true;
}

void SingleInstance::acceptConnection()
{
    while (m_connections.size() < kMostConnections) {
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        // Read as its lines come, never waiting for them: the window goes on.
        auto connection = std::make_unique<Connection>();
        connection->fd = fd;
        connection->readable = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        connection->deadline.setSingleShot(true);
        Connection* raw = connection.get();
        connect(connection->readable.get(), &QSocketNotifier::activated, this,
                [this, raw] { readConnection(raw); });
        // A start that stays silent is dropped.
        connect(&connection->deadline, &QTimer::timeout, this, [this, raw] { closeConnection(raw); });
        connection->deadline.start(kSocketReadTimeoutMs);
        m_connections.push_back(std::move(connection));
    }
    // The rest wait in the listen queue until one of these ends.
    m_listenNotifier->setEnabled(false);
}

void SingleInstance::readConnection(Connection* connection)
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(connection->fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            return; // the rest comes later
        if (n > 0 && connection->message.size() + n <= kLongestMessage) {
            connection->message.append(buffer, n);
            continue;
        }
        // The end of the request (or a broken or overlong one, which is dropped).
        const QByteArray message = n == 0 ? connection->message : QByteArray();
        closeConnection(connection);
        if (!message.isEmpty())
            handleSocketMessage(message);
        return;
    }
}

void SingleInstance::closeConnection(Connection* connection)
{
    const auto found = std::find_if(m_connections.begin(), m_connections.end(),
                                    [connection](const auto& held) { return held.get() == connection; });
    if (found == m_connections.end())
        return;
    // Later: the notifier or the timer that called may be this connection's.
    std::unique_ptr<Connection> ended = std::move(*found);
    m_connections.erase(found);
    ended->readable->setEnabled(false);
    ended->deadline.stop();
    ::close(ended->fd);
    QMetaObject::invokeMethod(
        this, [held = std::shared_ptr<Connection>(std::move(ended))] {}, Qt::QueuedConnection);
    // A connection that waited in the listen queue is taken now.
    m_listenNotifier->setEnabled(true);
}

void SingleInstance::handleSocketMessage(const QByteArray& message)
{
    QStringList uris;
    QStringList actions;
    bool activate = false;
    for (const QByteArray& line : message.split('\n')) {
        if (line == "activate")
            activate = true;
        else if (line.startsWith("open "))
            uris.append(QString::fromUtf8(line.mid(5)));
        else if (line.startsWith("action "))
            actions.append(QString::fromUtf8(line.mid(7)));
        else if (line.startsWith("token "))
            m_target.activationTokenGiven(QString::fromUtf8(line.mid(6)));
    }
    for (const QString& action : actions)
        m_target.activateAction(action);
    if (const QStringList paths = localPaths(uris); !paths.isEmpty())
        m_target.open(paths);
    else if (activate || !uris.isEmpty())
        m_target.activate();
}

} // namespace corvale
