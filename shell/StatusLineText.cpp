// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "shell/StatusLineText.h"

#include "Classes/TimeStoreApp.h"
#include "Classes/TimeStoreWindow.h"
#include "Classes/TimeTracker.h"
#include "base/TimeText.h"

#include <QStringView>
#include <algorithm>
#include <array>
#include <mutex>
#include <utility>

namespace corvale {

namespace {

const QString kNone = QStringLiteral("-");
const QString kSeparator = QStringLiteral(" | ");
const QString kEllipsis = QStringLiteral("…");

bool isRemoved(char32_t c)
{
    if (c < 0x20 || (c >= 0x7f && c <= 0x9f))
        return true;
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

// East Asian wide and fullwidth blocks, and the emoji planes terminals draw
// two columns wide. Good enough to keep a line from wrapping.
bool isWide(char32_t c)
{
    static constexpr std::array<std::pair<char32_t, char32_t>, 12> ranges{{
        {0x1100, 0x115f},
        {0x2e80, 0x303e},
        {0x3041, 0x33ff},
        {0x3400, 0x4dbf},
        {0x4e00, 0x9fff},
        {0xa000, 0xa4cf},
        {0xac00, 0xd7a3},
        {0xf900, 0xfaff},
        {0xfe30, 0xfe4f},
        {0xff00, 0xff60},
        {0xffe0, 0xffe6},
        {0x1f300, 0x3fffd},
    }};
    for (const auto& [first, last] : ranges) {
        if (c >= first && c <= last)
            return true;
    }
    return false;
}

int columnsOfCodePoint(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing)
        return 0;
    return isWide(c) ? 2 : 1;
}

template <typename Visit> void forEachCodePoint(const QString& text, Visit visit)
{
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype start = i;
        char32_t c = text[i].unicode();
        ++i;
        if (QChar::isHighSurrogate(c) && i < text.size() && text[i].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[start], text[i]);
            ++i;
        }
        if (!visit(c, start, i - start))
            return;
    }
}

QString nodeName(const TimeStoreNode* node)
{
    if (!node)
        return kNone;
    const QString name = StatusLineText::sanitized(node->renamedName());
    return name.isEmpty() ? kNone : name;
}

} // namespace

namespace {
struct LineParts
{
    QString app;
    QString window;
    QString windowTime; // with its leading space; empty without a window
    QString total;      // with its leading separator
};

LineParts lineParts(const TimeTracker& tracker)
{
    const TimeStoreApp* app = tracker.activeStoreApp();
    const TimeStoreWindow* window = tracker.activeStoreWindow();
    LineParts parts{nodeName(app), nodeName(window), QString(), QString()};
    if (window)
        parts.windowTime = QLatin1Char(' ') + window->activeTimeString();
    parts.total = kSeparator + QStringLiteral("total ") + clockTimeString(tracker.totalTime());
    return parts;
}
} // namespace

QString StatusLineText::compose(const TimeTracker& tracker)
{
    const LineParts parts = lineParts(tracker);
    return parts.app + kSeparator + parts.window + parts.windowTime + parts.total;
}

QString StatusLineText::composeToFit(const TimeTracker& tracker, int columns)
{
    const LineParts parts = lineParts(tracker);
    QString line = parts.app + kSeparator + parts.window + parts.windowTime + parts.total;
    if (columnsOf(line) <= columns)
        return line;
    // The times are what the line is for: the names give way, the window's
    // first, down to a column each.
    const int fixed = columnsOf(kSeparator + parts.windowTime + parts.total);
    const int names = columns - fixed;
    if (names < 2)
        return fitToColumns(line, columns);
    const int appColumns = std::min(columnsOf(parts.app), std::max(1, names / 3));
    const QString app = fitToColumns(parts.app, std::max(appColumns, names - columnsOf(parts.window)));
    const QString window = fitToColumns(parts.window, names - columnsOf(app));
    return app + kSeparator + window + parts.windowTime + parts.total;
}

QString StatusLineText::sanitized(const QString& text)
{
    QString clean;
    clean.reserve(text.size());
    bool pendingSpace = false;
    forEachCodePoint(text, [&](char32_t c, qsizetype start, qsizetype length) {
        // A lone surrogate is a code unit of its own here.
        if (isRemoved(c)) {
            pendingSpace = true;
            return true;
        }
        if (pendingSpace && !clean.isEmpty())
            clean += QLatin1Char(' ');
        pendingSpace = false;
        clean += QStringView(text).mid(start, length);
        return true;
    });
    return clean.trimmed();
}

int StatusLineText::columnsOf(const QString& text)
{
    int columns = 0;
    forEachCodePoint(text, [&](char32_t c, qsizetype, qsizetype) {
        columns += columnsOfCodePoint(c);
        return true;
    });
    return columns;
}

QString StatusLineText::fitToColumns(const QString& text, int columns)
{
    if (columns <= 0)
        return QString();
    if (columnsOf(text) <= columns)
        return text;
    const int room = columns - 1; // for the ellipsis
    int used = 0;
    qsizetype cut = 0;
    forEachCodePoint(text, [&](char32_t c, qsizetype start, qsizetype length) {
        const int width = columnsOfCodePoint(c);
        if (used + width > room)
            return false;
        used += width;
        cut = start + length;
        return true;
    });
    return text.left(cut) + kEllipsis;
}

} // namespace corvale
