// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "files/WriteFailureNotice.h"

#include "base/Localized.h"
#include "files/DocumentUI.h"

#include <QObject>
#include <QThread>

namespace corvale {

WriteFailureNotice::WriteFailureNotice(DocumentUI& ui) : m_ui(ui), m_context(std::make_unique<QObject>()) {}

WriteFailureNotice::~WriteFailureNotice() = default;

void WriteFailureNotice::written(const QString& file, const Status& outcome)
{
    if (QThread::currentThread() == m_context->thread()) {
        shownOnOwnThread(file, outcome);
        return;
    }
    QMetaObject::invokeMethod(
        m_context.get(), [this, file, outcome] { shownOnOwnThread(file, outcome); }, Qt::QueuedConnection);
}

void WriteFailureNotice::shownOnOwnThread(const QString& file, const Status& outcome)
{
    if (outcome) {
        m_failing.erase(file);
        return;
    }
    if (!m_failing.insert(file).second)
        return;
    m_ui.showError(localized("Corvale could not write %1; the previous file is kept.").arg(file),
                   outcome.error());
}

} // namespace corvale
