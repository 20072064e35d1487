// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// One desktop application per user session. The first start owns the
// session-bus name of our application id and serves org.freedesktop.Application
// on it; without a session bus it listens on a local socket instead. A later
// start finds the first, hands it the files it was given (or asks it to show
// its window) and ends.

#include "app/ApplicationActivation.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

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
    };

    // The socket used without a session bus: in $XDG_RUNTIME_DIR, else in the
    // temporary folder under a name of our user.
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
    // The local paths of the URIs that name local files.
    static QStringList localPaths(const QStringList& uris);

private:
    Claim claimOnBus(const Request& request, QString* error);
    Claim claimOnSocket(const Request& request, QString* error);
    bool listenOnSocket(QString* error);
    void acceptConnection();
    void readConnection(int fd);
    void handleSocketMessage(const QByteArray& message);

    ApplicationActivation& m_target;
    QDBusConnection m_bus;
    QString m_socketPath;
    bool m_onBus = false;
    int m_listener = -1;
    std::unique_ptr<QSocketNotifier> m_listenNotifier;
};

} // namespace corvale
