// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The preference window on its own, over a document in a temporary folder,
// for the end-to-end run on a private X display and for screenshots.
//
//   pref_window_preview [--config-home DIR] [--page General|Match] [--dark]
//                       [--sample-rules] [--edit-rule] [--empty-name]
//                       [--screenshot FILE.png]
//
// With --screenshot it saves the screen around the window (its frame from
// the window manager included) once the window has settled, and quits;
// otherwise it runs until the window is closed.

#include "resources/Translations.h"
#include "shell/AppPropertiesWindow.h"
#include "shell/PrefWindow.h"
#include "shell/RuleSet.h"
#include "tests/gui/PrefsTestSupport.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTableView>
#include <QTimer>

using namespace corvale;
using namespace corvale::testing;

namespace {

QPalette darkPalette()
{
    QPalette palette;
    const QColor window(0x2b, 0x2b, 0x2e), base(0x1e, 0x1e, 0x20), text(0xe8, 0xe8, 0xe8);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, QColor(0x26, 0x26, 0x29));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, QColor(0x35, 0x35, 0x39));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Highlight, QColor(0x2f, 0x6f, 0xc4));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, QColor(0x8a, 0x8a, 0x8f));
    palette.setColor(QPalette::Light, QColor(0x4a, 0x4a, 0x4f));
    palette.setColor(QPalette::Midlight, QColor(0x40, 0x40, 0x44));
    palette.setColor(QPalette::Mid, QColor(0x25, 0x25, 0x28));
    palette.setColor(QPalette::Dark, QColor(0x18, 0x18, 0x1a));
    palette.setColor(QPalette::Shadow, Qt::black);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(0x7a, 0x7a, 0x7f));
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    return palette;
}

void addSampleRules(UserDefaults& defaults)
{
    RuleSet rules;
    rules.save(nullptr, QStringLiteral("Mail"),
               {false, QStringLiteral("Post"), true, QStringLiteral("Work")});
    rules.save(nullptr, QStringLiteral("Terminal"), {false, QString(), false, QStringLiteral("Work, Build")});
    rules.save(nullptr, QStringLiteral("KeePassXC"), {true, QString(), false, QString()});
    rules.save(nullptr, QStringLiteral("Firefox"), {false, QStringLiteral("Web"), true, QString(), false});
    rules.save(nullptr, QStringLiteral("games"), {false, QString(), false, QString()});
    rules.setActive(QStringLiteral("games"), false);
    rules.writeTo(defaults);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // In the language of the environment, as the application is (LANGUAGE=en_XA for the pseudo-language).
    const Translations translations;
    QCommandLineParser parser;
    parser.addOptions(
        {{QStringLiteral("config-home"), QStringLiteral("Settings folder."), QStringLiteral("dir")},
         {QStringLiteral("page"), QStringLiteral("General or Match."), QStringLiteral("page")},
         {QStringLiteral("dark"), QStringLiteral("A dark palette.")},
         {QStringLiteral("sample-rules"), QStringLiteral("Store a few rules first.")},
         {QStringLiteral("edit-rule"), QStringLiteral("Open the sheet on the second rule.")},
         {QStringLiteral("empty-name"), QStringLiteral("Save a new rule without a name.")},
         {QStringLiteral("screenshot"), QStringLiteral("Save and quit."), QStringLiteral("file")}});
    parser.process(application);

    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(parser.isSet(QStringLiteral("dark")) ? darkPalette()
                                                                  : QApplication::style()->standardPalette());
    PrefsRig rig(parser.value(QStringLiteral("config-home")));
    rig.projectNames = {QStringLiteral("Work"), QStringLiteral("Home"), QStringLiteral("Build")};
    if (parser.isSet(QStringLiteral("sample-rules")))
        addSampleRules(*rig.defaults);
    if (parser.value(QStringLiteral("page")) == PrefWindow::kMatchPage) {
        rig.setup->editRules();
        rig.setup->ruleTableView()->selectRow(1);
    } else {
        rig.setup->showPrefWindow();
    }
    PrefWindow* window = rig.setup->prefWindow();
    window->move(40, 40);
    if (parser.isSet(QStringLiteral("edit-rule")))
        QTimer::singleShot(300, &application, [&] { rig.setup->editRule(); });
    if (parser.isSet(QStringLiteral("empty-name")))
        QTimer::singleShot(300, &application, [&] {
            rig.setup->addRule();
            rig.setup->saveRule();
        });

    const QString screenshot = parser.value(QStringLiteral("screenshot"));
    if (!screenshot.isEmpty()) {
        QTimer::singleShot(800, &application, [&] {
            QRect frame = window->frameGeometry();
            if (rig.setup->ruleWindow()->isVisible())
                frame |= rig.setup->ruleWindow()->frameGeometry();
            frame.adjust(-12, -12, 12, 12);
            const QPixmap shot =
                window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
            application.exit(shot.save(screenshot) ? 0 : 1);
        });
    }
    QObject::connect(&application, &QApplication::lastWindowClosed, &application, &QApplication::quit);
    return application.exec();
}
