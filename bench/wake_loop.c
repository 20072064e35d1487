// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

/* The floor under any tracker that polls at the rate the engine needs: a
   process that does nothing but wake ten times a second. scripts/bench-track
   measures it beside `corvale track`. Runs until it is ended by a signal. */

#include <time.h>

int main(void)
{
    const struct timespec tenth = {0, 100000000L};
    for (;;)
        nanosleep(&tenth, 0);
}
