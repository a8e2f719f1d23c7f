// SPDX-License-Identifier: MIT
#pragma once

class QString;

/**
 * Runs Pelorin as the tray app; returns the process exit code: 0, or 2 for
 * bad usage, after printing `usage` (the whole program's, commands included).
 */
int runDesktopApp(int argc, char *argv[], const QString &usage);
