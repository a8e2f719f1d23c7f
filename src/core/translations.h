// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>
#include <QStringList>

/**
 * Installs the translation of the string table for `locale` when a
 * pelorin_<language>.qm file is found in one of `directories`, then in the
 * installed share/pelorin/translations beside the executable, then in the
 * built-in resources. Returns whether one was installed; without one every
 * text reads in English.
 *
 * When the system leaves number and time formats at the C locale (no LANG,
 * LC_ALL or LC_NUMERIC chosen), they follow the language of the installed
 * translation, so `LANGUAGE=de` alone reads "2,5s" as German does.
 */
bool installTranslations(const QLocale &locale, const QStringList &directories = {});

/**
 * The locale that numbers and times follow once a translation into
 * `translationLanguage` is installed: the system's own, unless the system
 * chose none (the C locale) and a translation into another language than
 * English is there.
 */
[[nodiscard]] QLocale formatLocale(const QLocale &system, const QString &translationLanguage);

/** Where an installed Pelorin keeps its .qm files: <prefix>/share/pelorin/translations. */
[[nodiscard]] QString installedTranslationsDirectory();
