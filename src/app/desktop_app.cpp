// SPDX-License-Identifier: MIT
#include "desktop_app.h"

#include "command_line.h"

#include <cstdio>

int runDesktopApp(int, char *[])
{
    std::fputs("pelorin: the tray app is not part of this build yet; see 'pelorin --help'.\n", stderr);
    return CommandLine::exitUsage;
}
