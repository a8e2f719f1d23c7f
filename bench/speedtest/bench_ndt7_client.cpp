// SPDX-License-Identifier: MIT
// The ndt7 engine as a bare client, for the benches that run it beside M-Lab's official client: a
// download, then an upload, against the given addresses. Prints one JSON line of the same shape as
// reference/ndt7_reference.js: per direction the figure, the wall time and this process's CPU seconds
// (all threads).
#include "process_cpu.h"
#include "speed_test_run.h"

#include <QCoroTask>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSslCertificate>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

/** Runs `measure` and returns its figure, or its failure, with what it cost. */
template<typename Measure>
QJsonObject measured(Measure measure)
{
    QElapsedTimer wall;
    wall.start();
    const double cpuStart = processCPUSeconds();
    const auto outcome = measure();
    QJsonObject figures{
        {"seconds"_L1, double(wall.nsecsElapsed()) / 1e9},
        {"cpuSeconds"_L1, processCPUSeconds() - cpuStart},
    };
    if (const auto *error = std::get_if<SpeedTestError>(&outcome))
        figures.insert("error"_L1, error->message);
    else
        figures.insert("mbps"_L1, std::get<double>(outcome));
    return figures;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Pelorin's ndt7 engine against one server, figures as one JSON line."_s);
    parser.addHelpOption();
    const QCommandLineOption downloadOption(u"download"_s, u"wss:// download address."_s, u"url"_s);
    const QCommandLineOption uploadOption(u"upload"_s, u"wss:// upload address."_s, u"url"_s);
    const QCommandLineOption caOption(u"ca-file"_s, u"An additional trusted CA (PEM)."_s, u"file"_s);
    const QCommandLineOption onlyOption(u"only"_s, u"Run one direction: download or upload."_s, u"direction"_s);
    parser.addOptions({downloadOption, uploadOption, caOption, onlyOption});
    parser.process(application);
    if (!parser.isSet(downloadOption) || !parser.isSet(uploadOption))
        parser.showHelp(2);

    SpeedTestSettings settings;
    if (parser.isSet(caOption))
        settings.additionalCACertificates = QSslCertificate::fromPath(parser.value(caOption));
    const QString only = parser.value(onlyOption);
    QJsonObject figures{{"client"_L1, u"pelorin"_s}};
    if (only != u"upload"_s) {
        figures.insert("download"_L1, measured([&] {
            return QCoro::waitFor(measureDownload(QUrl(parser.value(downloadOption)), settings, [](double) {}));
        }));
    }
    if (only != u"download"_s) {
        figures.insert("upload"_L1, measured([&] {
            return QCoro::waitFor(measureUpload(QUrl(parser.value(uploadOption)), settings, [](double) {}));
        }));
    }
    QTextStream(stdout) << QJsonDocument(figures).toJson(QJsonDocument::Compact) << Qt::endl;
    return 0;
}
