// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// A program that claims the one instance as the desktop application does and
// prints what reaches it, for the end-to-end test of one instance per session.
// Usage: single_instance_probe [--action NAME] [FILE...]; the first one prints
// "primary" and then one line per request, until it gets SIGTERM; a later one
// exits 0 once the first has its request, 1 when it could not be handed over.

#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <csignal>
#include <cstdio>

using namespace corvale;

namespace {

class Printer : public ApplicationActivation
{
public:
    void activate() override { say(QStringLiteral("activate")); }
    void open(const QStringList& paths) override
    {
        say(QStringLiteral("open ") + paths.join(QLatin1Char('|')));
    }
    bool activateAction(const QString& name) override
    {
        say(QStringLiteral("action ") + name);
        return true;
    }
    void activationTokenGiven(const QString& token) override { say(QStringLiteral("token ") + token); }

private:
    static void say(const QString& line)
    {
        std::printf("%s\n", qPrintable(line));
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    std::signal(SIGTERM, [](int) { QCoreApplication::exit(0); });
    SingleInstance::Request request;
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() >= 2 && arguments.first() == QLatin1String("--action")) {
        request.action = arguments.at(1);
        arguments = arguments.mid(2);
    }
    request.files = arguments;
    request.activationToken = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");

    Printer printer;
    SingleInstance instance(printer, QDBusConnection::sessionBus());
    QString error;
    switch (instance.claim(request, &error)) {
    case SingleInstance::Claim::Primary:
        std::printf("primary %s\n", instance.servesOnSessionBus() ? "bus" : "socket");
        std::fflush(stdout);
        return QCoreApplication::exec();
    case SingleInstance::Claim::HandedOver:
        return 0;
    case SingleInstance::Claim::Failed:
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 1;
}
