// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>
#include <QStringList>

/**
 * Installs the translation of the string table for `locale` when a
 * pelorin_<language>.qm file is found in one of `directories` (the built-in
 * resources are searched last). Returns whether one was installed; without
 * one every text reads in English.
 */
bool installTranslations(const QLocale &locale, const QStringList &directories = {});
