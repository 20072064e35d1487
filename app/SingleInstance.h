// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// One desktop application per user session. The first start owns the
// session-bus name of our application id and serves org.freedesktop.Application
// on it; without a session bus it listens on a local socket instead. A later
// start finds the first, hands it the files it was given (or asks it to show
// its window) and ends, or gives up after 5 seconds with a message when the
// first does not answer. The socket's connections are read as their bytes
// come, never waited for.

#include "app/ApplicationActivation.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <vector>

class QSocketNotifier;

namespace corvale {

class SingleInstance final : public QObject
{
    Q_OBJECT

public:
    enum class Claim
    {
        Primary,    // we are the one; requests reach the target from now on
        HandedOver, // another instance runs and has the request
        Failed,     // another instance seems to run but did not answer
    };
    struct Request
    {
        QStringList files; // as given on the command line; relative to our folder
        QString action;    // a desktop action, or empty
        // The launcher's token for raising the window (XDG_ACTIVATION_TOKEN), and
        // X11's startup id (DESKTOP_STARTUP_ID); empty when there are none.
        QString activationToken;
        QString startupId;
    };

    // The socket used without a session bus: in $XDG_RUNTIME_DIR, else in a
    // folder of our user's own in the temporary folder: "corvale-UID", or
    // the next free name when another user (or a link) has that one, which is
    // then said once. The folder is made 0700 and never changed.
    static QString defaultSocketPath();

    // The target is not owned and outlives this object.
    SingleInstance(ApplicationActivation& target, QDBusConnection sessionBus,
                   QString socketPath = defaultSocketPath());
    ~SingleInstance() override;

    // Once. The error says what went wrong for Failed.
    Claim claim(const Request& request, QString* error = nullptr);
    // Where the requests arrive after a Primary claim.
    bool servesOnSessionBus() const { return m_onBus; }

    // File URIs of the request's files, made absolute against our folder.
    static QStringList fileUris(const QStringList& files);
    // The local paths of the URIs that name local files (file: URIs without a
    // host, or of "localhost").
    static QStringList localPaths(const QStringList& uris);

private:
    Claim claimOnBus(const Request& request, QString* error);
    Claim claimOnSocket(const Request& request, QString* error);
    bool listenOnSocket(QString* error);
    // A start that hands its request over on the socket.
    struct Connection
    {
        int fd = -1;
        QByteArray message;
        std::unique_ptr<QSocketNotifier> readable;
        QTimer deadline;
    };
    void acceptConnection();
    void readConnection(Connection* connection);
    void closeConnection(Connection* connection);
    void handleSocketMessage(const QByteArray& message);

    ApplicationActivation& m_target;
    QDBusConnection m_bus;
    QString m_socketPath;
    bool m_onBus = false;
    int m_listener = -1;
    std::unique_ptr<QSocketNotifier> m_listenNotifier;
    std::vector<std::unique_ptr<Connection>> m_connections;
};

} // namespace corvale
