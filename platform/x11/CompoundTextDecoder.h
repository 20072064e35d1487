// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Decodes ICCCM COMPOUND_TEXT, the ISO 2022 form older X clients use for
// WM_NAME. ASCII, the ISO 8859 right halves, the 94x94 sets of Chinese,
// Japanese and Korean, UTF-8 segments and named extended segments are decoded
// (the non-Latin-1 sets only where Qt's converters know them); whatever cannot
// be decoded becomes one U+FFFD per run, so the ASCII parts always survive.

#include <QByteArray>
#include <QString>

namespace corvale {

class CompoundTextDecoder
{
public:
    static QString decode(const QByteArray& bytes);

private:
    enum class Set
    {
        Ascii,
        Latin1Right,
        Named,
        Unknown
    };
    struct Designation
    {
        Set set = Set::Ascii;
        QByteArray converter; // for Named: a codec name such as "ISO-8859-7" or "EUC-JP"
    };

    explicit CompoundTextDecoder(const QByteArray& bytes) : m_bytes(bytes) {}
    QString run();
    void escape();
    void designate(bool toRight, bool twoByte, bool ninetySix, char final);
    void utf8Segment();
    void extendedSegment();
    void appendRun(const Designation& set, QByteArray bytes);
    void appendNamed(const QByteArray& converter, const QByteArray& bytes);
    char peek(qsizetype ahead = 0) const;

    const QByteArray& m_bytes;
    qsizetype m_pos = 0;
    QString m_text;
    Designation m_left;
    Designation m_right{Set::Latin1Right, {}};
};

} // namespace corvale
