// SPDX-License-Identifier: MIT
#pragma once

class QObject;

/**
 * Makes SIGTERM, SIGINT and SIGHUP end the app through QCoreApplication::quit,
 * the same path as the Quit button, so a logout or Ctrl+C still saves what the
 * monitor remembers. Call once, after the application object exists.
 */
void quitOnTerminationSignals(QObject *context);
