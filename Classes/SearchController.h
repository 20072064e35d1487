// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The main window's search field, cutoff control and the switch between "All
// Timers" and a project, as the controller's actions run them. The window's
// side (bindings, tree controllers, the outline) is an interface, so that the
// window calls these actions and the tests drive them without widgets.

#include "Classes/OutlineExpansion.h"
#include "plist/PropertyList.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace corvale {

class TimeStoreCategory;
class TimeTracker;

// What the actions need of the main window.
class MainOutlineBindings
{
public:
    virtual ~MainOutlineBindings() = default;

    // The outline's own bindings: the "Time Spent" column's value, the
    // "Program" column's editable and value, sort descriptors, selection
    // index paths and content.
    virtual void detachOutlineBindings() = 0;
    // Binds them to the tree controller now feeding the outline: the
    // application tree controller, or the category tree controller.
    virtual void bindOutline(bool toApplicationTreeController) = 0;
    // The application tree controller's "contentSet", bound to the tracker's "timeSet".
    virtual void detachApplicationContent() = 0;
    virtual void bindApplicationContentToTracker() = 0;
    // The category tree controller's "contentArray", bound to the category's "children".
    virtual void detachCategoryContent() = 0;
    virtual void bindCategoryContent(const std::shared_ptr<TimeStoreCategory>& category) = 0;

    virtual QString searchFieldString() const = 0;
    virtual ExpandableOutline& outline() = 0;
    // Collapses every row with all its descendants.
    virtual void collapseAllRows() = 0;
    // The project controller shows its selected entry again (through showWithCategory).
    virtual void refreshProject() = 0;
    virtual void refreshTimeSum() = 0;
    // The text beside the cutoff control.
    virtual void showCutoffValue(const QString& clockText) = 0;
};

class SearchController
{
public:
    SearchController(TimeTracker& tracker, MainOutlineBindings& window);

    // The search field's action, with the field's string: the shown store is
    // searched, and while the string is not empty every row opens and
    // expansions are not remembered.
    void searchText(const QString& fieldString);
    // A control's action: the tracker searches for its string.
    void setSearchString(const QString& controlString);
    // The cutoff control's action: the tracker's cutoff, shown as a clock text.
    void setCutoffValue(float seconds);

    // Shows a project through its category and members, or the whole store
    // without a category, and restores the remembered expansion (the record's
    // live list; nullptr when it has none: every row opens).
    void showWithCategory(const std::shared_ptr<TimeStoreCategory>& category,
                          const std::optional<std::vector<QByteArray>>& childUUIDs, PlistArray* expansion);

    // True while a search string is shown: expansions are then not remembered.
    bool blockExpansionSaveWhileSearching() const { return m_blockExpansionSaveWhileSearching; }
    // True while "All Timers" is shown.
    bool mainItemIsSelected() const { return m_mainItemIsSelected; }
    // The store the search field searches: the shown category, or the tracker
    // when this is null.
    const std::shared_ptr<TimeStoreCategory>& searchingCategory() const { return m_searchingCategory; }

private:
    void giveSearchStringToShownStore(const QString& searchString);

    TimeTracker& m_tracker;
    MainOutlineBindings& m_window;
    std::shared_ptr<TimeStoreCategory> m_searchingCategory;
    bool m_blockExpansionSaveWhileSearching = false;
    bool m_mainItemIsSelected = true;
};

} // namespace corvale
