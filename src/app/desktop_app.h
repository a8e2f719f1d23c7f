// SPDX-License-Identifier: MIT
#pragma once

/** Runs Pelorin as the tray app; returns the process exit code. */
int runDesktopApp(int argc, char *argv[]);
