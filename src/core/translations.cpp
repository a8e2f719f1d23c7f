// SPDX-License-Identifier: MIT
#include "translations.h"

#include <QCoreApplication>
#include <QTranslator>

bool installTranslations(const QLocale &locale, const QStringList &directories)
{
    auto *application = QCoreApplication::instance();
    if (!application)
        return false;
    auto *translator = new QTranslator(application);
    for (const QString &directory : directories + QStringList{QStringLiteral(":/translations")}) {
        if (translator->load(locale, QStringLiteral("pelorin"), QStringLiteral("_"), directory)) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
    }
    delete translator;
    return false;
}
