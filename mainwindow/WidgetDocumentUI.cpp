// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/WidgetDocumentUI.h"

#include "base/Localized.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace corvale {

namespace {

// Shows the dialog modal to its window and hands its answer on once.
template <typename Dialog, typename Answer> void openModal(Dialog* dialog, QWidget* window, Answer answer)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [dialog, answer](int result) { answer(dialog, result); });
    dialog->open();
}

} // namespace

void WidgetDocumentUI::runSavePanel(const SavePanelRequest& request, PathHandler done)
{
    auto* dialog =
        new QFileDialog(m_window, request.message.isEmpty()
                                      ? corvale::localized("Save", "the title of the file dialog that saves")
                                      : request.message);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    if (!request.allowedSuffixes.isEmpty()) {
        QStringList patterns;
        for (const QString& suffix : request.allowedSuffixes)
            patterns.append(QStringLiteral("*.") + suffix);
        dialog->setNameFilter(patterns.join(QLatin1Char(' ')));
        dialog->setDefaultSuffix(request.allowedSuffixes.first());
    }
    if (!request.startPath.isEmpty())
        dialog->selectFile(request.startPath);
    openModal(dialog, m_window, [done](QFileDialog* d, int result) {
        if (result == QDialog::Accepted && !d->selectedFiles().isEmpty())
            done(d->selectedFiles().first());
        else
            done(std::nullopt);
    });
}

void WidgetDocumentUI::runOpenPanel(const OpenPanelRequest& request, PathHandler done)
{
    auto* dialog =
        new QFileDialog(m_window, corvale::localized("Open", "the title of the file dialog that opens"),
                        request.startDirectory);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(request.chooseDirectories ? QFileDialog::Directory : QFileDialog::ExistingFile);
    dialog->setOption(QFileDialog::ShowDirsOnly, request.chooseDirectories);
    dialog->setOption(QFileDialog::ReadOnly, !request.canCreateDirectories);
    openModal(dialog, m_window, [done](QFileDialog* d, int result) {
        if (result == QDialog::Accepted && !d->selectedFiles().isEmpty())
            done(d->selectedFiles().first());
        else
            done(std::nullopt);
    });
}

void WidgetDocumentUI::confirm(const Confirmation& question, ConfirmationHandler done)
{
    auto* box = new QMessageBox(QMessageBox::Warning, question.title, question.title, QMessageBox::NoButton,
                                m_window);
    box->setInformativeText(question.informativeText);
    QPushButton* destructive = box->addButton(question.destructiveButton, QMessageBox::DestructiveRole);
    QPushButton* safe = box->addButton(question.safeButton, QMessageBox::RejectRole);
    box->setDefaultButton(safe);
    box->setEscapeButton(safe);
    destructive->setAutoDefault(false);
    openModal(box, m_window,
              [done, destructive](QMessageBox* b, int) { done(b->clickedButton() == destructive); });
}

void WidgetDocumentUI::showError(const QString& message, const QString& detail)
{
    auto* box = new QMessageBox(QMessageBox::Critical, message, message, QMessageBox::Ok, m_window);
    box->setInformativeText(detail);
    openModal(box, m_window, [](QMessageBox*, int) {});
}

WidgetDocumentUI::~WidgetDocumentUI()
{
    // The context lives until no thread can post to it; what was posted goes with it.
    for (Background& running : m_background)
        running.thread.join();
    m_context.reset();
}

void WidgetDocumentUI::runInBackground(Work work, Work then)
{
    // Threads that ended are joined as new ones start.
    m_background.remove_if([](Background& ended) {
        if (!ended.done->load())
            return false;
        ended.thread.join();
        return true;
    });
    auto done = std::make_shared<std::atomic<bool>>(false);
    QObject* context = m_context.get();
    m_background.push_back(
        {std::thread([work = std::move(work), then = std::move(then), context, done]() mutable {
             work();
             QMetaObject::invokeMethod(context, std::move(then), Qt::QueuedConnection);
             done->store(true);
         }),
         done});
}

void WidgetDocumentUI::revealInFileViewer(const QString& path)
{
    const QFileInfo info(path);
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(info.isDir() ? info.absoluteFilePath() : info.absolutePath()));
}

} // namespace corvale
