// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "app/WindowPlatform.h"

#include "base/Localized.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStringList>
#include <xcb/xcb.h>

#ifdef CORVALE_HAVE_WAYLAND
#include <wayland-client.h>
#endif

namespace corvale {

namespace {

// Whether one of Qt's plugin folders holds the platform plugin.
bool hasPlugin(const QStringList& files)
{
    QStringList folders;
    for (const char* variable : {"QT_QPA_PLATFORM_PLUGIN_PATH", "QT_PLUGIN_PATH"}) {
        for (const QString& folder :
             qEnvironmentVariable(variable).split(QLatin1Char(':'), Qt::SkipEmptyParts))
            folders << folder << folder + QStringLiteral("/platforms");
    }
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    for (const QString& folder : folders) {
        for (const QString& file : files) {
            if (QFileInfo::exists(QDir(folder).filePath(file)))
                return true;
        }
    }
    return false;
}

bool waylandAnswers()
{
#ifdef CORVALE_HAVE_WAYLAND
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return false;
    wl_display_disconnect(display);
    return true;
#else
    return false;
#endif
}

bool x11Answers()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = connection && xcb_connection_has_error(connection) == 0;
    if (connection)
        xcb_disconnect(connection);
    return answers;
}

} // namespace

QByteArray WindowPlatform::choose(QString* problem)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return qgetenv("QT_QPA_PLATFORM");
    QByteArrayList platforms;
    QStringList missing;
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (wayland.isEmpty())
        missing << localized("WAYLAND_DISPLAY is not set");
    else if (!waylandAnswers())
        missing << localized("no Wayland compositor answers at %1").arg(wayland);
    else if (!hasPlugin({QStringLiteral("libqwayland-generic.so"), QStringLiteral("libqwayland-egl.so")}))
        missing << localized("Qt's Wayland platform is not installed (Debian: qt6-wayland)");
    else
        platforms << "wayland"; // not translated: Qt's platform name
    const QString x11 = qEnvironmentVariable("DISPLAY");
    if (x11.isEmpty())
        missing << localized("DISPLAY is not set");
    else if (!x11Answers())
        missing << localized("the X display %1 does not answer").arg(x11);
    else if (!hasPlugin({QStringLiteral("libqxcb.so")}))
        missing << localized("Qt's X11 platform is not installed (Debian: qt6-qpa-plugins)");
    else
        platforms << "xcb"; // not translated: Qt's platform name
    if (platforms.isEmpty() && problem)
        *problem = missing.join(QStringLiteral("; "));
    return platforms.join(';');
}

} // namespace corvale
