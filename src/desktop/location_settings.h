// SPDX-License-Identifier: MIT
#pragma once

#include "location_authorizer.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

/**
 * The command that opens this desktop's location privacy settings, if the
 * desktop has such a page and its settings program is installed.
 * `currentDesktop` is XDG_CURRENT_DESKTOP (colon-separated names);
 * `findExecutable` resolves a program name to a path, empty when absent.
 */
[[nodiscard]] std::optional<SettingsCommand> locationSettingsCommand(
    const QString &currentDesktop, const std::function<QString(const QString &)> &findExecutable);

/** This machine's authorizer: the Linux source, the desktop's settings command, QProcess::startDetached. */
[[nodiscard]] std::unique_ptr<LocationAuthorizer> makeLocationAuthorizer(QObject *parent = nullptr);
