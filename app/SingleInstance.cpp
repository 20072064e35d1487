// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "app/SingleInstance.h"

#include "app/ApplicationBusAdaptor.h"
#include "shell/ApplicationId.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSocketNotifier>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace corvale {

namespace {

// Launchers wait this long for an answer before they call the start a failure.
constexpr int kCallTimeoutMs = 5000;
constexpr int kSocketReadTimeoutSeconds = 2;
constexpr qsizetype kLongestMessage = qsizetype{64} * 1024;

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

// A connected socket to the running instance, or -1.
int connectTo(const QString& path)
{
    sockaddr_un address;
    if (!fillAddress(path, address))
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool writeAll(int fd, const QByteArray& data)
{
    qsizetype written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + written, size_t(data.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

// One line per request: "activate", "open URI" for each file, "action NAME".
QByteArray socketMessage(const SingleInstance::Request& request)
{
    QByteArray message;
    for (const QString& uri : SingleInstance::fileUris(request.files))
        message += "open " + uri.toUtf8() + '\n';
    if (!request.action.isEmpty())
        message += "action " + request.action.toUtf8() + '\n';
    if (message.isEmpty())
        message = "activate\n";
    return message;
}

} // namespace

QString SingleInstance::defaultSocketPath()
{
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::tempPath() + QStringLiteral("/corvale-%1").arg(::getuid());
    return folder + QLatin1Char('/') + ApplicationId::kId + QStringLiteral(".socket");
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
        const QUrl url(uri);
        if (url.isLocalFile())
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
    const QVariantMap platformData;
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
        *error = QStringLiteral("Corvale is already running, but did not answer on the session bus: %1")
                     .arg(reply.errorMessage());
    return Claim::Failed;
}

SingleInstance::Claim SingleInstance::claimOnSocket(const Request& request, QString* error)
{
    const QString folder = QFileInfo(m_socketPath).absolutePath();
    if (!QDir().mkpath(folder) || ::chmod(QFile::encodeName(folder).constData(), S_IRWXU) != 0) {
        if (error)
            *error = QStringLiteral("cannot make the folder %1 for Corvale's socket").arg(folder);
        return Claim::Failed;
    }
    struct stat owner;
    if (::stat(QFile::encodeName(folder).constData(), &owner) != 0 || owner.st_uid != ::getuid()) {
        if (error)
            *error = QStringLiteral("the folder %1 of Corvale's socket belongs to another user").arg(folder);
        return Claim::Failed;
    }

    // Two starts at once must not both find the socket stale and take it.
    QLockFile lock(m_socketPath + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(kCallTimeoutMs)) {
        if (error)
            *error = QStringLiteral("cannot lock %1").arg(lock.fileName());
        return Claim::Failed;
    }
    if (const int fd = connectTo(m_socketPath); fd >= 0) {
        const bool sent = writeAll(fd, socketMessage(request));
        ::shutdown(fd, SHUT_WR);
        // The running instance closes once it has read the request.
        char ignored;
        while (::read(fd, &ignored, 1) > 0) {
        }
        ::close(fd);
        if (sent)
            return Claim::HandedOver;
        if (error)
            *error = QStringLiteral("Corvale is already running, but its socket %1 took no request")
                         .arg(m_socketPath);
        return Claim::Failed;
    }
    // Nobody listens: a socket left by an instance that ended is replaced.
    ::unlink(QFile::encodeName(m_socketPath).constData());
    return listenOnSocket(error) ? Claim::Primary : Claim::Failed;
}

bool SingleInstance::listenOnSocket(QString* error)
{
    sockaddr_un address;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0 || !fillAddress(m_socketPath, address) ||
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 8) != 0) {
        if (error)
            *error = QStringLiteral("cannot listen on %1: %2")
                         .arg(m_socketPath, QString::fromLocal8Bit(std::strerror(errno)));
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
    for (;;) {
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            return;
        readConnection(fd);
    }
}

void SingleInstance::readConnection(int fd)
{
    // The other start writes its few lines at once and closes its end; one
    // that stalls is given up on.
    timeval timeout{kSocketReadTimeoutSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    QByteArray message;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || message.size() + n > kLongestMessage)
            break;
        message.append(buffer, n);
    }
    ::close(fd);
    handleSocketMessage(message);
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
    }
    for (const QString& action : actions)
        m_target.activateAction(action);
    if (const QStringList paths = localPaths(uris); !paths.isEmpty())
        m_target.open(paths);
    else if (activate || !uris.isEmpty())
        m_target.activate();
}

} // namespace corvale
