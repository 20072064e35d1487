// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The rule editor through its controller: the rule sheet opened by Add, Edit
// (also a double-click) and Duplicate, saved, refused or cancelled, the
// table's "Active" column and Remove, each read back from the settings file
// by the command line in a process of its own.

#include "shell/AppPropertiesWindow.h"
#include "shell/CategoriesField.h"
#include "shell/PrefWindow.h"
#include "shell/PrivateTitlesField.h"
#include "shell/RuleTableModel.h"
#include "tests/gui/PrefsTestSupport.h"

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QCompleter>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

using namespace corvale;
using namespace corvale::testing;

namespace {

PlistValue rule(bool block, const QString& rename, bool enableRename, const QString& categories,
                std::optional<bool> active = std::nullopt, bool recordTitles = true)
{
    return PlistValue(
        RuleRecord{block, rename, enableRename, categories, recordTitles, active}.toDictionary());
}

// `corvale settings Ruleset` in another process: its header ("Ruleset = 2
// rules"), the rules as described, and each rule's record as stored.
struct Listing
{
    QString header;
    QStringList descriptions;
    QStringList records;
};

Listing rulesListing(PrefsRig& rig)
{
    Listing listing;
    const QStringList lines = rig.corvaleSettings({QStringLiteral("Ruleset")}).split(QLatin1Char('\n'));
    listing.header = lines.value(0);
    for (const QString& line : lines.mid(1)) {
        if (line.startsWith(QStringLiteral("        ")))
            listing.records << line.trimmed();
        else
            listing.descriptions << line.trimmed();
    }
    return listing;
}

PlistDictionary mailAndSafari()
{
    PlistDictionary rules;
    rules.insert(QStringLiteral("Mail"), rule(true, QString(), false, QString()));
    rules.insert(QStringLiteral("Safari"), rule(false, QStringLiteral("Web"), true, QStringLiteral("Home")));
    return rules;
}

// What the user does in the sheet; unset fields are left as the sheet shows them.
struct SheetInput
{
    std::optional<QString> name;
    std::optional<bool> block;
    std::optional<bool> renameOn;
    std::optional<QString> rename;
    std::optional<QString> categories;
    bool save = true;
    // The answer to "Replace the rule?", asked when the name is another rule's.
    std::optional<bool> replace = std::nullopt;
    std::optional<bool> recordTitles = std::nullopt;
    // The name is refused with a message; this one is typed then and saved.
    std::optional<QString> nameAfterRefusal = std::nullopt;
};

enum class Opening
{
    Add,
    Edit,
    DoubleClick,
    Duplicate
};

struct RuleCase
{
    std::string name;
    PlistDictionary initial;
    Opening opening = Opening::Add;
    QString selected; // the row's key, for Edit and Duplicate
    SheetInput input;
    QStringList stored;       // the records of `corvale settings Ruleset` afterwards, in table order
    QStringList descriptions; // the table afterwards, in its order
};

void PrintTo(const RuleCase& c, std::ostream* out)
{
    *out << c.name;
}

void replaceText(QLineEdit* field, const QString& text)
{
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

void setBox(QCheckBox* box, bool on)
{
    if (box->isChecked() != on)
        box->click();
}

} // namespace

std::vector<RuleCase> sheetCases()
{
    std::vector<RuleCase> cases;
    const QString mailBlocked =
        QStringLiteral(R"({"Block": true, "Rename": "", "EnableRename": false, "Categories": ""})");
    const QString safari =
        QStringLiteral(R"({"Block": false, "Rename": "Web", "EnableRename": true, "Categories": "Home"})");
    const QString blocked = QStringLiteral(" \u21D2 blocked");
    const QString safariShown = QStringLiteral("Safari \u21D2 Web (Home)");

    cases.push_back(RuleCase{"new_rule_blocked",
                             {},
                             Opening::Add,
                             {},
                             {QStringLiteral("Mail"), true, false, {}, {}, true},
                             {mailBlocked},
                             {QStringLiteral("Mail") + blocked}});
    cases.push_back(RuleCase{
        "new_rule_under_a_taken_name_replaces_it",
        mailAndSafari(),
        Opening::Add,
        {},
        {QStringLiteral("Safari"), false, false, {}, QStringLiteral("Play"), true, true},
        {mailBlocked,
         QStringLiteral(R"({"Block": false, "Rename": "", "EnableRename": false, "Categories": "Play"})")},
        {QStringLiteral("Mail") + blocked, QStringLiteral("Safari (Play)")}});
    cases.push_back(RuleCase{"edit_and_rename_the_old_key_goes",
                             mailAndSafari(),
                             Opening::Edit,
                             QStringLiteral("Mail"),
                             {QStringLiteral("Mail2"), {}, {}, {}, {}, true},
                             {mailBlocked, safari},
                             {QStringLiteral("Mail2") + blocked, safariShown}});
    cases.push_back(RuleCase{
        "edit_in_place_by_double_click",
        mailAndSafari(),
        Opening::DoubleClick,
        QStringLiteral("Mail"),
        {{}, false, true, QStringLiteral("Post"), QStringLiteral(" Work,, Admin ,Work"), true},
        {QStringLiteral(
             R"({"Block": false, "Rename": "Post", "EnableRename": true, "Categories": " Work,, Admin ,Work"})"),
         safari},
        {QStringLiteral("Mail \u21D2 Post (Work, Admin)"), safariShown}});
    cases.push_back(
        RuleCase{"duplicate_under_a_new_name_keeps_the_original",
                 mailAndSafari(),
                 Opening::Duplicate,
                 QStringLiteral("Safari"),
                 {QStringLiteral("Mail3"), {}, {}, {}, {}, true},
                 {mailBlocked, safari, safari},
                 {QStringLiteral("Mail") + blocked, QStringLiteral("Mail3 \u21D2 Web (Home)"), safariShown}});
    {
        SheetInput refused{{}, {}, {}, {}, {}, true};
        refused.nameAfterRefusal = QStringLiteral("Mail3");
        cases.push_back(
            RuleCase{"an_empty_name_is_refused_with_a_message",
                     mailAndSafari(),
                     Opening::Duplicate,
                     QStringLiteral("Mail"),
                     refused,
                     {mailBlocked, mailBlocked, safari},
                     {QStringLiteral("Mail") + blocked, QStringLiteral("Mail3") + blocked, safariShown}});
    }
    {
        SheetInput untitled{QStringLiteral("Firefox"), false, false, {}, {}, true};
        untitled.recordTitles = false;
        cases.push_back(RuleCase{"titles_left_out_are_stored_and_described",
                                 {},
                                 Opening::Add,
                                 {},
                                 untitled,
                                 {QStringLiteral(R"({"Block": false, "Rename": "", "EnableRename": false, )"
                                                 R"("Categories": "", "RecordTitles": false})")},
                                 {QStringLiteral("Firefox \u00B7 no titles")}});
    }
    PlistDictionary switchedOff;
    switchedOff.insert(QStringLiteral("Mail"), rule(true, QString(), false, QString(), false));
    cases.push_back(RuleCase{
        "saving_an_edited_rule_keeps_it_switched_off",
        switchedOff,
        Opening::Edit,
        QStringLiteral("Mail"),
        {QStringLiteral("Mail2"), false, true, QStringLiteral("Post"), {}, true},
        {QStringLiteral(R"({"Block": false, "Rename": "Post", "EnableRename": true, "Categories": "", )"
                        R"("Active": false})")},
        {QStringLiteral("Mail2 \u21D2 Post")}});
    cases.push_back(RuleCase{"a_duplicate_is_a_new_rule_switched_on",
                             switchedOff,
                             Opening::Duplicate,
                             QStringLiteral("Mail"),
                             {QStringLiteral("Mail2"), {}, {}, {}, {}, true},
                             {QStringLiteral(R"({"Block": true, "Rename": "", "EnableRename": false, )"
                                             R"("Categories": "", "Active": false})"),
                              mailBlocked},
                             {QStringLiteral("Mail") + blocked, QStringLiteral("Mail2") + blocked}});
    cases.push_back(RuleCase{
        "one_character_of_categories_is_a_timer_set",
        {},
        Opening::Add,
        {},
        {QStringLiteral("Mail"), false, false, {}, QStringLiteral("W"), true},
        {QStringLiteral(R"({"Block": false, "Rename": "", "EnableRename": false, "Categories": "W"})")},
        {QStringLiteral("Mail (W)")}});
    cases.push_back(RuleCase{
        "a_rename_switched_off_is_not_described",
        {},
        Opening::Add,
        {},
        {QStringLiteral("Mail"), false, false, QStringLiteral("Post"), QStringLiteral("Wo"), true},
        {QStringLiteral(R"({"Block": false, "Rename": "Post", "EnableRename": false, "Categories": "Wo"})")},
        {QStringLiteral("Mail (Wo)")}});
    cases.push_back(RuleCase{"rename_onto_another_rule_replaces_it_when_asked",
                             mailAndSafari(),
                             Opening::Edit,
                             QStringLiteral("Mail"),
                             {QStringLiteral("Safari"), {}, {}, {}, {}, true, true},
                             {mailBlocked},
                             {QStringLiteral("Safari") + blocked}});
    cases.push_back(RuleCase{"a_taken_name_not_replaced_keeps_both",
                             mailAndSafari(),
                             Opening::Duplicate,
                             QStringLiteral("Mail"),
                             {QStringLiteral("Safari"), {}, {}, {}, {}, true, false},
                             {mailBlocked, safari},
                             {QStringLiteral("Mail") + blocked, safariShown}});
    cases.push_back(RuleCase{"cancel_changes_nothing",
                             mailAndSafari(),
                             Opening::Edit,
                             QStringLiteral("Mail"),
                             {QStringLiteral("Other"), false, {}, {}, {}, false},
                             {mailBlocked, safari},
                             {QStringLiteral("Mail") + blocked, safariShown}});
    cases.push_back(RuleCase{"cancel_of_the_first_rule_leaves_Ruleset_unset",
                             {},
                             Opening::Add,
                             {},
                             {QStringLiteral("Mail"), {}, {}, {}, {}, false},
                             {},
                             {}});
    return cases;
}

class RuleSheetTest : public ::testing::TestWithParam<RuleCase>
{
};

INSTANTIATE_TEST_SUITE_P(Cases, RuleSheetTest, ::testing::ValuesIn(sheetCases()),
                         [](const ::testing::TestParamInfo<RuleCase>& test) { return test.param.name; });

TEST_P(RuleSheetTest, SavedOrCancelled)
{
    const RuleCase& c = GetParam();
    PrefsRig rig;
    if (!c.initial.isEmpty())
        rig.defaults->setObject(SettingsKeys::ruleset, PlistValue(c.initial));
    CVSetupController& setup = *rig.setup;
    setup.editRules();
    PrefWindow* window = setup.prefWindow();
    QTableView* table = setup.ruleTableView();
    AppPropertiesWindow* sheet = setup.ruleWindow();
    ASSERT_EQ(window->selectedPage(), PrefWindow::kMatchPage);

    if (!c.selected.isNull())
        table->selectRow(setup.ruleTableModel()->rowForKey(c.selected));
    switch (c.opening) {
    case Opening::Add:
        window->addRuleButton()->click();
        break;
    case Opening::Edit:
        window->editRuleButton()->click();
        break;
    case Opening::DoubleClick: {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const QModelIndex cell = setup.ruleTableModel()->index(setup.ruleTableModel()->rowForKey(c.selected),
                                                               RuleTableModel::DescriptionColumn);
        const QPoint centre = table->visualRect(cell).center();
        // A double-click is a click followed by the second press.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, centre);
        break;
    }
    case Opening::Duplicate:
        window->duplicateRuleButton()->click();
        break;
    }
    ASSERT_TRUE(sheet->isVisible());
    ASSERT_EQ(sheet->windowModality(), Qt::WindowModal);
    ASSERT_EQ(setup.originalEditName().has_value(),
              c.opening == Opening::Edit || c.opening == Opening::DoubleClick);
    ASSERT_EQ(sheet->ruleAppName()->text(),
              c.opening == Opening::Edit || c.opening == Opening::DoubleClick ? c.selected : QString());

    if (c.input.name)
        replaceText(sheet->ruleAppName(), *c.input.name);
    if (c.input.block)
        setBox(sheet->ruleBlockFromList(), *c.input.block);
    if (c.input.renameOn)
        setBox(sheet->ruleRenameCheckbox(), *c.input.renameOn);
    if (c.input.rename) {
        sheet->ruleRenameName()->setEnabled(true); // typed while it was on
        replaceText(sheet->ruleRenameName(), *c.input.rename);
        setup.renameBox();
    }
    if (c.input.categories)
        replaceText(sheet->ruleCategories(), *c.input.categories);
    if (c.input.recordTitles)
        setBox(sheet->ruleRecordTitles(), *c.input.recordTitles);
    if (c.input.nameAfterRefusal) {
        sheet->ruleCategories()->setFocus();
        sheet->saveButton()->click();
        ASSERT_TRUE(sheet->isVisible()) << "a rule without a name is not saved";
        ASSERT_TRUE(sheet->nameProblem()->isVisible());
        ASSERT_FALSE(sheet->nameProblem()->text().isEmpty());
        ASSERT_EQ(sheet->focusWidget(), sheet->ruleAppName());
        replaceText(sheet->ruleAppName(), *c.input.nameAfterRefusal);
        ASSERT_FALSE(sheet->nameProblem()->isVisible()) << "typing a name takes the message away";
    }
    (c.input.save ? sheet->saveButton() : sheet->cancelButton())->click();
    QMessageBox* question = sheet->findChild<QMessageBox*>();
    ASSERT_EQ(question != nullptr && question->isVisible(), c.input.replace.has_value());
    if (question) {
        ASSERT_EQ(question->defaultButton(), question->button(QMessageBox::Cancel));
        for (QAbstractButton* button : question->buttons()) {
            if ((question->buttonRole(button) == QMessageBox::DestructiveRole) == *c.input.replace)
                button->click();
        }
        ASSERT_EQ(sheet->isVisible(), !*c.input.replace); // kept open to choose another name
        if (sheet->isVisible())
            sheet->cancelButton()->click();
    }

    ASSERT_TRUE(!sheet->isVisible());
    ASSERT_TRUE(!setup.originalEditName().has_value());
    const Listing listing = rulesListing(rig);
    ASSERT_EQ(listing.records, c.stored);
    if (c.stored.isEmpty())
        ASSERT_EQ(listing.header, QStringLiteral("Ruleset = (not set)"));
    QStringList shown;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        shown << table->model()->index(row, RuleTableModel::DescriptionColumn).data().toString();
    ASSERT_EQ(shown, c.descriptions);
    // The command line describes the rules as the table does (off ones say so).
    QStringList described = listing.descriptions;
    described.replaceInStrings(QStringLiteral(" (switched off)"), QString());
    ASSERT_EQ(described, c.descriptions);
}

TEST(RuleEditorTest, EditAndDuplicateNeedASelection)
{
    PrefsRig rig;
    rig.defaults->setObject(SettingsKeys::ruleset, PlistValue(mailAndSafari()));
    rig.setup->editRules();
    PrefWindow* window = rig.setup->prefWindow();
    ASSERT_TRUE(!window->editRuleButton()->isEnabled());
    ASSERT_TRUE(!window->duplicateRuleButton()->isEnabled());
    ASSERT_TRUE(!window->removeRuleButton()->isEnabled());
    rig.setup->editRule();
    rig.setup->duplicateRule();
    rig.setup->removeRule();
    ASSERT_TRUE(!rig.setup->ruleWindow()->isVisible());
    ASSERT_EQ(rig.defaults->objectForKey(SettingsKeys::ruleset), PlistValue(mailAndSafari()));
    rig.setup->ruleTableView()->selectRow(0);
    ASSERT_TRUE(window->editRuleButton()->isEnabled());
    ASSERT_TRUE(window->duplicateRuleButton()->isEnabled());
    ASSERT_TRUE(window->removeRuleButton()->isEnabled());
}

TEST(RuleEditorTest, EnabledStatesFollowTheCheckboxes)
{
    PrefsRig rig;
    rig.setup->editRules();
    rig.setup->addRule();
    AppPropertiesWindow* sheet = rig.setup->ruleWindow();
    for (const bool block : {false, true}) {
        for (const bool rename : {false, true}) {
            const QByteArray state =
                QByteArray("block ") + (block ? "on" : "off") + ", rename " + (rename ? "on" : "off");
            setBox(sheet->ruleBlockFromList(), block);
            setBox(sheet->ruleRenameCheckbox(), rename);
            ASSERT_TRUE(sheet->ruleRenameName()->isEnabled() == rename) << state.constData();
            ASSERT_TRUE(sheet->ruleRenameCheckbox()->isEnabled()) << state.constData();
            ASSERT_TRUE(sheet->ruleCategories()->isEnabled() == !block) << state.constData();
            ASSERT_TRUE(sheet->ruleRenameLabel()->isEnabled() == !block) << state.constData();
            ASSERT_TRUE(sheet->ruleCategoriesLabel()->isEnabled() == !block) << state.constData();
            ASSERT_TRUE(sheet->ruleRecordTitles()->isEnabled() == !block) << state.constData();
        }
    }
    // Add keeps the checkboxes as they were, titles excepted, which a new
    // rule keeps; the states follow them when the sheet shows again.
    setBox(sheet->ruleRecordTitles(), false);
    sheet->cancelButton()->click();
    sheet->ruleRenameName()->setEnabled(false);
    rig.setup->addRule();
    ASSERT_TRUE(sheet->ruleRecordTitles()->isChecked());
    ASSERT_TRUE(sheet->ruleBlockFromList()->isChecked());
    ASSERT_TRUE(sheet->ruleRenameCheckbox()->isChecked());
    ASSERT_TRUE(sheet->ruleRenameName()->isEnabled());
    ASSERT_TRUE(!sheet->ruleCategories()->isEnabled());
    ASSERT_TRUE(sheet->ruleAppName()->text().isEmpty());

    // Filling from a record sets both checkboxes and the rename field's state.
    rig.setup->loadRuleWithDict(
        rule(false, QStringLiteral("Post"), false, QStringLiteral("Work")).toDictionary());
    ASSERT_TRUE(!sheet->ruleBlockFromList()->isChecked());
    ASSERT_TRUE(!sheet->ruleRenameCheckbox()->isChecked());
    ASSERT_TRUE(!sheet->ruleRenameName()->isEnabled());
    ASSERT_EQ(sheet->ruleRenameName()->text(), QStringLiteral("Post"));
    ASSERT_EQ(sheet->ruleCategories()->text(), QStringLiteral("Work"));
    rig.setup->loadRuleWithDict(rule(false, {}, false, {}, std::nullopt, false).toDictionary());
    ASSERT_TRUE(!sheet->ruleRecordTitles()->isChecked());
    rig.setup->loadRuleWithDict({});
    ASSERT_TRUE(sheet->ruleRecordTitles()->isChecked());
    ASSERT_EQ(sheet->ruleRenameName()->text(), QString());
    ASSERT_EQ(sheet->ruleCategories()->text(), QString());
}

TEST(RuleEditorTest, ActiveColumnWritesOnlyThatRule)
{
    PrefsRig rig;
    rig.defaults->setObject(SettingsKeys::ruleset, PlistValue(mailAndSafari()));
    rig.setup->editRules();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(rig.setup->prefWindow()));
    QTableView* table = rig.setup->ruleTableView();
    table->selectRow(1);
    QAbstractItemModel* model = table->model();
    const QModelIndex mailActive = model->index(0, RuleTableModel::ActiveColumn);
    ASSERT_EQ(mailActive.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    ASSERT_TRUE(model->flags(mailActive) & Qt::ItemIsUserCheckable);
    ASSERT_TRUE(!(model->flags(model->index(0, RuleTableModel::DescriptionColumn)) & Qt::ItemIsEditable));

    // Unticked as the user does it: a click on the check box.
    QStyleOptionViewItem option;
    option.initFrom(table);
    option.rect = table->visualRect(mailActive);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = table->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, table);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, box.center());
    ASSERT_EQ(mailActive.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    const Listing listing = rulesListing(rig);
    ASSERT_EQ(listing.records,
              (QStringList{QStringLiteral(R"({"Block": true, "Rename": "", "EnableRename": false, )"
                                          R"("Categories": "", "Active": false})"),
                           QStringLiteral(R"({"Block": false, "Rename": "Web", "EnableRename": true, )"
                                          R"("Categories": "Home"})")}));
    ASSERT_EQ(listing.descriptions.value(0), QStringLiteral("Mail \u21D2 blocked (switched off)"));
    ASSERT_EQ(table->selectionModel()->selectedRows().value(0).row(), 1); // the rows stayed
    ASSERT_TRUE(!model->setData(model->index(0, RuleTableModel::DescriptionColumn), QStringLiteral("x"),
                                Qt::EditRole));
}

