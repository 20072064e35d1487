#include "files/PropertyList.h"

#include <gtest/gtest.h>

using namespace corvale;

namespace {

PlistValue sampleNode()
{
    PlistDictionary node;
    node.insert(QStringLiteral("Name"), QStringLiteral("Terminal & <friends> \U0001F600"));
    node.insert(QStringLiteral("ActiveTime"), 3600.25);
    node.insert(QStringLiteral("UUID"),
                QByteArray("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f", 16));
    node.insert(QStringLiteral("Branched"), false);
    node.insert(QStringLiteral("Count"), std::int64_t(-42));
    node.insert(QStringLiteral("When"), QDateTime(QDate(2026, 12, 18), QTime(15, 9, 20), Qt::UTC));
    node.insert(QStringLiteral("Children"), PlistArray{PlistValue(1), PlistValue(true)});
    return node;
}

} // namespace

TEST(PropertyListTest, XmlAndBinaryRoundTrip)
{
    const PlistValue value = sampleNode();
    for (const QByteArray& bytes : {Plist::toXml(value), Plist::toBinary(value)}) {
        Result<PlistValue> read = Plist::parse(bytes);
        ASSERT_TRUE(read.ok()) << read.error().toStdString();
        EXPECT_EQ(*read, value);
    }
}
