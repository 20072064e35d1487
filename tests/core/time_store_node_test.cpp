// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/TimeStoreApp.h"
#include "Classes/TimeStoreNode.h"
#include "Classes/TimeStoreWindow.h"
#include "time_store_test_support.h"

#include <gtest/gtest.h>

using namespace corvale;
using corvale::testing::RecordingObserver;
using corvale::testing::TemporaryRegistry;

namespace {

PlistDictionary record(const QString& name)
{
    PlistDictionary r;
    r.insert(TimeStoreNode::kNameKey, PlistValue(name));
    return r;
}

std::vector<QString> keysOf(const PlistDictionary& d)
{
    std::vector<QString> keys;
    for (const auto& entry : d)
        keys.push_back(entry.first);
    return keys;
}

class TimeStoreNodeTest : public ::testing::Test
{
protected:
    TemporaryRegistry registry;
};

} // namespace

TEST_F(TimeStoreNodeTest, CreationCleansNameAndTimeAndTakesTheRegistryUuid)
{
    TimeStoreNode negative(registry.manager(), QStringLiteral("Mail"), -5);
    EXPECT_EQ(negative.activeTime(), 0.0);
    TimeStoreNode unnamed{registry.manager(), QString()};
    EXPECT_EQ(unnamed.name(), QStringLiteral(""));
    EXPECT_FALSE(unnamed.name().isNull());

    TimeStoreApp editor(registry.manager(), QStringLiteral("Editor"), 12.5);
    EXPECT_EQ(editor.activeTime(), 12.5);
    EXPECT_EQ(editor.uuid().size(), 16);
    EXPECT_EQ(registry.manager().existingUUIDForName(QStringLiteral("TimeStoreAppEditor")), editor.uuid());
    // The same name again (after a clearing of all timers) gets the same UUID.
    EXPECT_EQ(TimeStoreApp(registry.manager(), QStringLiteral("Editor")).uuid(), editor.uuid());
    EXPECT_EQ(editor.activeTimeString(), QStringLiteral("00:00:12"));
}

TEST_F(TimeStoreNodeTest, DisplayNameRecord)
{
    TimeStoreWindow node(registry.manager(), QStringLiteral("Report"));
    EXPECT_EQ(node.renamedNameFormatted(), record(QStringLiteral("Report")));

    node.setRenamedNameFormatted(record(QStringLiteral("Quarterly")));
    PlistDictionary shown = record(QStringLiteral("Quarterly"));
    shown.insert(TimeStoreNode::kOriginalKey, PlistValue(QStringLiteral("Report")));
    EXPECT_EQ(node.renamedNameFormatted(), shown);
    EXPECT_EQ(node.sortName(), QStringLiteral("Quarterly"));
    EXPECT_EQ(node.renamedName(), QStringLiteral("Quarterly"));
    EXPECT_EQ(node.displayName(), QStringLiteral("Report"));

    // Its own name clears the display name; so does a record without "Name".
    node.setRenamedNameFormatted(record(QStringLiteral("Report")));
    EXPECT_FALSE(node.renamedNameStorage());
    EXPECT_EQ(node.renamedNameFormatted(), record(QStringLiteral("Report")));
    node.setRenamedNameFormatted(record(QStringLiteral("Other")));
    node.setRenamedNameFormatted(PlistDictionary());
    EXPECT_FALSE(node.renamedNameStorage());
    EXPECT_EQ(node.sortName(), QStringLiteral("Report"));
}

