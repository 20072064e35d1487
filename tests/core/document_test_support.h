// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// A whole document on a scripted desktop and a hand-driven clock, with its
// data home, registry and settings in a temporary folder; the database file
// is read back as the next process would read it.

#include "Classes/CVController.h"
#include "Classes/CVUUIDManager.h"
#include "Classes/TimeStoreApp.h"
#include "Classes/TimeTracker.h"
#include "DatabaseTestSupport.h"
#include "app/CorvaleDocument.h"
#include "files/DatabaseFile.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/ManualClock.h"
#include "plist/AppPaths.h"
#include "plist/SettingsKeys.h"
#include "plist/UserDefaults.h"

#include <QMap>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace corvale::testing {

inline const ActiveApplication kWriter{QStringLiteral("Writer"), QStringLiteral("/usr/bin/writer"), 100};
inline const ActiveApplication kViewer{QStringLiteral("Viewer"), QStringLiteral("/usr/bin/viewer"), 200};

// Lets the test look at the world at the moment a power change is allowed.
class PowerDesktop : public FakeDesktop
{
public:
    void allowPowerChange() override
    {
        if (onAllowPowerChange)
            onAllowPowerChange();
        FakeDesktop::allowPowerChange();
    }
    std::function<void()> onAllowPowerChange;
};

class DocumentRig
{
public:
    DocumentRig()
    {
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_DOCUMENTS_DIR", dir.filePath(QStringLiteral("Documents")).toUtf8());
    }
    ~DocumentRig() { document.reset(); }
    DocumentRig(const DocumentRig&) = delete;
    DocumentRig& operator=(const DocumentRig&) = delete;

    CorvaleDocument& open(const QString& databasePath = QString())
    {
        document = std::make_unique<CorvaleDocument>(
            DocumentServices{clock, clock, desktop, defaults, ui, databasePath, {}});
        return *document;
    }
    // Opened and launched, with the first turn of the loop done.
    CorvaleDocument& launch(const QString& databasePath = QString())
    {
        open(databasePath).finishLaunching();
        clock.runPending();
        return *document;
    }
    CVController& controller() { return document->controller(); }

    // The application comes to the front with one window of that title.
    void bringToFront(const ActiveApplication& app, const QString& title)
    {
        const auto number = static_cast<std::uint64_t>(app.processId * 10);
        auto& windows = desktop.windows();
        std::erase_if(windows, [number](const WindowRecord& r) { return r.windowNumber == number; });
        windows.insert(windows.begin(), FakeDesktop::window(app.processId, number, title, app.name));
        desktop.switchToApplication(app);
    }

    QString mainPath() const { return DatabaseController::defaultMainStoreURL(); }

    // "App" and "App/Window" to seconds, as stored in the file; empty when unreadable.
    static QMap<QString, double> storedSeconds(const QString& path)
    {
        QMap<QString, double> seconds;
        const DatabaseReadResult read = DatabaseFile::read(path);
        const PlistValue* apps = read.root.find(DatabaseKeys::Apps);
        if (read.outcome != DatabaseReadOutcome::Loaded || !apps || !apps->isArray())
            return seconds;
        for (const PlistValue& entry : apps->toArray()) {
            const PlistDictionary& app = entry.toDictionary().find(DatabaseKeys::App)->toDictionary();
            const QString name = app.find(TimeStoreNode::kNameKey)->toString();
            seconds.insert(name, app.find(TimeStoreNode::kActiveTimeKey)->toReal());
            for (const PlistValue& window : entry.toDictionary().find(DatabaseKeys::Windows)->toArray()) {
                const PlistDictionary& w = window.toDictionary();
                seconds.insert(name + QLatin1Char('/') + w.find(TimeStoreNode::kNameKey)->toString(),
                               w.find(TimeStoreNode::kActiveTimeKey)->toReal());
            }
        }
        return seconds;
    }
    QMap<QString, double> storedSeconds() const { return storedSeconds(mainPath()); }
    // Waits for the document's writes, then reads the main database.
    QMap<QString, double> savedSeconds()
    {
        document->database().waitForPendingWrite();
        return storedSeconds();
    }

    QTemporaryDir dir;
    ManualClock clock;
    PowerDesktop desktop;
    UserDefaults defaults;
    FakeDocumentUI ui;
    std::unique_ptr<CorvaleDocument> document;
};

} // namespace corvale::testing
