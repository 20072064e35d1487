// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "history/HistoryHtmlReport.h"

#include "base/Localized.h"
#include "history/HistoryChartLayout.h"
#include "history/HistoryColors.h"
#include "history/HistoryReport.h"
#include "history/HistoryText.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace corvale {

namespace {

constexpr std::uint32_t kLightBackground = 0xffffff;
constexpr std::uint32_t kDarkBackground = 0x1e1e1e;
// The charts' drawing width; the page scales them to its own.
constexpr double kChartWidth = 960.0;
// The average width of a label's character at the charts' 11 px type.
constexpr double kCharWidth = 6.6;
// The applications and sets a bar shows before "Other".
constexpr std::size_t kShownParts = 8;

QString esc(const QString& text)
{
    return text.toHtmlEscaped();
}

QString number(double value)
{
    return QString::number(value, 'f', 1);
}

QString seconds(double value)
{
    return QString::number(value, 'f', 3);
}

// A colour class: the colour for a light page, for a dark one, and printed.
QString colorRule(const QString& name, std::uint32_t color, bool dark)
{
    return QStringLiteral(".%1{--c:%2}")
        .arg(name, HistoryColors::css(
                       HistoryColors::contrastingOn(color, dark ? kDarkBackground : kLightBackground)));
}

const char* const kStyle = R"css(
:root{--bg:#ffffff;--fg:#1d1d1f;--muted:#5c5f66;--grid:#d0d0d0;--track:#ececec;--now:#c62828;--idle:#9e9e9e}
@media (prefers-color-scheme: dark){:root{--bg:#1e1e1e;--fg:#e6e6e6;--muted:#a9abb0;--grid:#474747;--track:#2e2e2e;--now:#ff6e6e;--idle:#8a8a8a}}
html{background:var(--bg);color:var(--fg)}
body{font:15px/1.45 system-ui,-apple-system,"Segoe UI",sans-serif;max-width:62rem;margin:2rem auto;padding:0 1rem}
h1{font-size:1.6rem;margin:0}
h2{font-size:1.15rem;margin:2rem 0 .5rem}
.sub{color:var(--muted);margin:.2rem 0 1.2rem}
.totals{display:flex;flex-wrap:wrap;gap:.5rem 2.5rem;margin:0 0 1.2rem}
.totals .label{color:var(--muted);font-size:.85rem}
.totals .value{font-size:1.5rem;font-variant-numeric:tabular-nums}
figure{margin:0}
figcaption{display:flex;flex-wrap:wrap;gap:.2rem 1rem;color:var(--muted);font-size:.85rem;margin-top:.4rem}
svg{width:100%;height:auto;display:block}
svg text{fill:var(--muted);font-size:11px;font-family:system-ui,sans-serif}
svg .track{fill:var(--track)}
svg .grid{stroke:var(--grid);stroke-width:1}
svg .now{stroke:var(--now);stroke-width:2}
svg .part{fill:var(--c)}
svg .idle{fill:url(#hatch)}
svg .hatch-bg{fill:var(--track)}
svg .hatch-line{stroke:var(--idle);stroke-width:2}
table{border-collapse:collapse;width:100%}
th{text-align:left;font-weight:600;color:var(--muted);font-size:.85rem;border-bottom:1px solid var(--grid);padding:.3rem .4rem}
td{padding:.25rem .4rem;vertical-align:top}
th.time,td.time{text-align:right;font-variant-numeric:tabular-nums;white-space:nowrap;width:7rem}
tr.app td{border-top:1px solid var(--grid)}
tr.window td:first-child{padding-left:1.75rem;color:var(--muted)}
.name{overflow-wrap:anywhere}
.bar{height:.45rem;background:var(--track);border-radius:.25rem;overflow:hidden;margin-top:.2rem}
.bar::before{content:"";display:block;height:100%;width:var(--w);background:var(--c)}
.swatch::before{content:"";display:inline-block;width:.75rem;height:.75rem;border-radius:50%;background:var(--c);margin-right:.45rem;vertical-align:-.05rem}
.empty{color:var(--muted);font-size:1.1rem;margin:2rem 0}
footer{color:var(--muted);font-size:.8rem;margin:2.5rem 0 1rem}
@media print{
:root{--bg:#ffffff;--fg:#000000;--muted:#444444;--grid:#bbbbbb;--track:#eeeeee;--now:#c62828;--idle:#9e9e9e}
body{max-width:none;margin:0;padding:0;font-size:10.5pt}
*{-webkit-print-color-adjust:exact;print-color-adjust:exact}
tr,figure{break-inside:avoid}
h2{break-after:avoid}
}
)css";

class Page
{
    Q_DECLARE_TR_FUNCTIONS(corvale)

public:
    Page(const HistorySummary& summary, const HistoryHtmlReport::Options& options,
         const std::function<void(QByteArrayView)>& sink)
        : m_summary(summary), m_options(options), m_sink(sink),
          m_appColors(HistoryHtmlReport::appColors(summary)),
          m_setColors(HistoryHtmlReport::setColors(options.sets))
    {
        for (const HistorySummary::App& app : summary.apps) {
            if (!app.idle)
                m_longestApp = std::max(m_longestApp, app.seconds);
        }
    }

    void write()
    {
        const QString title = m_options.period.title();
        m_out +=
            QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n"
                           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                           "<meta name=\"color-scheme\" content=\"light dark\">\n"
                           "<meta name=\"generator\" content=\"Corvale %2\">\n<title>%3</title>\n<style>")
                .arg(esc(localized("en", "the language of the texts, as the page's lang attribute names it")),
                     QStringLiteral(CORVALE_VERSION), esc(localized("Corvale: %1").arg(title)));
        m_out += QString::fromUtf8(kStyle);
        writeColorRules();
        m_out += QStringLiteral("</style>\n</head>\n<body>\n<header>\n<h1>%1</h1>\n<p class=\"sub\">%2</p>\n"
                                "</header>\n")
                     .arg(esc(title), esc(subtitle()));
        writeTotals();
        if (m_summary.activeSeconds <= 0 && m_summary.idleSeconds <= 0) {
            m_out += QStringLiteral("<p class=\"empty\">%1</p>\n").arg(esc(emptyText()));
        } else {
            if (m_options.period.dayCount() == 1)
                writeTimeline();
            else
                writeDayBars();
            writeApps();
            writeSets();
            if (m_options.period.dayCount() > 1)
                writeDays();
        }
        m_out += QStringLiteral("<footer>%1</footer>\n</body>\n</html>\n")
                     .arg(esc(localized("Made by Corvale on %1.")
                                  .arg(QLocale().toString(m_options.made, QLocale::LongFormat))));
        handOn();
    }

private:
    // What was made so far goes to the sink: a page of many windows is never held whole.
    void handOn()
    {
        const QByteArray utf8 = m_out.toUtf8();
        m_sink(utf8);
        m_out.clear();
    }
    void handOnWhenLarge()
    {
        if (m_out.size() > 32 * 1024)
            handOn();
    }

    QString subtitle() const
    {
        QString text = localized("Where the time went");
        if (m_options.shownSet)
            text += QStringLiteral(" · ") + localized("Timer set %1").arg(*m_options.shownSet);
        return text;
    }

    QString emptyText() const
    {
        if (m_options.period.dayCount() == 1)
            return localized("Nothing was recorded on %1.")
                .arg(HistoryPeriod::dayTitle(m_options.period.first, QDate::currentDate()));
        return localized("Nothing was recorded from %1 to %2.")
            .arg(QLocale().toString(m_options.period.first, QLocale::ShortFormat),
                 QLocale().toString(m_options.period.last, QLocale::ShortFormat));
    }

    void writeColorRules()
    {
        for (bool dark : {false, true}) {
            if (dark)
                m_out += QStringLiteral("\n@media (prefers-color-scheme: dark){");
            else
                m_out += QLatin1Char('\n');
            for (std::size_t i = 0; i < m_appColors.size(); ++i)
                m_out += colorRule(QStringLiteral("a%1").arg(i), m_appColors[i], dark);
            for (std::size_t i = 0; i < m_setColors.size(); ++i)
                m_out += colorRule(QStringLiteral("s%1").arg(i), m_setColors[i], dark);
            m_out += colorRule(QStringLiteral("other"), HistoryColors::kOther, dark);
            m_out += colorRule(QStringLiteral("noset"), HistoryColors::kNoSet, dark);
            if (dark)
                m_out += QLatin1Char('}');
        }
        // Printed on white, whatever the browser's theme.
        m_out += QStringLiteral("\n@media print{");
        for (std::size_t i = 0; i < m_appColors.size(); ++i)
            m_out += colorRule(QStringLiteral("a%1").arg(i), m_appColors[i], false);
        for (std::size_t i = 0; i < m_setColors.size(); ++i)
            m_out += colorRule(QStringLiteral("s%1").arg(i), m_setColors[i], false);
        m_out += QStringLiteral("}\n");
    }

    void writeTotals()
    {
        m_out +=
            QStringLiteral("<section class=\"totals\" aria-label=\"%1\">\n").arg(esc(localized("Totals")));
        const auto total = [this](const char* id, const QString& label, double value) {
            m_out += QStringLiteral("<div><div class=\"label\">%1</div><div class=\"value\" id=\"%2\" "
                                    "data-seconds=\"%3\">%4</div></div>\n")
                         .arg(esc(label), QLatin1String(id), seconds(value), HistoryReport::duration(value));
        };
        total("active", localized("Active"), m_summary.activeSeconds);
        total("idle", localized("Idle"), m_summary.idleSeconds);
        total("total", localized("Total"), m_summary.totalSeconds());
        m_out += QStringLiteral("</section>\n");
    }

    // The class of a stretch's or part's colour.
    QString stretchClass(const HistorySummary::Stretch& stretch) const
    {
        if (m_options.colorBySet)
            return stretch.set >= 0 ? QStringLiteral("s%1").arg(stretch.set) : QStringLiteral("noset");
        for (std::size_t i = 0; i < m_summary.apps.size(); ++i) {
            if (!m_summary.apps[i].idle && m_summary.apps[i].name == stretch.app)
                return QStringLiteral("a%1").arg(i);
        }
        return QStringLiteral("other");
    }

    QString partClass(int key) const
    {
        if (key == HistorySummary::kNoSet)
            return QStringLiteral("noset");
        if (key < 0)
            return QStringLiteral("other");
        return (m_options.colorBySet ? QStringLiteral("s%1") : QStringLiteral("a%1")).arg(key);
    }

    QString partName(int key) const
    {
        if (key == HistorySummary::kNoSet)
            return localized("In no timer set");
        if (key < 0)
            return localized("Other");
        if (m_options.colorBySet)
            return std::size_t(key) < m_options.sets.size() ? m_options.sets[std::size_t(key)].name
                                                            : QString();
        return std::size_t(key) < m_summary.apps.size() ? m_summary.apps[std::size_t(key)].name : QString();
    }

    void writeTimeline()
    {
        const std::optional<HistoryChartLayout::Span> span =
            HistoryChartLayout::timelineSpan(m_summary, m_options.nowMs);
        if (!span)
            return;
        constexpr double kTop = 6.0;
        constexpr double kBand = 48.0;
        constexpr double kHeight = 84.0;
        const double width = kChartWidth;
        const auto x = [&](std::int64_t ms) {
            return double(ms - span->startMs) / double(span->endMs - span->startMs) * width;
        };
        const QString titleText = localized("Timeline of %1").arg(m_options.period.title());
        const QString description =
            localized("%1 stretches from %2 to %3; the applications and their times are listed below.")
                .arg(m_summary.timeline.size())
                .arg(HistoryText::timeOfDay(*m_summary.firstActivityMs),
                     HistoryText::timeOfDay(*m_summary.lastActivityMs));
        m_out += QStringLiteral(
                     "<figure>\n<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %1 %2\" "
                     "role=\"img\" aria-label=\"%3\" aria-describedby=\"timeline-desc\">\n"
                     "<title>%3</title>\n<desc id=\"timeline-desc\">%4</desc>\n"
                     "<defs><pattern id=\"hatch\" width=\"6\" height=\"6\" patternUnits=\"userSpaceOnUse\" "
                     "patternTransform=\"rotate(45)\"><rect class=\"hatch-bg\" width=\"6\" height=\"6\"/>"
                     "<line class=\"hatch-line\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"6\"/></pattern></defs>\n")
                     .arg(number(width), number(kHeight), esc(titleText), esc(description));
        m_out +=
            QStringLiteral("<rect class=\"track\" x=\"0\" y=\"%1\" width=\"%2\" height=\"%3\" rx=\"3\"/>\n")
                .arg(number(kTop), number(width), number(kBand));
        for (const HistorySummary::Stretch& stretch : m_summary.timeline) {
            const double left = x(std::max(stretch.startMs, span->startMs));
            const double right = x(std::min(stretch.endMs, span->endMs));
            if (right <= left)
                continue;
            m_out += QStringLiteral("<rect class=\"%1\" x=\"%2\" y=\"%3\" width=\"%4\" height=\"%5\">"
                                    "<title>%6</title></rect>\n")
                         .arg(stretch.idle ? QStringLiteral("idle")
                                           : QStringLiteral("part ") + stretchClass(stretch),
                              number(left), number(kTop), number(std::max(0.6, right - left)), number(kBand),
                              esc(HistoryText::stretch(stretch)));
            handOnWhenLarge();
        }
        const double labelWidth = kCharWidth * double(HistoryText::timeOfDay(span->startMs).size());
        const HistoryChartLayout::Ticks ticks = HistoryChartLayout::hourTicks(*span, width, labelWidth);
        for (std::int64_t at : ticks.all)
            m_out += QStringLiteral("<line class=\"grid\" x1=\"%1\" y1=\"%2\" x2=\"%1\" y2=\"%3\"/>\n")
                         .arg(number(x(at)), number(kTop + kBand), number(kTop + kBand + 6));
        for (std::int64_t at : ticks.labelled) {
            const double left = x(at);
            const char* anchor = left < labelWidth / 2           ? "start"
                                 : left > width - labelWidth / 2 ? "end"
                                                                 : "middle";
            m_out += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"%3\">%4</text>\n")
                         .arg(number(left), number(kTop + kBand + 20), QLatin1String(anchor),
                              esc(HistoryText::timeOfDay(at)));
        }
        if (m_options.nowMs && *m_options.nowMs >= span->startMs && *m_options.nowMs <= span->endMs)
            m_out +=
                QStringLiteral(
                    "<line class=\"now\" x1=\"%1\" y1=\"%2\" x2=\"%1\" y2=\"%3\"><title>%4</title></line>\n")
                    .arg(number(x(*m_options.nowMs)), number(kTop - 4), number(kTop + kBand + 4),
                         esc(localized("Now, %1").arg(HistoryText::timeOfDay(*m_options.nowMs))));
        m_out += QStringLiteral("</svg>\n");
        writeLegend();
        m_out += QStringLiteral("</figure>\n");
    }

    void writeLegend()
    {
        m_out += QStringLiteral("<figcaption>");
        std::vector<int> keys;
        if (m_options.colorBySet) {
            for (std::size_t i = 0; i < m_options.sets.size() && i < kShownParts; ++i) {
                if (i < m_summary.setSeconds.size() && m_summary.setSeconds[i] > 0)
                    keys.push_back(int(i));
            }
            keys.push_back(HistorySummary::kNoSet);
        } else {
            for (std::size_t i = 0; i < m_summary.apps.size() && i < kShownParts; ++i) {
                if (!m_summary.apps[i].idle)
                    keys.push_back(int(i));
            }
            if (m_appColors.size() > kShownParts && m_options.period.dayCount() > 1)
                keys.push_back(HistorySummary::kOther);
        }
        for (int key : keys)
            m_out +=
                QStringLiteral("<span class=\"swatch %1\">%2</span>").arg(partClass(key), esc(partName(key)));
        if (m_summary.idleSeconds > 0 && m_options.period.dayCount() == 1)
            m_out += QStringLiteral("<span>%1</span>").arg(esc(localized("Hatched: idle or locked")));
        m_out += QStringLiteral("</figcaption>\n");
    }

    void writeDayBars()
    {
        constexpr double kLeft = 44.0;
        constexpr double kTop = 8.0;
        constexpr double kPlot = 180.0;
        constexpr double kHeight = kTop + kPlot + 44.0;
        const double width = kChartWidth;
        double longest = 0;
        for (const HistorySummary::Day& day : m_summary.days)
            longest = std::max(longest, day.activeSeconds);
        const HistoryChartLayout::Scale scale = HistoryChartLayout::barScale(longest);
        const double slot = (width - kLeft) / double(m_summary.days.size());
        const double barWidth = std::max(1.0, std::min(48.0, slot * 0.7));
        const auto y = [&](double secondsFromBottom) {
            return kTop + kPlot - secondsFromBottom / scale.topSeconds * kPlot;
        };

        QString description;
        for (const HistorySummary::Day& day : m_summary.days) {
            if (day.activeSeconds > 0)
                description += localized("%1: %2. ")
                                   .arg(QLocale().toString(day.date, QLocale::ShortFormat),
                                        HistoryText::duration(day.activeSeconds));
        }
        m_out += QStringLiteral("<figure>\n<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %1 %2\" "
                                "role=\"img\" aria-label=\"%3\" aria-describedby=\"days-desc\">\n"
                                "<title>%3</title>\n<desc id=\"days-desc\">%4</desc>\n")
                     .arg(number(width), number(kHeight), esc(localized("Active time per day")),
                          esc(description.trimmed()));
        for (double at = 0; at <= scale.topSeconds + 1; at += scale.stepSeconds) {
            m_out += QStringLiteral("<line class=\"grid\" x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\"/>"
                                    "<text x=\"%4\" y=\"%5\" text-anchor=\"end\">%6</text>\n")
                         .arg(number(kLeft), number(y(at)), number(width), number(kLeft - 6),
                              number(y(at) + 4), esc(localized("%1 h").arg(std::lround(at / 3600.0))));
        }
        const bool weekdays = m_summary.days.size() <= 14;
        const auto dayLabel = [&](QDate date) {
            return weekdays ? QLocale().toString(date, QStringLiteral("ddd d")) : QString::number(date.day());
        };
        const int labelEvery = HistoryChartLayout::labelEvery(int(m_summary.days.size()), slot,
                                                              kCharWidth * (weekdays ? 6.0 : 2.0));
        const int totalEvery =
            HistoryChartLayout::labelEvery(int(m_summary.days.size()), slot, kCharWidth * 5.0);
        for (std::size_t i = 0; i < m_summary.days.size(); ++i) {
            const HistorySummary::Day& day = m_summary.days[i];
            const double left = kLeft + slot * double(i) + (slot - barWidth) / 2;
            const double middle = kLeft + slot * (double(i) + 0.5);
            double below = 0;
            const std::vector<HistorySummary::Part> parts =
                HistorySummary::topParts(m_options.colorBySet ? day.bySet : day.byApp, kShownParts);
            for (const HistorySummary::Part& part : parts) {
                const double top = y(below + part.seconds);
                m_out +=
                    QStringLiteral("<rect class=\"part %1\" x=\"%2\" y=\"%3\" width=\"%4\" height=\"%5\">"
                                   "<title>%6</title></rect>\n")
                        .arg(partClass(part.key), number(left), number(top), number(barWidth),
                             number(std::max(0.0, y(below) - top)),
                             esc(localized("%1 · %2 · %3")
                                     .arg(QLocale().toString(day.date, QLocale::ShortFormat),
                                          partName(part.key), HistoryText::duration(part.seconds))));
                below += part.seconds;
            }
            if (labelEvery > 0 && int(i) % labelEvery == 0)
                m_out += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\">%3</text>\n")
                             .arg(number(middle), number(kTop + kPlot + 16), esc(dayLabel(day.date)));
            if (totalEvery == 1 && day.activeSeconds > 0)
                m_out += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\">%3</text>\n")
                             .arg(number(middle), number(kTop + kPlot + 32),
                                  esc(HistoryText::hoursMinutes(day.activeSeconds)));
            handOnWhenLarge();
        }
        m_out += QStringLiteral("</svg>\n");
        writeLegend();
        m_out += QStringLiteral("</figure>\n");
    }

    QString bar(const QString& colorClass, double value, double largest) const
    {
        const double percent = largest > 0 ? std::clamp(value / largest * 100.0, 0.0, 100.0) : 0.0;
        return QStringLiteral("<div class=\"bar %1\" style=\"--w:%2%\"></div>")
            .arg(colorClass, number(percent));
    }

    void writeApps()
    {
        m_out += QStringLiteral("<section>\n<h2>%1</h2>\n<table class=\"ranked\">\n<thead><tr><th>%2</th>"
                                "<th class=\"time\">%3</th></tr></thead>\n<tbody>\n")
                     .arg(esc(localized("Applications")), esc(localized("Application and window")),
                          esc(localized("Time")));
        for (std::size_t i = 0; i < m_summary.apps.size(); ++i) {
            const HistorySummary::App& app = m_summary.apps[i];
            if (app.idle)
                continue;
            const QString colorClass = QStringLiteral("a%1").arg(i);
            m_out +=
                QStringLiteral(
                    "<tr class=\"app\" data-seconds=\"%1\"><td><span class=\"name swatch %2\">%3</span>"
                    "%4</td><td class=\"time\">%5</td></tr>\n")
                    .arg(seconds(app.seconds), colorClass, esc(app.name),
                         bar(colorClass, app.seconds, m_longestApp), HistoryReport::duration(app.seconds));
            for (const HistorySummary::Window& window : app.windows)
                m_out += QStringLiteral(
                             "<tr class=\"window\" data-seconds=\"%1\"><td><span class=\"name\">%2</span>"
                             "</td><td class=\"time\">%3</td></tr>\n")
                             .arg(seconds(window.seconds), esc(window.name),
                                  HistoryReport::duration(window.seconds));
            handOnWhenLarge();
        }
        m_out += QStringLiteral("</tbody>\n</table>\n</section>\n");
    }

    void writeSets()
    {
        if (m_options.sets.empty())
            return;
        double largest = 0;
        for (double value : m_summary.setSeconds)
            largest = std::max(largest, value);
        m_out += QStringLiteral("<section>\n<h2>%1</h2>\n<table class=\"sets\">\n<thead><tr><th>%2</th>"
                                "<th class=\"time\">%3</th></tr></thead>\n<tbody>\n")
                     .arg(esc(localized("Timer sets")), esc(localized("Timer set")), esc(localized("Time")));
        for (std::size_t i = 0; i < m_options.sets.size(); ++i) {
            const double value = i < m_summary.setSeconds.size() ? m_summary.setSeconds[i] : 0.0;
            const QString colorClass = QStringLiteral("s%1").arg(i);
            m_out += QStringLiteral(
                         "<tr class=\"set\" data-seconds=\"%1\"><td><span class=\"name swatch %2\">%3</span>"
                         "%4</td><td class=\"time\">%5</td></tr>\n")
                         .arg(seconds(value), colorClass, esc(m_options.sets[i].name),
                              bar(colorClass, value, largest), HistoryReport::duration(value));
        }
        m_out += QStringLiteral("</tbody>\n</table>\n</section>\n");
    }

    void writeDays()
    {
        m_out +=
            QStringLiteral("<section>\n<h2>%1</h2>\n<table class=\"days\">\n<thead><tr><th>%2</th>"
                           "<th class=\"time\">%3</th><th class=\"time\">%4</th></tr></thead>\n<tbody>\n")
                .arg(esc(localized("Days")), esc(localized("Day")), esc(localized("Active")),
                     esc(localized("Idle")));
        for (const HistorySummary::Day& day : m_summary.days) {
            m_out += QStringLiteral("<tr class=\"day\" data-date=\"%1\" data-seconds=\"%2\"><td>%3</td>"
                                    "<td class=\"time\">%4</td><td class=\"time\">%5</td></tr>\n")
                         .arg(day.date.toString(Qt::ISODate), seconds(day.activeSeconds),
                              esc(QLocale().toString(day.date, QLocale::LongFormat)),
                              HistoryReport::duration(day.activeSeconds),
                              HistoryReport::duration(day.idleSeconds));
        }
        m_out += QStringLiteral("</tbody>\n</table>\n</section>\n");
    }

    const HistorySummary& m_summary;
    const HistoryHtmlReport::Options& m_options;
    const std::function<void(QByteArrayView)>& m_sink;
    std::vector<std::uint32_t> m_appColors;
    std::vector<std::uint32_t> m_setColors;
    double m_longestApp = 0;
    QString m_out;
};

} // namespace

QByteArray HistoryHtmlReport::page(const HistorySummary& summary, const Options& options)
{
    QByteArray page;
    write(summary, options, [&page](QByteArrayView piece) { page += piece; });
    return page;
}

void HistoryHtmlReport::write(const HistorySummary& summary, const Options& options,
                              const std::function<void(QByteArrayView)>& sink)
{
    Page(summary, options, sink).write();
}

std::vector<std::uint32_t> HistoryHtmlReport::setColors(const std::vector<TimerSet>& sets)
{
    std::vector<QString> names;
    names.reserve(sets.size());
    for (const TimerSet& set : sets)
        names.push_back(set.name);
    std::vector<std::uint32_t> colors = HistoryColors::forRanked(names);
    for (std::size_t i = 0; i < sets.size(); ++i) {
        if (sets[i].color)
            colors[i] = *sets[i].color;
    }
    return colors;
}

std::vector<std::uint32_t> HistoryHtmlReport::appColors(const HistorySummary& summary)
{
    std::vector<QString> names;
    for (const HistorySummary::App& app : summary.apps) {
        if (!app.idle)
            names.push_back(app.name);
    }
    std::vector<std::uint32_t> colors = HistoryColors::forRanked(names);
    colors.resize(summary.apps.size(), HistoryColors::kIdle);
    return colors;
}

} // namespace corvale