TEST_F(TimeStoreNodeTest, DictionaryRepresentationStopsAtTheFirstAbsentValue)
{
    TimeStoreWindow node(registry.manager(), QStringLiteral("Report"));
    node.addTimeInterval(42.25);
    EXPECT_EQ(keysOf(node.dictionaryRepresentation()),
              (std::vector<QString>{"Name", "ActiveTime", "UUID", "Branched"}));
    node.setRenamedNameFormatted(record(QStringLiteral("Shown")));
    node.setBranched(true);
    const PlistDictionary full = node.dictionaryRepresentation();
    EXPECT_EQ(keysOf(full), (std::vector<QString>{"Name", "ActiveTime", "UUID", "Branched", "Renamed Name"}));
    EXPECT_TRUE(full.find(QStringLiteral("ActiveTime"))->isReal());
    EXPECT_EQ(full.find(QStringLiteral("ActiveTime"))->toReal(), 42.25);
    EXPECT_EQ(full.find(QStringLiteral("UUID"))->toData(), node.uuid());
    EXPECT_TRUE(full.find(QStringLiteral("Branched"))->toBool());
    EXPECT_EQ(full.find(QStringLiteral("Renamed Name"))->toString(), QStringLiteral("Shown"));

    node.setUuid(QByteArray());
    EXPECT_EQ(keysOf(node.dictionaryRepresentation()), (std::vector<QString>{"Name", "ActiveTime"}));
}

TEST_F(TimeStoreNodeTest, ReadingADictionaryRegistersItsUuid)
{
    PlistDictionary d;
    d.insert(QStringLiteral("Name"), PlistValue(QStringLiteral("Report")));
    d.insert(QStringLiteral("ActiveTime"), PlistValue(std::int64_t{90})); // integers are accepted
    d.insert(QStringLiteral("UUID"), PlistValue(QByteArray("short")));
    d.insert(QStringLiteral("Branched"), PlistValue(true));
    d.insert(QStringLiteral("Renamed Name"), PlistValue(QStringLiteral("Shown")));
    TimeStoreWindow node(registry.manager(), d);
    EXPECT_EQ(node.name(), QStringLiteral("Report"));
    EXPECT_EQ(node.activeTime(), 90.0);
    EXPECT_EQ(node.uuid(), QByteArray("short"));
    EXPECT_TRUE(node.branched());
    EXPECT_EQ(node.renamedNameStorage(), QStringLiteral("Shown"));
    EXPECT_FALSE(node.windowElement());
    registry.manager().saveIfChanged();
    EXPECT_EQ(registry.reloaded().existingUUIDForName(QStringLiteral("TimeStoreWindowReport")),
              QByteArray("short"));
    EXPECT_EQ(TimeStoreWindow(registry.manager(), node.dictionaryRepresentation()).dictionaryRepresentation(),
              node.dictionaryRepresentation());

    // Other writers' forms of the numbers: an integer flag, a time as a string.
    const struct
    {
        PlistValue branched;
        PlistValue activeTime;
        bool frozen;
        double seconds;
    } forms[] = {
        {PlistValue(std::int64_t{1}), PlistValue(QStringLiteral("42")), true, 42.0},
        {PlistValue(std::int64_t{0}), PlistValue(QStringLiteral(" 1.5 ")), false, 1.5},
        {PlistValue(QStringLiteral("YES")), PlistValue(QStringLiteral("soon")), true, 0.0},
        {PlistValue(QStringLiteral("0")), PlistValue(QStringLiteral("nan")), false, 0.0},
    };
    for (const auto& form : forms) {
        PlistDictionary other = record(QStringLiteral("Other"));
        other.insert(QStringLiteral("Branched"), form.branched);
        other.insert(QStringLiteral("ActiveTime"), form.activeTime);
        const TimeStoreWindow read(registry.manager(), other);
        EXPECT_EQ(read.branched(), form.frozen) << form.activeTime.toString().toStdString();
        EXPECT_EQ(read.activeTime(), form.seconds) << form.activeTime.toString().toStdString();
    }

    // Missing keys: no time, not frozen, no display name, the registry's UUID.
    PlistDictionary bare;
    bare.insert(QStringLiteral("Name"), PlistValue(QStringLiteral("Bare")));
    bare.insert(QStringLiteral("ActiveTime"), PlistValue(-3.0));
    TimeStoreApp app(registry.manager(), bare);
    EXPECT_EQ(app.activeTime(), 0.0);
    EXPECT_FALSE(app.branched());
    EXPECT_FALSE(app.renamedNameStorage());
    EXPECT_EQ(app.uuid(), registry.manager().existingUUIDForName(QStringLiteral("TimeStoreAppBare")));
}

