// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/PasteboardDataProvider.h"
#include "mainwindow/PasteboardPayloads.h"
#include "mainwindow/StorePasteboardRowSource.h"
#include "project_controller_fakes.h"
#include "views_test_support.h"

#include <gtest/gtest.h>

using namespace corvale;
using namespace corvale::testing;

namespace {

class PasteboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        projects = std::make_unique<CVProjectController>(
            host, list,
            ProjectControllerServices{rig.defaults, rig.registry.manager(), notifications, QString()});
        projects->awakeFromNib();
        source = std::make_unique<StorePasteboardRowSource>(*rig.tracker, *projects);
        provider = std::make_unique<PasteboardDataProvider>(*source);
    }

    QString text(const PasteboardItem& item, PasteboardType type) const
    {
        const std::optional<QByteArray> data = provider->provideDataForType(item, type);
        EXPECT_TRUE(data.has_value());
        return data ? QString::fromUtf8(*data) : QString();
    }

    ViewsRig rig;
    NotificationCenter notifications;
    FakeHost host;
    FakeListView list;
    std::unique_ptr<CVProjectController> projects;
    std::unique_ptr<StorePasteboardRowSource> source;
    std::unique_ptr<PasteboardDataProvider> provider;
};

const QString kHtmlStart =
    "<html><body><style>body { font-family: helvetica; }</style><table>"
    "<tr><th>Application</th><th>Window</th><th>Original Name</th><th>Time</th></tr>\n";
const QString kHtmlEnd = "</table></body></html>";

} // namespace

TEST(PasteboardPayloads, RoundTripAndForeignBytes)
{
    const std::vector<QByteArray> uuids{QByteArray(16, 'a'), QByteArray("\x00\x01", 2), QByteArray()};
    EXPECT_EQ(PasteboardPayloads::decodeItems(PasteboardPayloads::encodeItems(uuids)), uuids);
    EXPECT_EQ(PasteboardPayloads::decodeItems(PasteboardPayloads::encodeItems({})),
              std::vector<QByteArray>{});
    EXPECT_EQ(PasteboardPayloads::decodeProjectRow(PasteboardPayloads::encodeProjectRow(3)), 3u);

    PlistArray mixed{PlistValue(QByteArray("a")), PlistValue(QStringLiteral("not data"))};
    const QByteArray foreign[] = {QByteArray(),
                                  QByteArray("text/plain from another program"),
                                  QByteArray("bplist00\xff\xff", 10),
                                  Plist::toBinary(PlistValue(mixed)),
                                  Plist::toBinary(PlistValue(QStringLiteral("x"))),
                                  PasteboardPayloads::encodeProjectRow(1)};
    for (const QByteArray& bytes : foreign)
        EXPECT_FALSE(PasteboardPayloads::decodeItems(bytes).has_value()) << bytes.toStdString();
    EXPECT_FALSE(PasteboardPayloads::decodeProjectRow(Plist::toBinary(PlistValue(-1))).has_value());
    EXPECT_FALSE(PasteboardPayloads::decodeProjectRow(PasteboardPayloads::encodeItems(uuids)).has_value());
}

TEST(PasteboardPayloads, TypesMapToClipboardFormats)
{
    struct Case
    {
        PasteboardType type;
        const char* mime;
    } cases[] = {
        {PasteboardType::Item, "application/x-corvale-item"},
        {PasteboardType::Project, "application/x-corvale-project"},
        {PasteboardType::Html, "text/html"},
        {PasteboardType::TabularText, "text/tab-separated-values"},
        {PasteboardType::Rtf, "text/rtf"},
        {PasteboardType::String, "text/plain"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PasteboardTypes::mimeType(c.type), c.mime);
        EXPECT_EQ(PasteboardTypes::typeForMimeType(c.mime), c.type);
    }
    EXPECT_EQ(PasteboardTypes::typeForMimeType("text/plain;charset=utf-8"), PasteboardType::String);
    EXPECT_EQ(PasteboardTypes::typeForMimeType("application/rtf"), PasteboardType::Rtf);
    EXPECT_EQ(PasteboardTypes::typeForMimeType("com.corvale.standard.CVItem"), PasteboardType::Item);
    EXPECT_EQ(PasteboardTypes::typeForMimeType("com.corvale.standard.CVProject"), PasteboardType::Project);
    EXPECT_FALSE(PasteboardTypes::typeForMimeType("image/png").has_value());
    EXPECT_EQ(PasteboardItem::promisedTypes(), (std::array{PasteboardType::Html, PasteboardType::TabularText,
                                                           PasteboardType::Rtf, PasteboardType::String}));
}

