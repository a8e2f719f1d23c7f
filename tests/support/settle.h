// SPDX-License-Identifier: MIT
#pragma once

/**
 * Lets what the test set off run to its end: answered calls resume their
 * callers, queued signals and zero-delay timers fire, and whatever those
 * queue next runs too. Nothing that waits on real time is waited for.
 */
void settle();

/** Runs the event loop for `milliseconds` of real time: animations, delays and timers get their turn. */
void runEventLoopFor(int milliseconds);
