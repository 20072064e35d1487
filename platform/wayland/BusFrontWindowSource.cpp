// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "platform/wayland/BusFrontWindowSource.h"

#include "base/Localized.h"
#include "platform/x11/ProcessExecutable.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDBusVariant>
#include <QFileInfo>
#include <QStandardPaths>

namespace corvale {

namespace {

constexpr int kStartupCallTimeoutMs = 2000;

std::int64_t processIdOf(const QVariant& value)
{
    bool ok = false;
    const qlonglong id = value.toLongLong(&ok); // KWin's script engine may send a double or a string
    return ok && id > 0 ? id : 0;
}

QDBusMessage callKWin(const QDBusConnection& bus, const QString& path, const QString& interface,
                      const QString& method, const QVariantList& arguments = {})
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.kde.KWin"), path, interface, method);
    call.setArguments(arguments);
    return bus.call(call, QDBus::Block, kStartupCallTimeoutMs);
}

} // namespace

// Answers the KWin script's method calls at our object path.
class BusFrontWindowSource::Receiver : public QDBusVirtualObject
{
public:
    explicit Receiver(BusFrontWindowSource& source) : m_source(source) {}

    QString introspect(const QString&) const override
    {
        return QStringLiteral("<interface name=\"%1\"><method name=\"FrontWindow\">"
                              "<arg type=\"s\" direction=\"in\"/><arg type=\"s\" direction=\"in\"/>"
                              "<arg type=\"s\" direction=\"in\"/><arg type=\"v\" direction=\"in\"/>"
                              "</method></interface>")
            .arg(QString::fromLatin1(kInterface));
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.interface() != QLatin1String(kInterface) ||
            message.member() != QLatin1String("FrontWindow"))
            return false;
        m_source.report(message.arguments());
        if (!message.isReplyRequired())
            return true;
        connection.send(message.createReply());
        return true;
    }

private:
    BusFrontWindowSource& m_source;
};

BusFrontWindowSource::BusFrontWindowSource(QDBusConnection bus, ToplevelList& list,
                                           std::function<void()> changed)
    : m_bus(std::move(bus)), m_list(list), m_changed(std::move(changed))
{}

BusFrontWindowSource::~BusFrontWindowSource()
{
    if (m_kwinLoaded)
        callKWin(m_bus, QStringLiteral("/Scripting"), QStringLiteral("org.kde.kwin.Scripting"),
                 QStringLiteral("unloadScript"), {QString::fromLatin1(kKWinScriptName)});
    if (m_receiver) {
        m_bus.unregisterObject(QString::fromLatin1(kPath));
        m_bus.unregisterService(QString::fromLatin1(kService));
    }
}

bool BusFrontWindowSource::kwinScriptingOffered(const QDBusConnection& bus)
{
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(QStringLiteral("org.kde.KWin")))
        return false;
    const QDBusMessage reply =
        callKWin(bus, QStringLiteral("/Scripting"), QStringLiteral("org.kde.kwin.Scripting"),
                 QStringLiteral("isScriptLoaded"), {QString::fromLatin1(kKWinScriptName)});
    return reply.type() == QDBusMessage::ReplyMessage;
}

bool BusFrontWindowSource::gnomeExtensionAnswers(const QDBusConnection& bus)
{
    if (!bus.isConnected())
        return false;
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.gnome.Shell"), QString::fromLatin1(kPath),
                                       QString::fromLatin1(kInterface), QStringLiteral("Current"));
    return bus.call(call, QDBus::Block, kStartupCallTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

QString BusFrontWindowSource::gnomeExtensionProblem(const QDBusConnection& bus)
{
    const QString shell = QStringLiteral("org.gnome.Shell");
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(shell))
        return {};
    const QString uuid = QString::fromLatin1(kGnomeExtensionUuid);
    const QString extensions = QStringLiteral("org.gnome.Shell.Extensions");
    QDBusMessage call = QDBusMessage::createMethodCall(shell, QStringLiteral("/org/gnome/Shell"), extensions,
                                                       QStringLiteral("GetExtensionInfo"));
    call << uuid;
    const QDBusMessage reply = bus.call(call, QDBus::Block, kStartupCallTimeoutMs);
    const QString install = tr("run scripts/install-desktop-integration, then log out and in again");
    if (reply.type() != QDBusMessage::ReplyMessage)
        return tr("the Corvale GNOME Shell extension does not answer, and GNOME Shell does not "
                  "say why (%1): %2")
            .arg(reply.errorMessage(), install);
    const QVariantMap info = qdbus_cast<QVariantMap>(reply.arguments().value(0));
    if (info.isEmpty())
        return tr("the Corvale GNOME Shell extension is not installed: %1").arg(install);
    // GNOME's extension states: 1 enabled, 2 disabled, 3 error, 4 out of date, 6 initialized.
    const int state = info.value(QStringLiteral("state")).toInt();
    const QString error = info.value(QStringLiteral("error")).toString();
    switch (state) {
    case 2:
    case 6:
        return tr("the Corvale GNOME Shell extension is disabled: run "
                  "'gnome-extensions enable %1'")
            .arg(uuid);
    case 3:
        return tr("the Corvale GNOME Shell extension failed with the error \"%1\": %2").arg(error, install);
    case 4: {
        QDBusMessage get = QDBusMessage::createMethodCall(shell, QStringLiteral("/org/gnome/Shell"),
                                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Get"));
        get << extensions << QStringLiteral("ShellVersion");
        const QDBusMessage version = bus.call(get, QDBus::Block, kStartupCallTimeoutMs);
        const QString shellVersion =
            qdbus_cast<QDBusVariant>(version.arguments().value(0)).variant().toString();
        return tr("the Corvale GNOME Shell extension was refused as out of date for GNOME Shell "
                  "%1: run scripts/install-desktop-integration, which installs the build for "
                  "this shell, then log out and in again")
            .arg(shellVersion.isEmpty() ? tr("(version unknown)") : shellVersion);
    }
    default:
        return tr("the Corvale GNOME Shell extension is installed (state %1) but does not "
                  "answer%2: %3")
            .arg(state)
            .arg(error.isEmpty() ? QString() : QStringLiteral(" (\"%1\")").arg(error), install);
    }
}

QString BusFrontWindowSource::installedKWinScript()
{
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                  QStringLiteral("corvale/kwin/corvale-front-window.js"));
}

