// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// A project controller wired to scripted stand-ins for the main controller,
// the project list and the label buttons, with its own settings, registry,
// notification centre and projects file in a temporary folder.

#include "Classes/CVUUIDManager.h"
#include "Classes/NotificationCenter.h"
#include "Classes/TimeStoreCategory.h"
#include "plist/SettingsKeys.h"
#include "plist/UserDefaults.h"
#include "projects/CVProjectController.h"
#include "projects/LabelViewControlling.h"
#include "projects/ProjectControllerHost.h"
#include "projects/ProjectListView.h"
#include "projects/ProjectsFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace corvale::testing {

struct ShownEntry
{
    QString categoryName; // empty for the whole store
    std::optional<std::vector<QByteArray>> childUUIDs;
    PlistArray* expansion = nullptr;
};

class FakeHost : public ProjectControllerHost
{
public:
    void showWithCategory(const std::shared_ptr<TimeStoreCategory>& category,
                          const std::optional<std::vector<QByteArray>>& childUUIDs,
                          PlistArray* expansion) override
    {
        shown.push_back({category ? category->name() : QString(), childUUIDs, expansion});
        lastCategory = category;
    }
    bool blockExpansionSaveWhileSearching() const override { return searching; }
    void branchUUIDs(const std::vector<QByteArray>& uuids) override { branched.push_back(uuids); }
    bool outlineIsShown() const override { return outlineShown; }

    std::vector<ShownEntry> shown;
    bool outlineShown = true;
    std::shared_ptr<TimeStoreCategory> lastCategory;
    std::vector<std::vector<QByteArray>> branched;
    bool searching = false;
};

class FakeListView : public ProjectListView
{
public:
    void reloadData() override { ++reloads; }
    int selectedRow() const override { return selected; }
    void selectRow(int row) override
    {
        if (row == selected)
            return;
        selected = row;
        if (controller)
            controller->selectionDidChange(row);
    }
    void scrollRowToVisible(int row) override { scrolledTo = row; }
    void editRow(int row) override { editing = row; }

    CVProjectController* controller = nullptr;
    int selected = -1;
    int reloads = 0;
    int scrolledTo = -1;
    int editing = -1;
};

class FakeLabels : public LabelViewControlling
{
public:
    void setProjectController(CVProjectController* c) override { controller = c; }
    void setSelectedTag(int tag) override { tags.push_back(tag); }

    CVProjectController* controller = nullptr;
    std::vector<int> tags;
};

inline QByteArray uuid(char c)
{
    return QByteArray(16, c);
}

inline PlistArray uuidArray(std::initializer_list<QByteArray> uuids)
{
    PlistArray array;
    for (const QByteArray& u : uuids)
        array.emplace_back(u);
    return array;
}

inline ProjectRecord project(const QString& label, std::initializer_list<QByteArray> members, int tag = 0)
{
    ProjectRecord record = ProjectRecord::withLabel(label);
    for (const QByteArray& u : members)
        record.addToSubtree(u);
    if (tag)
        record.setColorTag(tag);
    return record;
}

class ProjectControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        registry = std::make_unique<CVUUIDManager>(dir.filePath("CorvaleUUID.plist"));
        projectsPath = dir.filePath("Documents/Corvale Projects");
    }
    void TearDown() override { controller.reset(); }

    // Writes the projects file, then starts a controller on it.
    void start(const std::vector<ProjectRecord>& projects)
    {
        if (!projects.empty()) {
            ASSERT_TRUE(ProjectsFile::save(projectsPath, projects).ok());
        }
        controller = std::make_unique<CVProjectController>(
            host, list, ProjectControllerServices{defaults, *registry, notifications, projectsPath});
        list.controller = controller.get();
        controller->awakeFromNib();
    }

    std::vector<QString> savedLabels() const
    {
        std::vector<QString> saved;
        for (const ProjectRecord& record : ProjectsFile::load(projectsPath))
            saved.push_back(record.label());
        return saved;
    }

    QTemporaryDir dir;
    std::unique_ptr<CVUUIDManager> registry;
    UserDefaults defaults;
    NotificationCenter notifications;
    QString projectsPath;
    FakeHost host;
    FakeListView list;
    FakeLabels labels;
    std::unique_ptr<CVProjectController> controller;
};

} // namespace corvale::testing
