// SPDX-License-Identifier: MIT
// Renders the panel in its representative states to PNG files for review, and
// counts the pixels that changed against an earlier rendering:
// panel_screenshots <output directory> [--language <code>] [--compare <earlier output directory>]
#include "panel_screenshots.h"

#include "history_screenshots.h"
#include "panel_harness.h"
#include "settings_screenshots.h"
#include "speed_test_screenshots.h"
#include "translations.h"

#include <QDir>
#include <QImage>
#include <QGuiApplication>
#include <QQuickView>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

/**
 * Prints, for each picture of `current` that `earlier` also has, how many
 * pixels differ. Tells whether every picture could be compared.
 */
bool compareWith(const QDir &current, const QDir &earlier)
{
    bool isComplete = true;
    const QStringList names = current.entryList({u"*.png"_s}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        if (!earlier.exists(name)) {
            std::printf("%-52s new\n", qPrintable(name));
            continue;
        }
        const QImage now = QImage(current.filePath(name)).convertToFormat(QImage::Format_ARGB32);
        const QImage before = QImage(earlier.filePath(name)).convertToFormat(QImage::Format_ARGB32);
        if (now.isNull() || before.isNull()) {
            std::printf("%-52s unreadable\n", qPrintable(name));
            isComplete = false;
            continue;
        }
        if (now.size() != before.size()) {
            std::printf("%-52s size %dx%d, was %dx%d\n", qPrintable(name), now.width(), now.height(),
                        before.width(), before.height());
            continue;
        }
        qint64 changed = 0;
        for (int y = 0; y < now.height(); ++y) {
            const auto *a = reinterpret_cast<const QRgb *>(now.constScanLine(y));
            const auto *b = reinterpret_cast<const QRgb *>(before.constScanLine(y));
            for (int x = 0; x < now.width(); ++x)
                changed += a[x] != b[x] ? 1 : 0;
        }
        const qint64 total = qint64(now.width()) * now.height();
        std::printf("%-52s %7lld of %7lld pixels changed (%.3f%%)\n", qPrintable(name), static_cast<long long>(changed),
                    static_cast<long long>(total), 100.0 * double(changed) / double(total));
    }
    return isComplete;
}

} // namespace

bool savePicture(QQuickWindow &window, const QDir &outputDirectory, const QString &fileName)
{
    const QString path = outputDirectory.filePath(fileName);
    if (!window.grabWindow().save(path))
        return false;
    std::printf("%s\n", qPrintable(path));
    return true;
}

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    const auto takeOption = [&arguments](const QString &name) -> std::optional<QString> {
        const qsizetype at = arguments.indexOf(name);
        if (at < 0 || at + 1 >= arguments.size())
            return std::nullopt;
        const QString value = arguments.at(at + 1);
        arguments.remove(at, 2);
        return value;
    };
    const std::optional<QString> language = takeOption(u"--language"_s);
    const std::optional<QString> earlier = takeOption(u"--compare"_s);
    if (arguments.size() != 1 || arguments.constFirst().startsWith(u"--"_s)) {
        std::fprintf(stderr, "usage: panel_screenshots <output directory> [--language <code, e.g. fr or pt_BR>] "
                             "[--compare <earlier output directory>]\n");
        return 2;
    }
    // A language's pictures go beside the English ones, in a folder of their own, with its number formats.
    QDir outputDirectory(arguments.constFirst());
    if (language) {
        if (!installTranslations(QLocale(*language))) {
            std::fprintf(stderr, "no translation for %s\n", qPrintable(*language));
            return 2;
        }
        QLocale::setDefault(QLocale(*language));
        outputDirectory.setPath(outputDirectory.filePath(*language));
    }
    if (!outputDirectory.mkpath(u"."_s)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(outputDirectory.path()));
        return 1;
    }

    const PictureSink sink{.take = [&outputDirectory](PanelHarness &panel, const QString &fileName) {
        return savePicture(panel.view, outputDirectory, fileName);
    }};
    bool isComplete = renderDashboardScreenshots(sink);
    isComplete = renderChannelTrafficScreenshots(sink) && isComplete;
    isComplete = renderSettingsScreenshots(sink) && isComplete;
    isComplete = renderSpeedTestScreenshots(sink) && isComplete;
    isComplete = renderHistoryScreenshots(outputDirectory) && isComplete;

    if (earlier)
        isComplete = compareWith(outputDirectory, QDir(*earlier)) && isComplete;
    return isComplete ? 0 : 1;
}
