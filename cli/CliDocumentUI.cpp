// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "cli/CliDocumentUI.h"

#include "cli/Console.h"

#include <QTextStream>
#include <cstdio>

namespace corvale {

void CliDocumentUI::runSavePanel(const SavePanelRequest&, PathHandler done)
{
    done(std::nullopt);
}

void CliDocumentUI::runOpenPanel(const OpenPanelRequest&, PathHandler done)
{
    done(std::nullopt);
}

bool CliDocumentUI::isConfirmation(const QString& answer, const Confirmation& question)
{
    const QString trimmed = answer.trimmed();
    return trimmed.compare(QLatin1String("y"), Qt::CaseInsensitive) == 0 ||
           trimmed.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0 ||
           trimmed.compare(question.destructiveButton, Qt::CaseInsensitive) == 0;
}

void CliDocumentUI::confirm(const Confirmation& question, ConfirmationHandler done)
{
    m_unanswered = false;
    if (m_assumeYes) {
        done(true);
        return;
    }
    QTextStream& err = Console::err();
    err << question.title << '\n'
        << question.informativeText << '\n'
        << question.destructiveButton << "? [y/N] " << Qt::flush;
    QTextStream in(stdin);
    const QString answer = in.readLine();
    if (answer.isNull()) {
        err << '\n' << Qt::flush;
        m_unanswered = true;
        done(false);
        return;
    }
    done(isConfirmation(answer, question));
}

void CliDocumentUI::showError(const QString& message, const QString& detail)
{
    Console::error(detail.isEmpty() ? message : message + QLatin1Char(' ') + detail);
}

void CliDocumentUI::revealInFileViewer(const QString& path)
{
    Console::out() << path << '\n';
}

} // namespace corvale
