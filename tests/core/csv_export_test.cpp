// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/TimeStoreApp.h"
#include "files/CsvExport.h"
#include "time_store_test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvale;

namespace {

// A top-level node whose children come in a fixed order, as a filtered
// application (a prune proxy) hands them out. The export needs no UUIDs, so
// it is filed in no registry.
class OrderedNode : public TimeStoreNode
{
public:
    OrderedNode(const QString& name, double seconds, std::optional<TimeStoreNodeList> children)
        : TimeStoreNode(WithoutRegistry{}, name), m_children(std::move(children))
    {
        addTimeInterval(seconds);
    }
    std::optional<TimeStoreNodeList> children() const override { return m_children; }

private:
    std::optional<TimeStoreNodeList> m_children;
};

std::shared_ptr<TimeStoreNode> node(const QString& name, double seconds,
                                    std::optional<TimeStoreNodeList> children = std::nullopt)
{
    return std::make_shared<OrderedNode>(name, seconds, std::move(children));
}

// The file's bytes spelt out independently of the exporter: FF FE, then every
// UTF-16 code unit low byte first.
QByteArray utf16leWithBom(std::u16string_view text)
{
    QByteArray bytes("\xff\xfe", 2);
    for (char16_t unit : text) {
        bytes.append(static_cast<char>(unit & 0xff));
        bytes.append(static_cast<char>(unit >> 8));
    }
    return bytes;
}

class CsvExportTest : public ::testing::Test
{
protected:
    corvale::testing::TemporaryRegistry registry;
};

} // namespace

TEST_F(CsvExportTest, BytesOfTheSmallestFile)
{
    static const char bytes[] =
        "\xff\xfe"
        "T\0o\0t\0a\0l\0,\0P\0e\0r\0 \0A\0p\0p\0l\0i\0c\0a\0t\0i\0o\0n\0,\0,\0"
        "P\0e\0r\0 \0W\0i\0n\0d\0o\0w\0\n\0"
        "0\0\x30\0:\0\x30\0\x30\0:\0\x30\0\x30\0,\0A\0p\0p\0l\0i\0c\0a\0t\0i\0o\0n\0,\0"
        "T\0i\0m\0e\0,\0W\0i\0n\0d\0o\0w\0,\0T\0i\0m\0e\0\n\0";
    const QByteArray expected(bytes, sizeof bytes - 1);
    ASSERT_EQ(expected.size(), 2 + 2 * 72);
    EXPECT_EQ(CsvExport::csvData({}, 0.0), expected);
}

TEST_F(CsvExportTest, LayoutOfApplicationsAndWindows)
{
    const TimeStoreNodeList applications = {
        node(QStringLiteral("Editor"), 3725.9,
             TimeStoreNodeList{node(QStringLiteral("Report, \"final\""), 61),
                               node(QStringLiteral("Notes"), 59.9),
                               node(QStringLiteral("Caf\u00e9 \U0001F600"), 0)}),
        node(QStringLiteral("Idle"), 360000, std::nullopt),
        node(QStringLiteral("Empty \"group\""), 5, TimeStoreNodeList{}),
        node(QStringLiteral("=SUM(A1)"), 1, TimeStoreNodeList{node(QStringLiteral("@cmd"), 2)}),
    };
    const std::u16string_view expected = u"Total,Per Application,,Per Window\n"
                                         u"101:02:05,Application,Time,Window,Time\n"
                                         u",\"Editor\",01:02:05,\"Report, \"\"final\"\"\",00:01:01\n"
                                         u",,,\"Notes\",00:00:59\n"
                                         u",,,\"Caf\u00e9 \U0001F600\",00:00:00\n"
                                         u",\"Idle\",100:00:00,,\n"
                                         u",\"Empty \"\"group\"\"\",00:00:05,,\n"
                                         u",\"=SUM(A1)\",00:00:01,\"@cmd\",00:00:02\n";
    EXPECT_EQ(CsvExport::csvData(applications, 363725.5), utf16leWithBom(expected));
}

TEST_F(CsvExportTest, ApplicationNodesExportUnderTheNameTheyWereTimedWith)
{
    auto renamed = std::make_shared<TimeStoreApp>(registry.manager(), QStringLiteral("org.example.Mail"), 90);
    PlistDictionary record;
    record.insert(TimeStoreNode::kNameKey, PlistValue(QStringLiteral("Mail")));
    renamed->setRenamedNameFormatted(record);
    ASSERT_EQ(renamed->sortName(), QStringLiteral("Mail"));
    auto browser = std::make_shared<TimeStoreApp>(registry.manager(), QStringLiteral("Browser"), 10);
    browser->windowStoreForName(QStringLiteral("Start page"), 7)->addTimeInterval(4);

    const QString text = CsvExport::csvText({renamed, browser}, 100);
    EXPECT_EQ(text, QStringLiteral("Total,Per Application,,Per Window\n"
                                   "00:01:40,Application,Time,Window,Time\n"
                                   ",\"org.example.Mail\",00:01:30,,\n"
                                   ",\"Browser\",00:00:10,\"Start page\",00:00:04\n"));
}

TEST(CsvFormatStringTest, QuotesAndDoublesQuotationMarks)
{
    EXPECT_EQ(CsvExport::formatString(QString()), QStringLiteral("\"\""));
    EXPECT_EQ(CsvExport::formatString(QStringLiteral("a,b")), QStringLiteral("\"a,b\""));
    EXPECT_EQ(CsvExport::formatString(QStringLiteral("\"")), QStringLiteral("\"\"\"\""));
    EXPECT_EQ(CsvExport::formatString(QStringLiteral("say \"hi\"\nbye")),
              QStringLiteral("\"say \"\"hi\"\"\nbye\""));
}

TEST_F(CsvExportTest, WritesTheFileAndNamesTheFailure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("2014-03-27.csv"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older, longer export that must be replaced entirely");
    }
    const TimeStoreNodeList applications = {node(QStringLiteral("Editor"), 1)};
    ASSERT_TRUE(CsvExport::exportCSVSet(applications, 1, path).ok());
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), CsvExport::csvData(applications, 1));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("2014-03-27.csv")});

    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { logged << message; });
    const QString missing = dir.filePath(QStringLiteral("no such folder/out.csv"));
    const Status status = CsvExport::exportCSVSet(applications, 1, missing);
    qInstallMessageHandler(previous);
    EXPECT_FALSE(status.ok());
    EXPECT_TRUE(status.error().contains(missing));
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].startsWith(QStringLiteral("Error Exporting"))) << logged[0].toStdString();
    EXPECT_TRUE(logged[0].contains(missing));
    EXPECT_FALSE(QFile::exists(missing));
}