TEST_F(TimeStoreNodeTest, RenameAnnouncesAndMovesTheRegistryEntryOfWindowsOnly)
{
    TimeStoreWindow window(registry.manager(), QStringLiteral("A"));
    const QByteArray uuid = window.uuid();
    RecordingObserver observer;
    for (const char* property : {"name", "renamedNameFormatted", "renamedName", "sortName"})
        window.addObserver(&observer, QString::fromLatin1(property));

    window.setName(QStringLiteral("A")); // no change, no announcement
    EXPECT_TRUE(observer.events.empty());
    window.setName(QStringLiteral("B"));
    EXPECT_EQ(observer.trace(),
              (std::vector<QString>{"will name", "will renamedNameFormatted", "will renamedName",
                                    "did renamedName", "did renamedNameFormatted", "did name"}));
    EXPECT_EQ(observer.events.back().change.oldValue, QStringLiteral("A"));
    EXPECT_EQ(observer.events.back().change.newValue, QStringLiteral("B"));
    EXPECT_EQ(window.uuid(), uuid);
    registry.manager().saveIfChanged();
    CVUUIDManager reloaded = registry.reloaded();
    EXPECT_EQ(reloaded.existingUUIDForName(QStringLiteral("TimeStoreWindowB")), uuid);
    EXPECT_FALSE(reloaded.existingUUIDForName(QStringLiteral("TimeStoreWindowA")));
    window.removeObserver(&observer);

    TimeStoreApp app(registry.manager(), QStringLiteral("Editor"));
    const int writes = registry.manager().fileWriteCount();
    app.setName(QStringLiteral("Writer"));
    EXPECT_EQ(app.uuid(), registry.manager().existingUUIDForName(QStringLiteral("TimeStoreAppEditor")));
    EXPECT_FALSE(registry.manager().existingUUIDForName(QStringLiteral("TimeStoreAppWriter")));
    EXPECT_EQ(registry.manager().fileWriteCount(), writes);
}

TEST_F(TimeStoreNodeTest, TimeAndDisplayNameChangesAreAnnounced)
{
    TimeStoreWindow window(registry.manager(), QStringLiteral("Doc"));
    RecordingObserver observer;
    window.addObserver(&observer, QStringLiteral("activeTimeString"));
    window.addObserver(&observer, QStringLiteral("sortName"));
    window.addTimeInterval(2.5);
    window.addTimeInterval(-1.0); // corrections may be negative
    EXPECT_DOUBLE_EQ(window.activeTime(), 1.5);
    window.setRenamedNameFormatted(record(QStringLiteral("Shown")));
    EXPECT_EQ(observer.trace(),
              (std::vector<QString>{"will activeTimeString", "did activeTimeString", "will activeTimeString",
                                    "did activeTimeString", "will sortName", "did sortName"}));
    window.removeObserver(&observer);
}

TEST_F(TimeStoreNodeTest, StructuralAnswers)
{
    TimeStoreNode node(registry.manager(), QStringLiteral("Plain"));
    TimeStoreWindow window(registry.manager(), QStringLiteral("Doc"));
    EXPECT_FALSE(node.children());
    EXPECT_FALSE(window.children());
    EXPECT_TRUE(node.isLeaf());
    EXPECT_FALSE(node.isApp());
    EXPECT_FALSE(window.isApp());
    EXPECT_TRUE(node.renamedNameEditable());
    EXPECT_EQ(node.className(), QLatin1StringView("TimeStoreNode"));
    EXPECT_EQ(window.className(), QLatin1StringView("TimeStoreWindow"));
    window.addTimeInterval(1.5);
    EXPECT_EQ(window.description(), QStringLiteral("(Doc -> 1.500000)"));
}
