// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/TimeStoreWindow.h"

#include "Classes/TimeStoreApp.h"

namespace corvale {
namespace {

const QLatin1StringView kWindowClassName("TimeStoreWindow");

} // namespace

TimeStoreWindow::TimeStoreWindow(CVUUIDManager& registry, const QString& name, WindowElement element)
    : TimeStoreNode(registry, kWindowClassName, name, 0.0), m_windowElement(element)
{}

TimeStoreWindow::TimeStoreWindow(CVUUIDManager& registry, const PlistDictionary& dictionary)
    : TimeStoreNode(registry, kWindowClassName, dictionary)
{}

TimeStoreWindow::TimeStoreWindow(CVUUIDManager& registry, const DatabaseNodeRecord& record)
    : TimeStoreNode(registry, kWindowClassName, record)
{}

TimeStoreWindow::TimeStoreWindow(CVUUIDManager& registry, const DatabaseNodeRecord& record,
                                 RegisteredLater later)
    : TimeStoreNode(registry, kWindowClassName, record, later)
{}

TimeStoreWindow::~TimeStoreWindow() = default;

QLatin1StringView TimeStoreWindow::className() const
{
    return kWindowClassName;
}

void TimeStoreWindow::setWindowElement(WindowElement element)
{
    if (element)
        changeWindowElement(element);
}

void TimeStoreWindow::clearWindowElement()
{
    changeWindowElement(std::nullopt);
}

void TimeStoreWindow::changeWindowElement(WindowElement element)
{
    if (element == m_windowElement)
        return;
    const WindowElement oldElement = m_windowElement;
    m_windowElement = element;
    if (m_application)
        m_application->windowElementChanged(this, oldElement);
}

TimeStoreChanges* TimeStoreWindow::storeChanges() const
{
    return m_application ? m_application->storeChanges() : nullptr;
}

QString TimeStoreWindow::description() const
{
    return QStringLiteral("(%1 -> %2)").arg(name(), QString::number(activeTime(), 'f', 6));
}

void TimeStoreWindow::shownNameChanged()
{
    TimeStoreNode::shownNameChanged();
    if (m_application)
        m_application->forgetWindowsMatching();
}

void TimeStoreWindow::nameChanged(const QString& oldName)
{
    if (m_application)
        m_application->refileRenamedWindow(this, oldName);
}

} // namespace corvale