bool BusFrontWindowSource::startKWin(const QString& scriptPath, QString* error)
{
    m_receiver = std::make_unique<Receiver>(*this);
    if (!m_bus.registerService(QString::fromLatin1(kService)) ||
        !m_bus.registerVirtualObject(QString::fromLatin1(kPath), m_receiver.get())) {
        if (error)
            *error = tr("cannot take the name %1 on the session bus (is another tracker running?)")
                         .arg(QString::fromLatin1(kService));
        return false;
    }
    const QString scripting = QStringLiteral("org.kde.kwin.Scripting");
    const QString name = QString::fromLatin1(kKWinScriptName);
    // A script left by a tracker that died would call a name nobody answers: replace it.
    callKWin(m_bus, QStringLiteral("/Scripting"), scripting, QStringLiteral("unloadScript"), {name});
    const QDBusMessage loaded = callKWin(m_bus, QStringLiteral("/Scripting"), scripting,
                                         QStringLiteral("loadScript"), {scriptPath, name});
    const int id = loaded.arguments().value(0).toInt();
    if (loaded.type() != QDBusMessage::ReplyMessage || id < 0) {
        if (error)
            *error = tr("KWin did not load %1: %2").arg(scriptPath, loaded.errorMessage());
        return false;
    }
    m_kwinLoaded = true;
    // KWin 6 puts the script at /Scripting/Script<id>, KWin 5 at /<id>.
    for (const QString& path :
         {QStringLiteral("/Scripting/Script%1").arg(id), QStringLiteral("/%1").arg(id)}) {
        if (callKWin(m_bus, path, QStringLiteral("org.kde.kwin.Script"), QStringLiteral("run")).type() ==
            QDBusMessage::ReplyMessage)
            return true;
    }
    if (error)
        *error = tr("KWin loaded %1 but does not run it").arg(scriptPath);
    return false;
}

bool BusFrontWindowSource::startGnome(QString* error)
{
    const QString shell = QStringLiteral("org.gnome.Shell");
    const QString path = QString::fromLatin1(kPath);
    const QString interface = QString::fromLatin1(kInterface);
    // Subscribed with the shell as the sender: nobody else may speak for it.
    m_bus.connect(shell, path, interface, QStringLiteral("FrontWindow"), this,
                  SLOT(gnomeSignal(QDBusMessage)));
    m_bus.connect(shell, path, interface, QStringLiteral("Gone"), this, SLOT(gnomeSignal(QDBusMessage)));
    QDBusMessage call = QDBusMessage::createMethodCall(shell, path, interface, QStringLiteral("Current"));
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, kStartupCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        if (error)
            *error = tr("the GNOME Shell extension does not answer: %1").arg(reply.errorMessage());
        return false;
    }
    report(reply.arguments());
    return true;
}

void BusFrontWindowSource::gnomeSignal(const QDBusMessage& message)
{
    if (message.member() == QLatin1String("Gone"))
        gone();
    else
        report(message.arguments());
}

std::uint64_t BusFrontWindowSource::idForKey(const QString& key)
{
    const auto found = m_ids.constFind(key);
    if (found != m_ids.constEnd())
        return *found;
    const std::uint64_t id = static_cast<std::uint64_t>(m_ids.size()) + 1;
    m_ids.insert(key, id);
    return id;
}

void BusFrontWindowSource::report(const QVariantList& arguments)
{
    if (arguments.size() < 4)
        return;
    Toplevel front;
    front.appId = arguments[0].toString();
    front.title = arguments[1].toString();
    const QString key = arguments[2].toString();
    front.processId = processIdOf(arguments[3]);
    front.activated = true;

    // Only the front window is reported: the list holds it alone.
    if (m_front)
        m_list.remove(m_front->id);
    if (front.appId.isEmpty() && key.isEmpty()) {
        m_front.reset();
    } else {
        front.id = idForKey(key.isEmpty() ? front.appId : key);
        if (front.processId > 0)
            front.executablePath = ProcessExecutable::pathForProcess(front.processId);
        m_list.update(front);
        m_front = front;
    }
    m_known = true;
    if (m_list.settle() && m_changed)
        m_changed();
}

void BusFrontWindowSource::gone()
{
    m_known = false;
    m_front.reset();
    m_list.clear();
    if (m_list.settle() && m_changed)
        m_changed();
}

} // namespace corvale
