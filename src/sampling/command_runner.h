// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <chrono>

/** How long a tool may run before it is killed: the sample waits on it. */
inline constexpr std::chrono::milliseconds commandTimeout{2000};

/**
 * Runs the first of `candidates` that is an executable file, with `arguments`
 * as separate elements (never through a shell), and returns its standard
 * output decoded as UTF-8 (invalid bytes become U+FFFD). The exit status is
 * not looked at. The child's error output is discarded, so a chatty tool
 * cannot fill a pipe and block. Returns the empty text, having logged why,
 * when no candidate is executable or the child cannot start; returns the
 * empty text when the child is still running after `timeout`, and kills it.
 * Blocks the calling thread until then.
 */
[[nodiscard]] QString runCommand(const QStringList &candidates, const QStringList &arguments,
                                 std::chrono::milliseconds timeout = commandTimeout);