TEST(RuleEditorTest, RemoveTakesTheSelectedRuleOut)
{
    PrefsRig rig;
    PlistDictionary rules = mailAndSafari();
    rules.insert(QStringLiteral("Terminal"), rule(false, QString(), false, QString()));
    rig.defaults->setObject(SettingsKeys::ruleset, PlistValue(rules));
    rig.setup->editRules();
    rig.setup->ruleTableView()->selectRow(1);
    rig.setup->prefWindow()->removeRuleButton()->click();
    ASSERT_EQ(rig.setup->ruleTableModel()->ruleSet().sortedKeys(),
              (QStringList{QStringLiteral("Mail"), QStringLiteral("Terminal")}));
    ASSERT_EQ(rulesListing(rig).records,
              (QStringList{QStringLiteral(R"({"Block": true, "Rename": "", "EnableRename": false, )"
                                          R"("Categories": ""})"),
                           QStringLiteral(R"({"Block": false, "Rename": "", "EnableRename": false, )"
                                          R"("Categories": ""})")}));
    // The row that took its place is selected, so Remove can go on.
    ASSERT_EQ(rig.setup->ruleTableView()->selectionModel()->selectedRows().value(0).row(), 1);
}

TEST(RuleEditorTest, DescriptionsAndOrder)
{
    PrefsRig rig;
    PlistDictionary rules;
    rules.insert(QStringLiteral("cherry"), rule(false, QStringLiteral("Red"), true, QString()));
    rules.insert(QStringLiteral("Banana"), rule(false, QString(), false, QStringLiteral("Fruit, Yellow")));
    rules.insert(QStringLiteral("apple"), rule(false, QStringLiteral("Green"), false, QStringLiteral("X")));
    rules.insert(QStringLiteral("Apple"), PlistValue(QStringLiteral("not a record")));
    // Blocking leaves nothing else to say; an empty rename changes nothing.
    rules.insert(QStringLiteral("KeePassXC"),
                 rule(true, QStringLiteral("Vault"), true, QStringLiteral("Work"), std::nullopt, false));
    rules.insert(QStringLiteral("Editor"), rule(false, QString(), true, QStringLiteral(" , ")));
    rules.insert(QStringLiteral("Firefox"), rule(false, QString(), false, QString(), std::nullopt, false));
    rules.insert(QStringLiteral("Mail"), rule(false, QStringLiteral("Post"), true,
                                              QStringLiteral("Work, Admin"), std::nullopt, false));
    // The sheet saves no rule without a name; one found in a file stays readable.
    rules.insert(QString(), rule(true, QString(), false, QString()));
    rig.defaults->setObject(SettingsKeys::ruleset, PlistValue(rules));
    RuleTableModel* model = rig.setup->ruleTableModel();
    QStringList shown;
    for (int row = 0; row < model->rowCount(); ++row)
        shown << model->index(row, RuleTableModel::DescriptionColumn).data().toString();
    ASSERT_EQ(shown, (QStringList{QStringLiteral(" \u21D2 blocked"), QStringLiteral("Apple"),
                                  QStringLiteral("apple (X)"), QStringLiteral("Banana (Fruit, Yellow)"),
                                  QStringLiteral("cherry \u21D2 Red"), QStringLiteral("Editor"),
                                  QStringLiteral("Firefox \u00B7 no titles"),
                                  QStringLiteral("KeePassXC \u21D2 blocked"),
                                  QStringLiteral("Mail \u21D2 Post (Work, Admin) \u00B7 no titles")}));
    ASSERT_EQ(model->headerData(RuleTableModel::ActiveColumn, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Active"));
    ASSERT_EQ(RuleTableModel::columnIdentifier(RuleTableModel::DescriptionColumn),
              QStringLiteral("Description"));

    // A value that is no dictionary at all reads as no rules.
    rig.defaults->setObject(SettingsKeys::ruleset, PlistValue(QStringLiteral("junk")));
    ASSERT_EQ(model->rowCount(), 0);
}

TEST(RuleEditorTest, CategoriesOfferProjectNames)
{
    PrefsRig rig;
    rig.projectNames = {QStringLiteral("Work"), QStringLiteral("Home"), QStringLiteral("Writing")};
    rig.setup->editRules();
    rig.setup->addRule();
    CategoriesField* field = rig.setup->ruleWindow()->ruleCategories();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("Home, w"));
    ASSERT_EQ(field->completer()->completionPrefix(), QStringLiteral("w"));
    ASSERT_EQ(field->completer()->completionCount(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(field->completer()->popup()->isVisible()); }));
    QAbstractItemView* popup = field->completer()->popup();
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    ASSERT_EQ(field->text(), QStringLiteral("Home, Work"));
    // Any text is accepted.
    replaceText(field, QStringLiteral("Nothing known"));
    ASSERT_EQ(field->text(), QStringLiteral("Nothing known"));
    ASSERT_EQ(CategoriesField::withLastNameReplaced(QStringLiteral("Wo"), QStringLiteral("Work")),
              QStringLiteral("Work"));
}

