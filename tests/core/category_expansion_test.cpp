// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/OutlineExpansion.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace corvale;

namespace {

// An outline over a small tree: only the children of expanded items are rows.
class FakeOutline : public ExpandableOutline
{
public:
    struct Item
    {
        QByteArray uuid;
        std::vector<Item> children;
        bool expanded = false;
    };

    explicit FakeOutline(std::vector<Item> roots) : m_roots(std::move(roots)) {}

    int numberOfRows() const override { return static_cast<int>(visibleRows().size()); }
    QByteArray uuidOfItemAtRow(int row) const override { return visibleRows().at(row)->uuid; }
    void expandItemAtRow(int row, bool withDescendants) override
    {
        Item* item = visibleRows().at(row);
        expansionCalls.push_back(item->uuid);
        std::function<void(Item&, bool)> expand = [&](Item& it, bool deep) {
            if (!it.children.empty())
                it.expanded = true;
            if (deep) {
                for (Item& child : it.children)
                    expand(child, true);
            }
        };
        expand(*item, withDescendants);
    }

    std::vector<QByteArray> expandedUUIDs() const
    {
        std::vector<QByteArray> out;
        std::function<void(const Item&)> walk = [&](const Item& it) {
            if (it.expanded)
                out.push_back(it.uuid);
            for (const Item& child : it.children)
                walk(child);
        };
        for (const Item& root : m_roots)
            walk(root);
        return out;
    }

    std::vector<QByteArray> expansionCalls;

private:
    std::vector<Item*> visibleRows() const
    {
        std::vector<Item*> rows;
        std::function<void(Item&)> walk = [&](Item& it) {
            rows.push_back(&it);
            if (it.expanded) {
                for (Item& child : it.children)
                    walk(child);
            }
        };
        for (Item& root : m_roots)
            walk(root);
        return rows;
    }

    mutable std::vector<Item> m_roots;
};

QByteArray id(const char* s)
{
    return QByteArray(s);
}

PlistArray uuidList(std::initializer_list<const char*> ids)
{
    PlistArray list;
    for (const char* s : ids)
        list.emplace_back(QByteArray(s));
    return list;
}

// Mail (windows Inbox, Drafts), Editor (windows Report, Notes with a nested Notes/Page),
// and a lone Terminal.
FakeOutline sampleOutline()
{
    using Item = FakeOutline::Item;
    return FakeOutline({
        Item{id("mail"), {Item{id("inbox"), {}}, Item{id("drafts"), {}}}},
        Item{id("editor"), {Item{id("report"), {}}, Item{id("notes"), {Item{id("page"), {}}}}}},
        Item{id("terminal"), {}},
    });
}

TEST(OutlineExpansion, RestoresRememberedRowsAndForgetsTheRestInPlace)
{
    struct Case
    {
        const char* what;
        PlistArray remembered;
        std::vector<QByteArray> expectedExpanded;
        PlistArray expectedList;
    };
    const std::vector<Case> cases = {
        {"a UUID that names no row is forgotten",
         uuidList({"gone", "mail"}),
         {id("mail")},
         uuidList({"mail"})},
        {"a row inside a collapsed row is never reached",
         uuidList({"notes", "mail"}),
         {id("mail")},
         uuidList({"mail"})},
        {"a nested row is reached once its parent opens, in list order",
         uuidList({"editor", "notes", "inbox"}),
         {id("editor"), id("notes")},
         uuidList({"editor", "notes"})},
        {"duplicates beyond the first are dropped",
         uuidList({"mail", "mail", "editor", "mail"}),
         {id("mail"), id("editor")},
         uuidList({"mail", "editor"})},
        {"values that are not UUIDs are dropped",
         PlistArray{PlistValue(QStringLiteral("mail")), PlistValue(7)},
         {},
         PlistArray{}},
        {"an empty list expands nothing", PlistArray{}, {}, PlistArray{}},
    };
    for (const Case& c : cases) {
        FakeOutline outline = sampleOutline();
        PlistArray list = c.remembered;
        OutlineExpansion::apply(outline, false, &list);
        EXPECT_EQ(outline.expandedUUIDs(), c.expectedExpanded) << c.what;
        EXPECT_EQ(list, c.expectedList) << c.what;
    }
}

TEST(OutlineExpansion, WithoutAListEveryReachedRowOpensAtEveryDepth)
{
    FakeOutline outline = sampleOutline();
    OutlineExpansion::apply(outline, false, nullptr);
    EXPECT_EQ(outline.expandedUUIDs(), (std::vector<QByteArray>{id("mail"), id("editor"), id("notes")}));
    // The walk expands row by row (the outline's expansion notices then record each row).
    EXPECT_EQ(outline.expansionCalls.size(), 8u);
}

TEST(OutlineExpansion, WhileSearchingEverythingOpensAndTheListIsUntouched)
{
    FakeOutline outline = sampleOutline();
    PlistArray list = uuidList({"gone", "terminal"});
    OutlineExpansion::apply(outline, true, &list);
    EXPECT_EQ(outline.expandedUUIDs(), (std::vector<QByteArray>{id("mail"), id("editor"), id("notes")}));
    EXPECT_EQ(list, uuidList({"gone", "terminal"}));
}

} // namespace
