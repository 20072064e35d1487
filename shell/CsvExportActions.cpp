#include "shell/CsvExportActions.h"

#include "files/DatabaseController.h"
#include "shell/LocalizedText.h"

#include <QAction>

namespace corvale {

CsvExportActions::CsvExportActions(DatabaseController& database, QObject* parent)
    : QObject(parent), m_exportShown(new QAction(localized("Export as CSV…"), this)),
      m_exportAll(new QAction(localized("Export All as CSV…"), this))
{
    m_exportShown->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    m_exportShown->setStatusTip(localized("Write the timers shown in the window to a CSV file."));
    m_exportAll->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    m_exportAll->setStatusTip(localized("Write every timer to a CSV file, whatever the search shows."));
    connect(m_exportShown, &QAction::triggered, this, [&database] { database.exportShownToCSV(); });
    connect(m_exportAll, &QAction::triggered, this, [&database] { database.exportAllToCSV(); });
}

} // namespace corvale
