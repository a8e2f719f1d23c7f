// SPDX-License-Identifier: MIT
// The first open as a person meets it: the app started cold on an X server with a tray, its icon
// clicked once the start has settled, and the time from the click to the first drawn panel on the
// screen, read from outside by grabbing the screen. Each run is a new process with a new profile.
// Run under an X server with a tray (bench/tray/first_open.sh sets one up):
//   build/bench/tray/bench_first_open path/to/pelorin [runs] [app arguments...]
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

/** The small window of the class "pelorin" the tray embedded, if it is there. */
std::optional<QRect> trayIcon()
{
    const QString ids = runTool(u"xdotool"_s, {u"search"_s, u"--onlyvisible"_s, u"--class"_s, u"pelorin"_s});
    for (const QString &id : ids.split(u'\n', Qt::SkipEmptyParts)) {
        QHash<QString, int> values;
        for (const QString &line : runTool(u"xdotool"_s, {u"getwindowgeometry"_s, u"--shell"_s, id}).split(u'\n')) {
            const auto parts = line.split(u'=');
            if (parts.size() == 2)
                values.insert(parts[0], parts[1].toInt());
        }
        const QRect window(values.value(u"X"_s), values.value(u"Y"_s), values.value(u"WIDTH"_s), values.value(u"HEIGHT"_s));
        if (window.isValid() && window.width() < 64 && window.height() < 64)
            return window;
    }
    return std::nullopt;
}

QImage grabScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

/** The box of pixels that differ from `before`, below the tray's strip. */
QRect changedBox(const QImage &before, const QImage &now, int belowY)
{
    int left = now.width(), top = now.height(), right = -1, bottom = -1;
    for (int y = belowY; y < now.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(before.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(now.constScanLine(y));
        for (int x = 0; x < now.width(); ++x) {
            if (a[x] != b[x]) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

/** A drawn panel rather than an empty window: hundreds of colours (text, icons, tiles). */
bool isDrawn(const QImage &region)
{
    QSet<QRgb> colours;
    for (int y = 0; y < region.height(); y += 2) {
        const auto *line = reinterpret_cast<const QRgb *>(region.constScanLine(y));
        for (int x = 0; x < region.width(); x += 2)
            colours.insert(line[x]);
    }
    return colours.size() >= 200;
}

QByteArray loadAverage()
{
    QFile file(u"/proc/loadavg"_s);
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').mid(0, 3).join(' ') : QByteArray();
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: bench_first_open path/to/pelorin [runs] [app arguments...]\n");
        return 2;
    }
    const QString app = arguments[1];
    const int runs = arguments.size() > 2 ? arguments[2].toInt() : 10;
    const QStringList appArguments = arguments.mid(3);
    std::printf("%s %s: %d cold starts, load average %s\n", qPrintable(app), qPrintable(appArguments.join(u' ')), runs,
                loadAverage().constData());

    QList<double> clickToFrame;
    for (int run = 1; run <= runs; ++run) {
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u"config"_s));
        environment.insert(u"XDG_DATA_HOME"_s, home.filePath(u"data"_s));
        environment.insert(u"XDG_CACHE_HOME"_s, home.filePath(u"cache"_s));
        QProcess pelorin;
        pelorin.setProcessEnvironment(environment);
        pelorin.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        pelorin.start(app, appArguments);
        if (!pelorin.waitForStarted(5000))
            return 1;

        std::optional<QRect> icon;
        QElapsedTimer waited;
        waited.start();
        while (!(icon = trayIcon()) && waited.elapsed() < 15000)
            QThread::msleep(50);
        if (!icon) {
            std::fprintf(stderr, "run %d: no tray icon\n", run);
            return 1;
        }
        // A person clicks once the start has settled; the pointer is there before the click. (A
        // synchronous move to where the pointer already is never ends, so this one waits by time.)
        QThread::sleep(3);
        const QPoint centre = icon->center();
        runTool(u"xdotool"_s, {u"mousemove"_s, QString::number(centre.x()), QString::number(centre.y())});
        QThread::msleep(300);
        const QImage before = grabScreen();

        QElapsedTimer sinceClick;
        sinceClick.start();
        // The wall-clock time of the click, to line it up with a trace of the app.
        std::fprintf(stderr, "run %d: click at %s\n", run,
                     qPrintable(QDateTime::currentDateTimeUtc().toString(u"HH:mm:ss.zzz"_s)));
        runTool(u"xdotool"_s, {u"click"_s, u"1"_s});
        double frameMS = -1;
        while (sinceClick.elapsed() < 10000) {
            const QImage now = grabScreen();
            const qint64 grabbedAt = sinceClick.nsecsElapsed();
            const QRect box = changedBox(before, now, icon->bottom() + 1);
            if (box.width() >= 400 && isDrawn(now.copy(box))) {
                frameMS = double(grabbedAt) / 1e6;
                break;
            }
        }
        const QByteArray load = loadAverage();
        pelorin.terminate();
        if (!pelorin.waitForFinished(10000))
            pelorin.kill(), pelorin.waitForFinished();
        if (frameMS < 0) {
            std::printf("run %d: no panel drawn within 10 s (load %s)\n", run, load.constData());
            continue;
        }
        clickToFrame.append(frameMS);
        std::printf("run %d: click to first drawn frame %.1f ms (load %s)\n", run, frameMS, load.constData());
        std::fflush(stdout);
    }
    if (clickToFrame.isEmpty())
        return 1;
    std::printf("median %.1f ms, fastest %.1f ms, slowest %.1f ms over %lld drawn of %d; load average at the end %s\n",
                median(clickToFrame), *std::min_element(clickToFrame.begin(), clickToFrame.end()),
                *std::max_element(clickToFrame.begin(), clickToFrame.end()), qlonglong(clickToFrame.size()), runs,
                loadAverage().constData());
    return 0;
}
