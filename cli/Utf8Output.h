// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The bytes of the command line's large outputs, made straight from the
// store's UTF-16 strings into one UTF-8 buffer: no QString of the whole text,
// no second conversion, and no call into QByteArray for each small piece. The
// bytes are those that the console's text stream and QJsonDocument make of
// the same strings and numbers.

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>
#include <cstring>
#include <functional>

namespace corvale {

class Utf8Output
{
public:
    // Room for that many bytes at first; the buffer grows as needed.
    explicit Utf8Output(qsizetype expectedSize = 0);
    // Hands the bytes to the sink whenever the buffer of that size is full,
    // and the rest at flush(): a large output never lies in memory whole.
    using Sink = std::function<void(QByteArrayView bytes)>;
    explicit Utf8Output(Sink sink, qsizetype bufferSize = 256 * 1024);
    // The bytes not yet handed to the sink go to it.
    void flush();

    // Bytes as they are (ASCII, or UTF-8 made elsewhere).
    void append(QByteArrayView bytes)
    {
        std::memcpy(room(bytes.size()), bytes.data(), static_cast<std::size_t>(bytes.size()));
        m_size += bytes.size();
    }
    void append(char byte, qsizetype count = 1)
    {
        std::memset(room(count), byte, static_cast<std::size_t>(count));
        m_size += count;
    }
    // The text in UTF-8; a lone surrogate becomes U+FFFD, as the console's
    // text stream writes it.
    void appendText(QStringView text);
    // The same with every character that breaks a line (the control
    // characters \t \n \v \f \r, U+0085, U+2028, U+2029) as a space, as
    // Renderings::singleLine makes it: a name must not break a table.
    void appendSingleLine(QStringView text);
    // The text as a JSON string in quotes: '"', '\\' and the control
    // characters escaped (\b \f \n \r \t, else \u00xx), a lone surrogate as
    // \udxxx, everything else in UTF-8.
    void appendJsonString(QStringView text);
    // The number as QJsonDocument writes it: a whole number up to 2^53 in
    // digits, any other the shortest form that reads back the same (the
    // shorter of the plain and the exponent form, "1e+21", "1e-07"), and
    // null for infinities and not-a-number.
    void appendJsonNumber(double value);
    // The bytes as lowercase hexadecimal digits.
    void appendHex(const QByteArray& bytes);

    // The bytes written and not yet handed to a sink.
    qsizetype size() const { return m_size; }
    // Those bytes; the output is empty afterwards.
    QByteArray take();

private:
    // Where the next `count` bytes go.
    char* room(qsizetype count)
    {
        if (m_capacity - m_size < count)
            grow(count);
        return m_data + m_size;
    }
    void grow(qsizetype count);

    Sink m_sink;
    QByteArray m_bytes; // m_capacity bytes, of which the first m_size are written
    char* m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
};

} // namespace corvale
