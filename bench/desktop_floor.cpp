// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The least a Qt desktop application can cost at rest, for bench/desktop-app
// to measure beside `corvale track`: a QApplication with its X connection and
// one 10 Hz timer that does nothing, as the tracker's poll wakes the process.
// With --window it also shows a window with a two-column list of 20 rows and
// a label, and puts a new time into one cell and into the label once a
// second, as the main window must at the least while a timer counts. With
// --core it is a QCoreApplication with the timer alone, no display at all:
// what the GUI adds is the difference of the two.
// Usage: desktop_floor [--window | --core]; SIGTERM ends it.

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

QString clock(qint64 seconds)
{
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

int main(int argc, char* argv[])
{
    const bool core = argc > 1 && QByteArray(argv[1]) == "--core";
    const bool window = argc > 1 && QByteArray(argv[1]) == "--window";
    if (core) {
        QCoreApplication application(argc, argv);
        QTimer poll;
        poll.setTimerType(Qt::PreciseTimer);
        poll.setInterval(100);
        QObject::connect(&poll, &QTimer::timeout, [] {});
        poll.start();
        return QCoreApplication::exec();
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("desktop_floor"));

    QMainWindow main;
    QStandardItemModel model(20, 2);
    QLabel* sum = nullptr;
    if (window) {
        for (int row = 0; row < model.rowCount(); ++row) {
            model.setData(model.index(row, 0), QStringLiteral("Application %1").arg(row));
            model.setData(model.index(row, 1), clock(row * 60));
            model.setData(model.index(row, 1), QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter),
                          Qt::TextAlignmentRole);
        }
        auto* pane = new QWidget;
        auto* layout = new QVBoxLayout(pane);
        auto* view = new QTreeView;
        view->setModel(&model);
        view->setUniformRowHeights(true);
        view->setRootIsDecorated(false);
        layout->addWidget(view, 1);
        sum = new QLabel(clock(0));
        layout->addWidget(sum);
        main.setCentralWidget(pane);
        main.setWindowTitle(QStringLiteral("desktop_floor"));
        main.resize(600, 500);
        main.show();
    }

    QElapsedTimer elapsed;
    elapsed.start();
    qint64 shown = 0;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    poll.setInterval(100);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const qint64 seconds = elapsed.elapsed() / 1000;
        if (!sum || seconds == shown)
            return;
        shown = seconds;
        model.setData(model.index(0, 1), clock(seconds));
        sum->setText(clock(seconds));
    });
    poll.start();
    return QApplication::exec();
}
