// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The straight reading of a large XML property list in pieces: the reader
// made on it reads one unit at a time (an entry of an array or a
// dictionary, say) and holds of the file only the piece it is in, instead
// of the whole file. A unit that runs past the end of the piece is read
// again from its start once more of the file is in; the piece grows to hold
// the largest unit. Each piece is checked as it comes in (no NUL byte,
// well-formed UTF-8), as the tree reading checks the whole file.
//
// For the readers of our own files that give up on anything they do not
// know (and leave the file to the tree reading): a unit must leave nothing
// behind when it fails, since it may be read again.

#include "base/Result.h"
#include "plist/PropertyListXmlReader.h"

#include <functional>
#include <memory>

namespace corvale {

class StreamedXmlReader : protected PropertyListXmlReader
{
public:
    // Where the bytes come from: up to `most` into `into`, how many (0 at
    // the end), or an error. ReadableFile::readSome is one.
    using Source = std::function<Result<qint64>(char* into, qint64 most)>;
    static constexpr qint64 kPieceSize = qint64(1) << 20;

protected:
    explicit StreamedXmlReader(Source source, qint64 pieceSize = kPieceSize);

    // Reads the first piece. False when there is nothing, the source fails,
    // or the bytes cannot be an XML property list.
    bool start();

    // Runs `unit` (a callable answering whether it read what it expected)
    // from where the last one ended. When it fails at the end of the piece
    // while the file goes on, the piece is extended and the unit run again
    // from the same place. True when it succeeded with no markup error.
    template <typename Unit> bool readUnit(const Unit& unit)
    {
        for (;;) {
            const qint64 from = m_scan.position() - m_piece.get();
            if (unit() && m_scan.error().isEmpty())
                return true;
            if (!ranOutOfPiece() || !readMore(from))
                return false;
        }
    }

    // At the end of the file, not only of the piece (for the unit that ends
    // the document: answer false when it is not, and it is run again).
    bool atEndOfFile() const { return m_scan.atEnd() && m_sourceEnded; }

private:
    // The last unit failed close enough to the end of the piece for the cut
    // to be the cause, and the file goes on.
    bool ranOutOfPiece() const;
    // Keeps the bytes from `from` on and reads more after them.
    bool readMore(qint64 from);
    // Fills the piece after its bytes from the source, then checks what came.
    bool fill();

    Source m_source;
    std::unique_ptr<char[]> m_piece;
    qint64 m_capacity = 0;
    qint64 m_size = 0;
    qint64 m_checked = 0; // bytes from the start of the piece known to be whole, valid UTF-8
    bool m_sourceEnded = false;
    bool m_failed = false;
};

} // namespace corvale