TEST(RuleEditorTest, ModelPassesTheTester)
{
    PrefsRig rig;
    RuleTableModel* model = rig.setup->ruleTableModel();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    rig.defaults->setObject(SettingsKeys::ruleset, PlistValue(mailAndSafari()));
    model->setData(model->index(1, RuleTableModel::ActiveColumn), Qt::Unchecked, Qt::CheckStateRole);
    rig.setup->editRules();
    rig.setup->ruleTableView()->selectRow(0);
    rig.setup->removeRule();
    ASSERT_EQ(model->rowCount(), 1);
}

TEST(RuleEditorTest, PrivateTitlesAreTypedAndFollowTheSetting)
{
    PrefsRig rig;
    rig.setup->editRules();
    PrivateTitlesField* field = rig.setup->prefWindow()->privateTitles();
    ASSERT_EQ(field->text(), QStringLiteral("Private Browsing, Incognito, InPrivate"));
    field->setFocus();
    replaceText(field, QStringLiteral(" Private Browsing,, Secret diary ,Private Browsing"));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(rig.corvaleSettings({QStringLiteral("privateTitlePatterns")}),
              QStringLiteral("privateTitlePatterns = Private Browsing, Secret diary"));
    ASSERT_EQ(field->text(), QStringLiteral("Private Browsing, Secret diary"));
    // Changed elsewhere: shown at once.
    rig.defaults->setObject(SettingsKeys::privateTitlePatterns,
                            PlistValue(PlistArray{PlistValue(QStringLiteral("Incognito"))}));
    ASSERT_EQ(field->text(), QStringLiteral("Incognito"));
}
