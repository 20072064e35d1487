#pragma once

// `corvale export-csv OUT [--db FILE]`: the CSV export of the whole store.

#include <QString>
#include <QStringList>

namespace corvale {

class ExportCsvCommand
{
public:
    static int run(const QStringList& arguments);
    static QString details();
};

} // namespace corvale