TEST_F(PasteboardTest, WindowsWithoutTheirApplicationAreEntriesOfTheirOwn)
{
    TimeStoreApp& editor = rig.addApp("Editor", 100, {{"Report", 60}, {"Notes", 30}});
    const auto item = PasteboardItem::forRows(
        {rig.window("Editor", "Notes").uuid(), rig.window("Editor", "Report").uuid()});
    // In the store's order, not in the order of the rows.
    QString html = kHtmlStart, tsv, plain;
    for (const auto& w : editor.windows()) {
        html += "<tr><td>" + w->name() + "</td><td></td><td>" + w->name() + "</td><td>" +
                w->activeTimeString() + "</td></tr>\n\n";
        tsv += w->name() + "\t\t" + w->name() + "\t" + w->activeTimeString() + "\n\n";
        plain += w->name() + ", " + w->activeTimeString() + "\n";
    }
    EXPECT_EQ(text(item, PasteboardType::Html), html + kHtmlEnd);
    EXPECT_EQ(text(item, PasteboardType::TabularText), tsv);
    EXPECT_EQ(text(item, PasteboardType::String), plain);
    EXPECT_TRUE(text(item, PasteboardType::Rtf).startsWith("{\\rtf1"));
}

TEST_F(PasteboardTest, AnApplicationComesWithAllItsWindowsAndOnOneLineAsText)
{
    TimeStoreApp& editor = rig.addApp("Editor", 3600, {{"Report", 60}});
    PlistDictionary rename;
    rename.insert("Name", PlistValue(QStringLiteral("Writer")));
    editor.setRenamedNameFormatted(rename);
    rig.addApp("Mail", 60);
    // The app's own window listed as well adds nothing.
    const auto item = PasteboardItem::forRows({editor.uuid(), rig.window("Editor", "Report").uuid()});
    EXPECT_EQ(text(item, PasteboardType::Html),
              kHtmlStart +
                  "<tr><td>Editor</td><td></td><td>Writer</td><td>01:00:00</td></tr>\n"
                  "<tr><td>Editor</td><td>Report</td><td>Report</td><td>00:01:00</td></tr>\n\n" +
                  kHtmlEnd);
    EXPECT_EQ(text(item, PasteboardType::TabularText),
              "Editor\t\tWriter\t01:00:00\nEditor\tReport\tReport\t00:01:00\n\n");
    EXPECT_EQ(text(item, PasteboardType::String), "Writer, 01:00:00 - Editor\n");
}

TEST_F(PasteboardTest, ListedApplicationsKeepTheirWindowUUIDsFromOtherApplications)
{
    // Same-named windows share their UUID; listing Editor and its "Inbox"
    // does not bring in Mail's "Inbox".
    TimeStoreApp& editor = rig.addApp("Editor", 10, {{"Inbox", 1}});
    rig.addApp("Mail", 20, {{"Inbox", 2}});
    ASSERT_EQ(rig.window("Editor", "Inbox").uuid(), rig.window("Mail", "Inbox").uuid());
    const auto item = PasteboardItem::forRows({editor.uuid(), rig.window("Editor", "Inbox").uuid()});
    EXPECT_EQ(text(item, PasteboardType::String), "Editor, 00:00:10\n");
}

TEST_F(PasteboardTest, ProjectRowsRenderTheirMembersAtTheMomentOfAsking)
{
    rig.addApp("Editor", 10);
    TimeStoreApp& mail = rig.addApp("Mail", 20);
    projects->setProjects({project("P", {mail.uuid(), QByteArray(16, 'z')})});
    const auto row1 = PasteboardItem::forProjectRow(1);
    EXPECT_EQ(text(row1, PasteboardType::String), "Mail, 00:00:20\n");

    list.selected = 1;
    projects->removeFromSelectedProject({mail.uuid()});
    EXPECT_EQ(text(row1, PasteboardType::String), "");
    EXPECT_EQ(text(row1, PasteboardType::Html), kHtmlStart + kHtmlEnd);

    // "All Timers" renders every application of the store.
    const QString all = text(PasteboardItem::forProjectRow(0), PasteboardType::String);
    EXPECT_TRUE(all.contains("Editor, 00:00:10\n"));
    EXPECT_TRUE(all.contains("Mail, 00:00:20\n"));
    EXPECT_EQ(all.count('\n'), 2);

    // Past the last project: the heading only, and empty text.
    const auto past = PasteboardItem::forProjectRow(7);
    EXPECT_EQ(text(past, PasteboardType::Html), kHtmlStart + kHtmlEnd);
    EXPECT_EQ(text(past, PasteboardType::TabularText), "");
    EXPECT_EQ(text(PasteboardItem::forProjectRow(std::uint64_t(1) << 40), PasteboardType::String), "");
}

TEST_F(PasteboardTest, ItemsWithoutOurPayloadGetNothing)
{
    rig.addApp("Editor", 10);
    const PasteboardItem foreign{PasteboardType::Item, QByteArray("not ours")};
    for (PasteboardType type : PasteboardItem::promisedTypes())
        EXPECT_FALSE(provider->provideDataForType(foreign, type).has_value());
    EXPECT_FALSE(provider->provideDataForType(PasteboardItem::forRows({}), PasteboardType::Item).has_value());
}
