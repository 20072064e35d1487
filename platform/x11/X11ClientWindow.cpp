// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "platform/x11/X11ClientWindow.h"

#include "platform/DesktopEntryNames.h"
#include "platform/x11/ProcessExecutable.h"
#include "platform/x11/X11PropertyValues.h"

#include <algorithm>

namespace corvale {

std::pair<xcb_atom_t, std::uint32_t> X11ClientWindow::property(Field field, const X11Atoms& atoms)
{
    switch (field) {
    case Name:
        return {XCB_ATOM_WM_NAME, x11property::MaxTitleBytes / 4};
    case NetName:
        return {atoms.netWmName, x11property::MaxTitleBytes / 4};
    case Class:
        return {XCB_ATOM_WM_CLASS, 256};
    case Pid:
        return {atoms.netWmPid, 1};
    case Type:
        return {atoms.netWmWindowType, 32};
    case State:
        return {atoms.netWmState, 32};
    default:
        return {XCB_ATOM_NONE, 0};
    }
}

bool X11ClientWindow::apply(Field field, const xcb_get_property_reply_t* reply, const X11Atoms& atoms)
{
    switch (field) {
    case Name:
        wmName = x11property::text(reply, atoms, false);
        break;
    case NetName:
        netWmName = x11property::text(reply, atoms, true);
        break;
    case Class: {
        x11property::WindowClass names = x11property::wmClass(reply);
        wmInstance = std::move(names.instance);
        wmClass = std::move(names.className);
        break;
    }
    case Type: {
        const auto types = x11property::list32(reply);
        layer = atoms.layerForWindowTypes(types.data(), static_cast<int>(types.size()));
        desktop = std::find(types.begin(), types.end(), atoms.typeDesktop) != types.end();
        break;
    }
    case State: {
        const auto states = x11property::list32(reply);
        hidden = std::find(states.begin(), states.end(), atoms.netWmStateHidden) != states.end();
        break;
    }
    case Pid: {
        const auto pid = x11property::cardinal(reply);
        if (!pid || *pid == 0)
            return false;
        setProcessId(*pid);
        break;
    }
    default:
        break;
    }
    return true;
}

void X11ClientWindow::setProcessId(std::int64_t pid)
{
    if (processId != pid)
        executablePath = ProcessExecutable::pathForProcess(pid);
    processId = pid;
}

std::optional<QString> X11ClientWindow::title() const
{
    if (netWmName && !netWmName->isEmpty())
        return netWmName;
    if (wmName && !wmName->isEmpty())
        return wmName;
    return std::nullopt;
}

QString X11ClientWindow::ownerName() const
{
    return wmClass.isEmpty() ? ProcessExecutable::baseName(executablePath) : wmClass;
}

QString X11ClientWindow::entryName(DesktopEntryNames& names) const
{
    KeptEntryName& kept = m_entryName;
    const bool same = kept.names == &names && kept.reads == names.reads() && kept.instance == wmInstance &&
                      kept.className == wmClass;
    // A miss is looked for again as often as the entries allow.
    if (same && (!kept.name.isEmpty() || !names.recheckDue()))
        return kept.name;
    kept.name = names.nameForWindowClass(wmInstance, wmClass);
    kept.names = &names;
    kept.reads = names.reads();
    kept.instance = wmInstance;
    kept.className = wmClass;
    return kept.name;
}

QString X11ClientWindow::programName(DesktopEntryNames* names) const
{
    const QString named = names ? entryName(*names) : QString();
    return named.isEmpty() ? ownerName() : named;
}

WindowRecord X11ClientWindow::record(DesktopEntryNames* names) const
{
    WindowRecord record;
    record.layer = layer;
    record.ownerProcessId = processId;
    record.windowNumber = id;
    record.title = title();
    record.ownerName = programName(names);
    record.desktop = desktop;
    return record;
}

} // namespace corvale
