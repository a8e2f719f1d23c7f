// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QTest>

/** True under CI=true: a machine that scripts/test has set up, so every tool it installs is there. */
[[nodiscard]] bool isContinuousIntegration();

/** Why `tool` cannot be used (package `package` brings it), or an empty text when it is installed. */
[[nodiscard]] QString missingTool(const QString &tool, const QString &package);

/**
 * Leaves the test function when `tool` is not installed: a skip on a
 * developer's machine, a failure under CI=true, where scripts/test installs
 * it and its absence is a broken set-up.
 */
#define PELORIN_REQUIRE_TOOL(tool, package)                                                                            \
    do {                                                                                                               \
        if (const QString missing = missingTool(tool, package); !missing.isEmpty()) {                                  \
            if (isContinuousIntegration())                                                                             \
                QFAIL(qPrintable(missing));                                                                            \
            QSKIP(qPrintable(missing));                                                                                \
        }                                                                                                              \
    } while (false)
