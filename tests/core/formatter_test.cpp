// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/CVAppDisplayFormatter.h"

#include <gtest/gtest.h>

using namespace corvale;

namespace {

PlistValue record(const QString& name, const std::optional<QString>& original = std::nullopt)
{
    PlistDictionary d;
    d.insert(QStringLiteral("Name"), PlistValue(name));
    if (original)
        d.insert(QStringLiteral("Original"), PlistValue(*original));
    return PlistValue(std::move(d));
}

TextAttributes boldBlack()
{
    TextAttributes a;
    a.font = TextFont{QString(), 14.0, true};
    a.foregroundColor = TextColor::black();
    return a;
}

} // namespace

TEST(DisplayFormatter, PlainAndEditingStrings)
{
    const CVAppDisplayFormatter f;
    struct Case
    {
        PlistValue value;
        QString shown;
        QString editing;
    } cases[] = {
        {record("Editor"), "Editor", "Editor"},
        {record("Notes", QString("Editor")), QString::fromUtf8("Notes \u2013 Editor"), "Notes"},
        {record("", QString("Editor")), QString::fromUtf8(" \u2013 Editor"), ""},
        {PlistValue(QStringLiteral("plain text")), "plain text", "plain text"},
        {PlistValue(PlistDictionary{}), "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.stringForObjectValue(c.value), c.shown);
        EXPECT_EQ(f.editingStringForObjectValue(c.value), c.editing);
    }
}

TEST(DisplayFormatter, TheRecordedNameIsLightGreyAfterTheShownName)
{
    const CVAppDisplayFormatter f;
    const AttributedString renamed =
        f.attributedStringForObjectValue(record("Notes", QString("Editor")), boldBlack());
    ASSERT_EQ(renamed.runs().size(), 2u);
    EXPECT_EQ(renamed.runs()[0], (TextRun{"Notes", boldBlack()}));
    EXPECT_EQ(renamed.runs()[1].text, QString::fromUtf8(" \u2013 Editor"));
    // Only the colour: the grey part takes no font of the given attributes.
    EXPECT_FALSE(renamed.runs()[1].attributes.font.has_value());
    EXPECT_EQ(renamed.runs()[1].attributes.foregroundColor, TextColor::lightGray());

    const AttributedString plain = f.attributedStringForObjectValue(record("Editor"), boldBlack());
    EXPECT_EQ(plain, AttributedString("Editor", boldBlack()));
}

TEST(DisplayFormatter, EditedTextBecomesANewRecord)
{
    const CVAppDisplayFormatter f;
    PlistValue value;
    QString error = "stale";
    ASSERT_TRUE(f.getObjectValue(&value, QStringLiteral("<b>New</b>"), &error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(value, record("<b>New</b>"));
    ASSERT_TRUE(f.getObjectValue(&value, QString(), nullptr));
    EXPECT_EQ(value.toDictionary().find("Name")->toString(), QString());
}
