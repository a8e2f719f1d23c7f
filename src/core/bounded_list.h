// SPDX-License-Identifier: MIT
#pragma once

#include <QList>

#include <algorithm>
#include <iterator>

/**
 * Appends `value` to `list` and keeps its last `limit` items.
 *
 * A full list is copied into a new block of exactly `limit` items rather than
 * cut at the front. A QList cut at the front keeps the room there, and when
 * the list is shared (the monitor publishes every history it appends to) the
 * next append detaches it into a block one item larger that keeps that room
 * too: a history read between samples would grow by one item per sample for
 * as long as the app runs.
 */
template<typename T>
void appendKeepingLast(QList<T> &list, const T &value, qsizetype limit)
{
    if (limit <= 0) {
        list.clear();
        return;
    }
    if (list.size() < limit) {
        list.append(value);
        return;
    }
    QList<T> kept;
    kept.reserve(limit);
    std::copy(list.cend() - (limit - 1), list.cend(), std::back_inserter(kept));
    kept.append(value);
    list = std::move(kept);
}
