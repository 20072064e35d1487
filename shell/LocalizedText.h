// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The fixed texts of the windows, looked up in the localisation table.

#include "resources/Localization.h"

namespace corvale {

inline QString localized(const char* english)
{
    return localizedString(QString::fromUtf8(english));
}

} // namespace corvale
