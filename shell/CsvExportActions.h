#pragma once

// The File menu's CSV exports, through the database's own export: "Export as
// CSV…" (Ctrl+E) writes what the outline shows (a search or cutoff applied),
// "Export All as CSV…" (Shift+Ctrl+E) the whole store.

#include <QObject>

class QAction;

namespace corvale {

class DatabaseController;

class CsvExportActions final : public QObject
{
public:
    // The actions belong to this object; the database outlives it.
    CsvExportActions(DatabaseController& database, QObject* parent = nullptr);

    QAction* exportShown() const { return m_exportShown; }
    QAction* exportAll() const { return m_exportAll; }

private:
    QAction* m_exportShown;
    QAction* m_exportAll;
};

} // namespace corvale
