#include "platform/x11/X11ClientWindow.h"

#include "platform/x11/ProcessExecutable.h"

namespace corvale {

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

WindowRecord X11ClientWindow::record() const
{
    WindowRecord record;
    record.layer = layer;
    record.ownerProcessId = processId;
    record.windowNumber = id;
    record.title = title();
    record.ownerName = ownerName();
    return record;
}

} // namespace corvale
