#include "Classes/SearchMatching.h"

#include <QTextBoundaryFinder>

namespace corvale {

namespace {

bool isAscii(QStringView text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// Unicode's canonical caseless form: NFD(fold(NFD(text))). Folding can
// produce sequences that need reordering, hence the second decomposition.
QString caselessCanonicalForm(const QString& text)
{
    return text.normalized(QString::NormalizationForm_D)
        .toCaseFolded()
        .normalized(QString::NormalizationForm_D);
}

} // namespace

SearchMatching::SearchMatching(const QString& searchString)
    : m_searchString(searchString), m_folded(caselessCanonicalForm(searchString)),
      m_foldedIsAscii(isAscii(m_folded))
{}

bool SearchMatching::matches(const QString& name) const
{
    if (m_folded.isEmpty())
        return true;

    // Names of ASCII only are the common case, and the outline matches every
    // node on each keystroke: they need neither normalisation nor boundaries
    // (an ASCII name decomposes to itself and every position is a boundary).
    if (isAscii(name)) {
        return m_foldedIsAscii && QStringView(name).contains(QStringView(m_folded), Qt::CaseInsensitive);
    }

    const QString folded = caselessCanonicalForm(name);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, folded);
    for (qsizetype at = folded.indexOf(m_folded); at >= 0; at = folded.indexOf(m_folded, at + 1)) {
        graphemes.setPosition(at);
        if (!graphemes.isAtBoundary())
            continue;
        graphemes.setPosition(at + m_folded.size());
        if (graphemes.isAtBoundary())
            return true;
    }
    return false;
}

bool SearchMatching::nameContains(const QString& name, const QString& searchString)
{
    return SearchMatching(searchString).matches(name);
}

} // namespace corvale
