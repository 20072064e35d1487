// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Hands the memory freed after a large, short-lived structure (a parsed
// database file) back to the system. The allocator keeps freed pages below
// the top of the heap resident; after a load they would stay counted against
// the process for as long as it runs.

namespace corvale::FreedMemory {

void returnToSystem();

} // namespace corvale::FreedMemory
