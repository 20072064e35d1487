# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""python3-dbusmock is Debian's, for the system Python: a script that needs it
and runs under another Python starts again under /usr/bin/python3. Imported
first, before `dbus`."""

import os
import sys

try:
    import dbus  # noqa: F401
    import dbusmock  # noqa: F401
except ImportError:
    if sys.executable != "/usr/bin/python3" and os.path.exists("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3", *sys.argv])
    print("python3-dbusmock is not installed (scripts/setup installs it)", file=sys.stderr)
    sys.exit(1)
