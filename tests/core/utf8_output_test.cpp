// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The report's direct UTF-8 writer against what it replaced: Qt's text stream
// for the table, QJsonDocument for the JSON, and the renderings' single line.
// Every difference would change a byte of `corvale report`.

#include "cli/Utf8Output.h"
#include "mainwindow/Renderings.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>

using namespace corvale;

namespace {

QString units(std::initializer_list<char16_t> list)
{
    QString text;
    for (const char16_t unit : list)
        text.append(QChar(unit));
    return text;
}

// Lone and misordered surrogates, pairs, the ends of the planes, NUL, controls,
// quotes and backslashes, right-to-left and combining text.
const std::vector<QString>& tricky()
{
    static const std::vector<QString> texts = {
        QString(),
        QStringLiteral("plain ASCII, 100% (of it)"),
        QStringLiteral("\"quoted\" \\back\\slash\\ /slash/ {braces}"),
        QString::fromUtf8("caf\u00e9 \u00ff\u0100 \u07ff\u0800 \u4e2d\u6587 \uffff"),
        QString::fromUtf8("\U0001F600 \U00010000 \U0010FFFF"),
        QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd \u0645\u0631\u062d\u0628\u0627 e\u0301 \u202etxt"),
        units({0, 1, 0x1f, 0x7f, u'\b', u'\f', u'\n', u'\r', u'\t', u'\v'}),
        units({0xD800}),
        units({0xDC00}),
        units({u'a', 0xD83D, u'b'}),
        units({0xDE00, 0xD83D}),
        units({0xD83D, 0xD83D, 0xDE00}),
        units({u'x', 0xDBFF}),
        units({0x85, 0x2028, 0x2029, 0xFEFF}),
    };
    return texts;
}

// What `Console::out() << text` wrote.
QByteArray streamed(const QString& text)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QTextStream stream(&buffer);
    stream << text;
    stream.flush();
    return bytes;
}

// The value as QJsonDocument writes it in an array, without the brackets.
QByteArray qtJson(const QJsonValue& value)
{
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

template <typename Write> QByteArray written(Write write)
{
    Utf8Output out(1); // grown by every write
    write(out);
    return out.take();
}

// A text and the line break after it.
template <typename Append> QByteArray line(const QString& text, Append append)
{
    return written([&](Utf8Output& out) {
        (out.*append)(text);
        out.append('\n');
    });
}

TEST(Utf8Output, TextIsWhatTheConsoleStreamWrites)
{
    for (const QString& text : tricky())
        EXPECT_EQ(line(text, &Utf8Output::appendText), streamed(text + QLatin1Char('\n')))
            << text.toStdString();
}

TEST(Utf8Output, SingleLineIsTheRenderingsSingleLineForEveryUnit)
{
    // Each unit of the basic plane between two letters: a line break anywhere
    // is a space, as the window's copies make it.
    for (int unit = 0; unit <= 0xFFFF; ++unit) {
        const QString text = QLatin1Char('a') + QChar(char16_t(unit)) + QLatin1Char('b');
        ASSERT_EQ(line(text, &Utf8Output::appendSingleLine),
                  streamed(Renderings::singleLine(text) + QLatin1Char('\n')))
            << "unit " << unit;
    }
    for (const QString& text : tricky())
        EXPECT_EQ(line(text, &Utf8Output::appendSingleLine),
                  streamed(Renderings::singleLine(text) + QLatin1Char('\n')));
}

TEST(Utf8Output, JsonStringsAreQJsonDocumentsForEveryUnit)
{
    for (int unit = 0; unit <= 0xFFFF; ++unit) {
        const QString text{QChar(char16_t(unit))};
        ASSERT_EQ(written([&](Utf8Output& out) { out.appendJsonString(text); }), qtJson(text))
            << "unit " << unit;
    }
    for (const QString& text : tricky())
        EXPECT_EQ(written([&](Utf8Output& out) { out.appendJsonString(text); }), qtJson(text))
            << text.toStdString();
}

TEST(Utf8Output, JsonNumbersAreQJsonDocuments)
{
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  -3.0,
                                  0.1,
                                  3600.5,
                                  1800.25,
                                  717.75,
                                  1e-7,
                                  0.0001,
                                  0.001,
                                  1.5e-5,
                                  100000.0,
                                  1e15,
                                  9e15,
                                  9.1e15,
                                  9007199254740992.0,
                                  -9007199254740992.0,
                                  9007199254740994.0,
                                  1e16,
                                  1e21,
                                  2.1095211383423862e+21,
                                  9223372036854775807.0,
                                  1e300,
                                  -1e-300,
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::lowest(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    // Powers of ten and their neighbours, where the plain and the exponent
    // forms change places.
    for (int exponent = -30; exponent <= 30; ++exponent) {
        for (const double mantissa : {1.0, 1.5, 12.0, 123.456789})
            values.push_back(mantissa * std::pow(10.0, exponent));
    }
    // Times as the tracker adds them up, and any bit pattern at all.
    std::mt19937_64 random(18);
    std::uniform_real_distribution<double> seconds(0.0, 1e7);
    for (int i = 0; i < 20000; ++i) {
        values.push_back(seconds(random));
        values.push_back(std::round(seconds(random) * 100.0) / 100.0);
        const std::uint64_t bits = random();
        double any;
        std::memcpy(&any, &bits, sizeof any);
        values.push_back(any);
    }
    for (const double value : values)
        ASSERT_EQ(written([&](Utf8Output& out) { out.appendJsonNumber(value); }), qtJson(value))
            << "value " << value;
}

TEST(Utf8Output, PiecesFollowOneAnother)
{
    Utf8Output out;
    out.append("{\"");
    out.append(' ', 3);
    out.appendHex(QByteArray("\x00\x7f\x80\xff", 4));
    out.appendJsonNumber(2.5);
    out.appendText(QString::fromUtf8("\u00e9"));
    EXPECT_EQ(out.size(), 2 + 3 + 8 + 3 + 2);
    EXPECT_EQ(out.take(), QByteArray("{\"   007f80ff2.5\xc3\xa9"));
    EXPECT_EQ(out.size(), 0);
    EXPECT_TRUE(out.take().isEmpty());
}

TEST(Utf8Output, SinkGetsEveryByteInOrder)
{
    QByteArray received;
    int handedOut = 0;
    Utf8Output out(
        [&](QByteArrayView bytes) {
            received += bytes;
            ++handedOut;
        },
        16);
    QByteArray expected;
    for (int i = 0; i < 100; ++i) {
        out.appendJsonNumber(i + 0.5);
        out.append(',');
        expected += QByteArray::number(i + 0.5) + ',';
    }
    // One piece larger than the buffer.
    const QString wide(1000, QChar(0x4e2d));
    out.appendText(wide);
    expected += wide.toUtf8();
    out.append('.');
    out.flush();
    EXPECT_EQ(received, expected + '.');
    EXPECT_GT(handedOut, 10);
    EXPECT_EQ(out.size(), 0);
}

} // namespace
