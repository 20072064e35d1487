#pragma once

// The rows of the project list beside the main outline: "All Timers", then
// the projects, with their list icons and colour discs. A plain view of the
// project controller's list; dropping rows onto it and editing projects
// belong to the project list's own work.

#include <QAbstractListModel>
#include <functional>

namespace corvale {

class CVProjectController;

class ProjectListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit ProjectListModel(QObject* parent = nullptr);

    // Not owned; nullptr shows "All Timers" alone.
    void setProjectController(const CVProjectController* controller);
    // The controller's list changed as a whole.
    void reload();

    // Makes the clipboard data of a dragged row; without it a drag carries
    // the row alone.
    using MimeDataFactory = std::function<QMimeData*(int row)>;
    void setMimeDataFactory(MimeDataFactory factory) { m_mimeDataFactory = std::move(factory); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

private:
    const CVProjectController* m_projects = nullptr;
    MimeDataFactory m_mimeDataFactory;
};

} // namespace corvale
