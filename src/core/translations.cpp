// SPDX-License-Identifier: MIT
#include "translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

// Looks for a compiled translation directory by directory, installs the first one that loads, then
// sets the default locale for numbers and times. The caller's directories come before the
// installed one and the built-in resources, so they can override both. The format locale depends
// on the loaded translator's language, so it can only be chosen after the load succeeds.
QString installedTranslationsDirectory()
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../share/pelorin/translations"));
}

QLocale formatLocale(const QLocale &system, const QString &translationLanguage)
{
    // English is the table's own language; its file only repeats the table's plural forms.
    if (system.language() != QLocale::C || translationLanguage.isEmpty()
        || QLocale(translationLanguage).language() == QLocale::English)
        return system;
    return QLocale(translationLanguage);
}

bool installTranslations(const QLocale &locale, const QStringList &directories)
{
    auto *application = QCoreApplication::instance();
    if (!application)
        return false;
    auto *translator = new QTranslator(application);
    const QStringList searched = directories + QStringList{installedTranslationsDirectory(), QStringLiteral(":/translations")};
    for (const QString &directory : searched) {
        if (translator->load(locale, QStringLiteral("pelorin"), QStringLiteral("_"), directory)) {
            QCoreApplication::installTranslator(translator);
            // Replaces the default that a plain QLocale() reads, so formatters called without a
            // locale follow it from here on.
            QLocale::setDefault(formatLocale(QLocale::system(), translator->language()));
            return true;
        }
    }
    // Nothing loaded, so the translator is freed here instead of staying a child of the
    // application.
    delete translator;
    return false;
}
