// SPDX-License-Identifier: MIT
// What a fleet's operators get: Debian's Prometheus scrapes two `pelorin exporter --demo` on loopback
// and stores exactly what each served at each scrape; every query the README and the dashboard publish
// runs against it and gives an instant vector with the labels it should; the alert rules pass promtool's
// check and their unit tests; the dashboard is a well-formed Grafana dashboard.
#include "exporter/http_fetch.h"
#include "required_tools.h"

#include "settings_preferences_store.h"
#include "speed_test_records.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <csignal>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The README, the dashboard and the rules are read from the source tree; the macro has to be a
// string literal for QStringLiteral to take it.
const QString sourceDir = QStringLiteral(PELORIN_SOURCE_DIR);

/** One series: its name and labels (without the job and instance Prometheus adds), in a fixed order. */
using SeriesKey = QString;

// The map sorts by label name, so the order in which labels arrive does not matter: b="2", a="1"
// and job="pelorin" on the series x give x{a="1",b="2"}. Served and stored samples both get their
// keys here, which is what makes them comparable.
SeriesKey seriesKey(const QString &name, QMap<QString, QString> labels)
{
    // The map is a copy, so the caller still finds job and instance in its own.
    labels.remove(u"job"_s);
    labels.remove(u"instance"_s);
    // Prometheus's API lists the name among the labels, while the text format puts it before the
    // brace.
    labels.remove(u"__name__"_s);
    QStringList parts;
    for (auto it = labels.cbegin(); it != labels.cend(); ++it)
        parts.append(it.key() + u"=\""_s + it.value() + u'"');
    return name + u'{' + parts.join(u',') + u'}';
}

/** The samples of an exposition in the text format, by series; nothing when a line does not parse. */
std::optional<QHash<SeriesKey, double>> parseExposition(const QByteArray &body)
{
    QHash<SeriesKey, double> samples;
    for (const QByteArray &rawLine : body.split('\n')) {
        const QString line = QString::fromUtf8(rawLine);
        // Skips the HELP and TYPE lines and the empty piece that split() leaves after the last
        // newline.
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // One position moves through the line: over the name, then over the labels if a brace
        // follows, and what remains is the value.
        qsizetype position = 0;
        while (position < line.size() && (line[position].isLetterOrNumber() || line[position] == u'_' || line[position] == u':'))
            ++position;
        const QString name = line.first(position);
        QMap<QString, QString> labels;
        if (position < line.size() && line[position] == u'{') {
            ++position;
            while (position < line.size() && line[position] != u'}') {
                // Searching for the equals sign together with the quote finds the end of the
                // label's name; without one, the line is malformed and the whole body is refused.
                const qsizetype equals = line.indexOf(u"=\""_s, position);
                if (equals < 0)
                    return std::nullopt;
                const QString labelName = line.sliced(position, equals - position);
                QString value;
                position = equals + 2;
                while (position < line.size() && line[position] != u'"') {
                    // The text format escapes a backslash, a quote and a newline in label values.
                    // A backslash followed by n becomes a newline; before anything else it is
                    // dropped and the next character kept, so an escaped quote does not end the
                    // value.
                    if (line[position] == u'\\' && position + 1 < line.size()) {
                        ++position;
                        value += line[position] == u'n' ? u'\n' : line[position];
                    } else {
                        value += line[position];
                    }
                    ++position;
                }
                ++position; // the closing quote
                if (position < line.size() && line[position] == u',')
                    ++position;
                labels.insert(labelName, value);
            }
            ++position; // the closing brace
        }
        bool isNumber = false;
        // The whole rest of the line must be one number, so a sample followed by a timestamp is
        // refused as well.
        const double value = line.sliced(position).trimmed().toDouble(&isNumber);
        if (name.isEmpty() || !isNumber)
            return std::nullopt;
        // A series listed twice keeps its last value.
        samples.insert(seriesKey(name, labels), value);
    }
    return samples;
}

// Keeps __name__, job and instance, which callers need to tell the exporters apart; seriesKey()
// removes them later.
QMap<QString, QString> labelsOf(const QJsonObject &metric)
{
    QMap<QString, QString> labels;
    for (auto it = metric.constBegin(); it != metric.constEnd(); ++it)
        labels.insert(it.key(), it.value().toString());
    return labels;
}

/** A port that was free a moment ago, for a program that takes its port on the command line. */
quint16 freePort()
{
    QTcpServer probe;
    // Without a port given, the system picks one. The probe lets go of it on return, so the caller
    // should start its program soon; 0 means that listening failed.
    return probe.listen(QHostAddress::LocalHost) ? probe.serverPort() : 0;
}

/**
 * Stands between Prometheus and one exporter: passes each scrape on and keeps the body it forwarded,
 * so the test knows exactly what Prometheus got at each scrape.
 */
class RecordingProxy : public QObject
{
public:
    // Listens as soon as it is built, on a port the system picks, so port() and target() can go
    // into Prometheus's configuration at once. It works in the test's own thread: scrapes are
    // answered only while an event loop runs there, as in query(), QTest::qWait() and the QTRY
    // macros.
    explicit RecordingProxy(quint16 exporterPort)
        : m_exporterPort(exporterPort)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, hence the loop.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        m_server.listen(QHostAddress::LocalHost);
    }

    [[nodiscard]] quint16 port() const { return m_server.serverPort(); }
    // This text is also the instance label Prometheus gives the exporter's series, and the test
    // looks up stored samples by it.
    [[nodiscard]] QString target() const { return u"127.0.0.1:%1"_s.arg(port()); }
    [[nodiscard]] const QList<QByteArray> &bodies() const { return m_bodies; }

private:
    // Answers any request with the exporter's /metrics, whatever path was asked for.
    void serve(QTcpSocket *socket)
    {
        QByteArray &request = m_requests[socket];
        request += socket->readAll();
        // A request may arrive in pieces. Until the blank line that ends its header is there, the
        // bytes stay in m_requests and the next readyRead continues.
        if (!request.contains("\r\n\r\n"))
            return;
        // The reference request points into this hash and must not be used from here on. Removing
        // the entry also keeps these bytes away from a later socket at the same address.
        m_requests.remove(socket);
        const HttpAnswer answer = fetchPath(m_exporterPort, "/metrics");
        // Only good answers are kept, so the list lines up with the successful scrapes.
        if (answer.status == 200)
            m_bodies.append(answer.body);
        // Any other status goes on as 502, which Prometheus takes as a failed scrape and stores as
        // up 0.
        socket->write("HTTP/1.1 " + QByteArray::number(answer.status == 200 ? 200 : 502)
                      + " OK\r\nContent-Type: text/plain; version=0.0.4; charset=utf-8\r\nContent-Length: "
                      + QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n" + answer.body);
        // Closes only after the bytes still waiting have been written.
        socket->disconnectFromHost();
    }

    quint16 m_exporterPort;
    QTcpServer m_server;
    // Request bytes received so far, for sockets whose header is not complete.
    QHash<QTcpSocket *, QByteArray> m_requests;
    // In the order forwarded: entry n belongs to the exporter's scrape n, counted from 0.
    QList<QByteArray> m_bodies;
};

/** A program started by the test, ended with SIGTERM when the test is done with it. */
struct Started
{
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    // For an exporter, what it has written to standard error while startFleet() waits for its
    // port.
    QByteArray log;

    ~Started()
    {
        // The check matters beyond saving time: a process that is not running has the id 0, and a
        // signal sent to 0 would reach the test's own process group. The program gets ten seconds
        // to shut down by itself before it is killed, and the last wait lets QProcess see the end
        // before it is destroyed.
        if (process->state() != QProcess::NotRunning) {
            ::kill(pid_t(process->processId()), SIGTERM);
            if (!process->waitForFinished(10000))
                process->kill();
            process->waitForFinished(5000);
        }
    }
};

/** The queries of the README's table of figures, as written there. */
QStringList readmeQueries()
{
    // A missing file or table gives an empty list, which publishedQueriesGiveTheirShape_data()
    // turns into a failure.
    QFile readme(sourceDir + u"/README.md"_s);
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype table = text.indexOf(u"| Figure | PromQL |"_s);
    if (table < 0)
        return {};
    QStringList queries;
    const QRegularExpression code(u"`([^`]+)`"_s);
    // The first two lines are the heading and the dashes below it; the first line that does not
    // begin with a bar ends the table.
    for (const QString &line : text.sliced(table).split(u'\n').mid(2)) {
        if (!line.startsWith(u'|'))
            break;
        // A row begins with a bar, so field 0 is empty, field 1 the figure and field 2 the query.
        // A cell may hold several pieces of code, and each becomes a query of its own.
        auto matches = code.globalMatch(line.section(u'|', 2, 2));
        while (matches.hasNext())
            queries.append(matches.next().captured(1));
    }
    return queries;
}

// An unreadable file or invalid JSON gives an empty object, which both users of this function
// notice: one checks for it, the other ends up with too few queries.
QJsonObject dashboard()
{
    QFile file(sourceDir + u"/resources/grafana/pelorin-fleet.json"_s);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

/** Every query of the dashboard's panels, with each laptop's row asking for all laptops. */
QStringList dashboardQueries()
{
    QStringList queries;
    for (const QJsonValue &panel : dashboard().value("panels"_L1).toArray()) {
        // Grafana fills in its variables before it asks, but Prometheus's API knows none. As a
        // regular expression, .+ matches every instance. Panels without targets add nothing.
        for (const QJsonValue &target : panel.toObject().value("targets"_L1).toArray())
            queries.append(target.toObject().value("expr"_L1).toString().replace(u"$instance"_s, u".+"_s));
    }
    return queries;
}

} // namespace

// The promtool and dashboard tests need no running programs. The other two share one fleet, which
// startFleet() brings up for whichever comes first: each exporter is scraped through its
// RecordingProxy, Prometheus stores the samples, and query() reads them back. Everything on the
// test's side runs in one thread, so any wait while the fleet is up has to keep an event loop
// turning, or the proxies stop answering and scrapes fail.
class FleetTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void alertRulesPassPromtool_data();
    void alertRulesPassPromtool();
    void dashboardIsWellFormed();
    void prometheusStoresWhatEachScrapeServed();
    void publishedQueriesGiveTheirShape_data();
    void publishedQueriesGiveTheirShape();

private:
    /** Starts the two exporters, their proxies and Prometheus, once; false after a failure. */
    bool startFleet();
    /** The `data` member of a Prometheus API answer to `query`, or an empty object. */
    QJsonObject query(const QString &expression);

    // Holds the exporters' stores, Prometheus's configuration and its data. Declared before the
    // processes, so it is removed after they are gone.
    QTemporaryDir m_directory;
    std::vector<std::unique_ptr<Started>> m_exporters;
    std::vector<std::unique_ptr<RecordingProxy>> m_proxies;
    std::unique_ptr<Started> m_prometheus;
    quint16 m_prometheusPort = 0;
    QNetworkAccessManager m_network;
    // Set only when Prometheus has reported that it is ready.
    bool m_hasFleet = false;
};

void FleetTest::initTestCase()
{
    QVERIFY(m_directory.isValid());
}

void FleetTest::cleanupTestCase()
{
    // Prometheus goes first, so that it does not scrape exporters already stopped.
    m_prometheus.reset();
    m_exporters.clear();
}

void FleetTest::alertRulesPassPromtool_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The first row checks that the rules are valid, the second that they fire as their unit tests
    // say.
    QTest::addRow("check rules") << QStringList{u"check"_s, u"rules"_s, sourceDir + u"/resources/prometheus/pelorin-alerts.yml"_s};
    QTest::addRow("rules' unit tests") << QStringList{u"test"_s, u"rules"_s, sourceDir + u"/tests/fleet/pelorin-alerts.test.yml"_s};
}

void FleetTest::alertRulesPassPromtool()
{
    QFETCH(QStringList, arguments);
    PELORIN_REQUIRE_TOOL(u"promtool"_s, u"prometheus"_s);
    QProcess promtool;
    // Errors then appear in the output that the failure messages show.
    promtool.setProcessChannelMode(QProcess::MergedChannels);
    promtool.start(u"promtool"_s, arguments);
    QVERIFY(promtool.waitForFinished(60000));
    const QByteArray output = promtool.readAll();
    // An exit code means something only after a normal exit, so both are checked.
    QVERIFY2(promtool.exitStatus() == QProcess::NormalExit && promtool.exitCode() == 0, output.constData());
    QVERIFY2(output.contains("SUCCESS"), output.constData());
}

void FleetTest::dashboardIsWellFormed()
{
    const QJsonObject board = dashboard();
    QVERIFY2(!board.isEmpty(), "the dashboard is not a JSON object");
    QVERIFY(!board.value("title"_L1).toString().isEmpty());
    QVERIFY(!board.value("uid"_L1).toString().isEmpty());
    // JSON has a single number type, which Qt reports as double.
    QVERIFY(board.value("schemaVersion"_L1).isDouble());

    QStringList variables;
    for (const QJsonValue &variable : board.value("templating"_L1).toObject().value("list"_L1).toArray())
        variables.append(variable.toObject().value("name"_L1).toString());
    // Order counts too. dashboardQueries() replaces instance by name, and each panel takes its
    // data source from datasource.
    QCOMPARE(variables, (QStringList{u"datasource"_s, u"instance"_s}));

    const QStringList panelTypes{u"row"_s, u"stat"_s, u"bargauge"_s, u"table"_s, u"timeseries"_s};
    // Finds both spellings, $instance and ${instance}, and captures the bare name.
    const QRegularExpression variableUse(u"\\$\\{?(\\w+)"_s);
    QSet<int> ids;
    int rows = 0;
    for (const QJsonValue &value : board.value("panels"_L1).toArray()) {
        const QJsonObject panel = value.toObject();
        const QString title = panel.value("title"_L1).toString();
        QVERIFY2(panelTypes.contains(panel.value("type"_L1).toString()), qPrintable(title));
        QVERIFY2(!title.isEmpty(), "every panel has a title");
        // toInt() gives 0 for a missing id, which the next check refuses.
        const int id = panel.value("id"_L1).toInt();
        QVERIFY2(id > 0 && !ids.contains(id), qPrintable(u"%1: its id is not unique"_s.arg(title)));
        ids.insert(id);
        const QJsonObject grid = panel.value("gridPos"_L1).toObject();
        // Grafana's grid is 24 columns wide: a panel at x 12 may be at most 12 wide.
        QVERIFY2(grid.value("w"_L1).toInt() > 0 && grid.value("h"_L1).toInt() > 0
                     && grid.value("x"_L1).toInt() + grid.value("w"_L1).toInt() <= 24,
                 qPrintable(title));
        // A row only groups panels, so the checks of data source and queries below do not apply to
        // it.
        if (panel.value("type"_L1).toString() == "row"_L1) {
            ++rows;
            if (panel.contains("repeat"_L1))
                QVERIFY(variables.contains(panel.value("repeat"_L1).toString()));
            continue;
        }
        // A variable instead of a fixed id lets the dashboard work with whichever Prometheus the
        // user picks.
        QCOMPARE(panel.value("datasource"_L1).toObject().value("uid"_L1).toString(), u"${datasource}"_s);
        const QJsonArray targets = panel.value("targets"_L1).toArray();
        QVERIFY2(!targets.isEmpty(), qPrintable(title));
        // refId has to be unique only within its panel.
        QSet<QString> references;
        for (const QJsonValue &target : targets) {
            const QString expression = target.toObject().value("expr"_L1).toString();
            QVERIFY2(!expression.isEmpty(), qPrintable(title));
            const QString reference = target.toObject().value("refId"_L1).toString();
            QVERIFY2(!reference.isEmpty() && !references.contains(reference), qPrintable(title));
            references.insert(reference);
            // A variable that the dashboard does not declare fails here, and that includes
            // Grafana's built-in ones such as $__rate_interval, which Prometheus could not resolve
            // in the published-query test either.
            auto uses = variableUse.globalMatch(expression);
            while (uses.hasNext()) {
                const QString used = uses.next().captured(1);
                QVERIFY2(variables.contains(used), qPrintable(u"%1 uses $%2"_s.arg(title, used)));
            }
        }
    }
    // The fleet's overview and the row repeated for each laptop.
    QCOMPARE(rows, 2);
}

bool FleetTest::startFleet()
{
    if (m_hasFleet)
        return true;
    const QDateTime testedAt = QDateTime::currentDateTimeUtc().addSecs(-3600);
    for (int laptop = 0; laptop < 2; ++laptop) {
        // Each laptop has a speed test stored, as the app leaves one.
        const QString store = m_directory.filePath(u"laptop-%1.conf"_s.arg(laptop));
        {
            // The inner block destroys the store object before the exporter opens the same file.
            // The download figures, 92.5 and 93.5, differ between the laptops.
            const auto preferences = SettingsPreferencesStore::atPath(store);
            preferences->setData(u"lastSpeedTest"_s, *encodeSpeedTestSnapshot(SpeedTestSnapshot{
                                                      .testedAt = testedAt, .downloadMbps = 92.5 + laptop,
                                                      .uploadMbps = 18.25, .serverName = u"Loopback"_s,
                                                      .providerName = u"M-Lab"_s}));
        }
        // The demo's link drifts at every sample, so each scrape serves other values.
        QStringList arguments{u"exporter"_s, u"--demo"_s, u"--listen"_s, u"127.0.0.1:0"_s,
                              u"--interval"_s, u"0.3"_s, u"--store"_s, store};
        // The second serves names and has speed tests scheduled (a week apart: none runs during the test).
        if (laptop == 1)
            arguments += QStringList{u"--with-names"_s, u"--speedtest-every"_s, u"7d"_s};
        // The vector owns the process from the start, so cleanupTestCase() ends it even if the
        // wait below fails. The reference holds because nothing more is added to the vector in
        // this round.
        auto &exporter = m_exporters.emplace_back(std::make_unique<Started>());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Keeps the exporter away from the configuration of the user who runs the tests.
        environment.insert(u"XDG_CONFIG_HOME"_s, m_directory.path());
        exporter->process->setProcessEnvironment(environment);
        exporter->process->start(QStringLiteral(PELORIN_EXECUTABLE), arguments);
        // The exporter is told to listen on port 0, so the system chooses; its log line is where
        // the test learns the actual port.
        const QRegularExpression serving(u"serving http://127\\.0\\.0\\.1:(\\d+)/metrics"_s);
        QRegularExpressionMatch match;
        QElapsedTimer waited;
        waited.start();
        // The line may come in pieces, so the output is collected and searched as a whole each
        // time, for up to 20 seconds.
        while (!(match = serving.match(QString::fromUtf8(exporter->log))).hasMatch() && waited.elapsed() < 20000) {
            exporter->process->waitForReadyRead(500);
            exporter->log += exporter->process->readAllStandardError();
        }
        if (!match.hasMatch()) {
            qWarning("the exporter did not start: %s", exporter->log.constData());
            return false;
        }
        // Made only now because it needs the exporter's port; its position in the list is the
        // laptop's number.
        m_proxies.push_back(std::make_unique<RecordingProxy>(quint16(match.captured(1).toUInt())));
    }

    const QString configuration = m_directory.filePath(u"prometheus.yml"_s);
    QFile file(configuration);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // One scrape a second gives the tests their two scrapes quickly; the timeout is set as well
    // because Prometheus refuses one longer than the interval. The targets are the proxies, not
    // the exporters. The alert rules are loaded too, so Prometheus itself has to accept them.
    file.write(u"global:\n  scrape_interval: 1s\n  scrape_timeout: 1s\n  evaluation_interval: 1s\n"
               "rule_files:\n  - %1/resources/prometheus/pelorin-alerts.yml\n"
               "scrape_configs:\n  - job_name: pelorin\n    static_configs:\n      - targets: ['%2', '%3']\n"_s
                   .arg(sourceDir, m_proxies[0]->target(), m_proxies[1]->target())
                   .toUtf8());
    // Writes out what is still buffered before Prometheus reads the file.
    file.close();

    // Prometheus takes its port on the command line, so one is picked right before the start.
    m_prometheusPort = freePort();
    m_prometheus = std::make_unique<Started>();
    // Puts its log into what readAll() returns for the warning below.
    m_prometheus->process->setProcessChannelMode(QProcess::MergedChannels);
    m_prometheus->process->start(u"prometheus"_s,
                                 {u"--config.file="_s + configuration,
                                  u"--storage.tsdb.path="_s + m_directory.filePath(u"data"_s),
                                  u"--web.listen-address=127.0.0.1:%1"_s.arg(m_prometheusPort)});
    QElapsedTimer waited;
    waited.start();
    // Stops waiting after 30 seconds, or at once when the process has ended, for example over a
    // configuration it refused.
    while (fetchPath(m_prometheusPort, "/-/ready", 1000).status != 200) {
        if (waited.elapsed() > 30000 || m_prometheus->process->state() == QProcess::NotRunning) {
            qWarning("Prometheus did not start: %s", m_prometheus->process->readAll().constData());
            return false;
        }
        // Unlike a plain sleep, this runs the event loop, so the proxies can answer scrapes that
        // have already begun.
        QTest::qWait(200);
    }
    m_hasFleet = true;
    return true;
}

QJsonObject FleetTest::query(const QString &expression)
{
    // Prometheus sends long answers in chunks: Qt's HTTP client reads them, with the proxies served meanwhile.
    QUrl url(u"http://127.0.0.1:%1/api/v1/query"_s.arg(m_prometheusPort));
    // Encoded beforehand for the sake of the plus sign: QUrlQuery would leave it as it is, and the
    // server would read it as a space, turning .+ into another pattern. Encoded text is plain
    // ASCII, so fromLatin1() loses nothing.
    url.setQuery(QUrlQuery{{u"query"_s, QString::fromLatin1(QUrl::toPercentEncoding(expression))}});
    QNetworkRequest request(url);
    // Aborts a stuck transfer after ten seconds; that also emits finished(), so the loop below
    // always ends.
    request.setTransferTimeout(10000);
    std::unique_ptr<QNetworkReply> reply(m_network.get(request));
    QEventLoop loop;
    connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray body = reply->readAll();
    const QJsonObject answer = QJsonDocument::fromJson(body).object();
    // Covers a refused query as well as an answer that is not JSON. Callers may go on reading the
    // empty object: Qt's JSON classes give undefined values for missing members and indexes, so a
    // comparison fails instead of crashing.
    if (answer.value("status"_L1).toString() != "success"_L1) {
        qWarning("%s: %s %s", qPrintable(expression), qPrintable(reply->errorString()), body.constData());
        return {};
    }
    return answer.value("data"_L1).toObject();
}

void FleetTest::prometheusStoresWhatEachScrapeServed()
{
    PELORIN_REQUIRE_TOOL(u"prometheus"_s, u"prometheus"_s);
    QVERIFY(startFleet());

    // Until Prometheus holds two scrapes of each exporter: the times of the scrapes by instance, and
    // whether each found its target up.
    QMap<QString, QList<double>> scrapeTimes;
    QStringList upValues;
    // Asks for the raw samples of up, one for each scrape with the time of that scrape. It runs
    // again at each try, so it starts by clearing what the last one found.
    const auto readScrapes = [&] {
        scrapeTimes.clear();
        upValues.clear();
        for (const QJsonValue &series : query(u"up[5m]"_s).value("result"_L1).toArray()) {
            const QJsonObject object = series.toObject();
            QList<double> &times = scrapeTimes[object.value("metric"_L1).toObject().value("instance"_L1).toString()];
            for (const QJsonValue &sample : object.value("values"_L1).toArray()) {
                // A sample is a pair: the time as a number, the value as a string.
                times.append(sample.toArray().at(0).toDouble());
                upValues.append(sample.toArray().at(1).toString());
            }
        }
        // The size comes first, since first() and last() need a map that is not empty.
        return scrapeTimes.size() == 2 && scrapeTimes.first().size() >= 2 && scrapeTimes.last().size() >= 2;
    };
    QTRY_VERIFY_WITH_TIMEOUT(readScrapes(), 30000);
    // A failed scrape would have a time here but no body in its proxy, and every later pair would
    // be one off.
    QCOMPARE(upValues.count(u"1"_s), upValues.size());
    // What Prometheus stored of every Pelorin series, at every scrape.
    const QJsonArray stored = query(u"{__name__=~\"pelorin_.+\"}[5m]"_s).value("result"_L1).toArray();
    // Instance, then scrape time, then series. A time can serve as a key because all samples of
    // one scrape, up included, carry the same timestamp.
    QHash<QString, QHash<double, QHash<SeriesKey, double>>> storedByInstance;
    for (const QJsonValue &value : stored) {
        const QJsonObject series = value.toObject();
        const QMap<QString, QString> labels = labelsOf(series.value("metric"_L1).toObject());
        const SeriesKey key = seriesKey(labels.value(u"__name__"_s), labels);
        QCOMPARE(labels.value(u"job"_s), u"pelorin"_s);
        for (const QJsonValue &sample : series.value("values"_L1).toArray())
            storedByInstance[labels.value(u"instance"_s)][sample.toArray().at(0).toDouble()].insert(
                key, sample.toArray().at(1).toString().toDouble());
    }

    int comparedValues = 0;
    for (const auto &proxy : m_proxies) {
        const QList<double> times = scrapeTimes.value(proxy->target());
        // A scrape still under way when Prometheus was asked was forwarded but not stored yet.
        QVERIFY2(proxy->bodies().size() >= times.size(), qPrintable(proxy->target()));
        // Pairs the nth body with the nth time, so the five-minute window of the queries has to
        // reach back to the very first scrape.
        for (qsizetype scrape = 0; scrape < times.size(); ++scrape) {
            const auto served = parseExposition(proxy->bodies().at(scrape));
            QVERIFY2(served, proxy->bodies().at(scrape).constData());
            // A scrape with nothing stored gives an empty hash, which the comparison of sizes
            // catches.
            const QHash<SeriesKey, double> got = storedByInstance.value(proxy->target()).value(times.at(scrape));
            // The same series, none more or fewer, each with the value served.
            QCOMPARE(QStringList(got.keys()).size(), served->size());
            // With equal sizes, finding each served series among the stored ones proves the two
            // sets equal.
            for (auto it = served->cbegin(); it != served->cend(); ++it) {
                QVERIFY2(got.contains(it.key()), qPrintable(proxy->target() + u": "_s + it.key()));
                QCOMPARE(got.value(it.key()), it.value());
                ++comparedValues;
            }
        }
    }
    qInfo("%d values of %lld scrapes compared", comparedValues,
          static_cast<long long>(scrapeTimes.first().size() + scrapeTimes.last().size()));
    // Names only from the exporter that serves them; the scheduled tests' period only from the one with them.
    QCOMPARE(query(u"count(pelorin_wifi_link_info{network!=\"\"})"_s).value("result"_L1).toArray().at(0)
                 .toObject().value("value"_L1).toArray().at(1).toString(),
             u"1"_s);
    // Seven days are 7 × 86 400 = 604 800 seconds.
    QCOMPARE(query(u"pelorin_speedtest_schedule_period_seconds"_s).value("result"_L1).toArray().at(0).toObject()
                 .value("value"_L1).toArray().at(1).toString(),
             u"604800"_s);
}

void FleetTest::publishedQueriesGiveTheirShape_data()
{
    QTest::addColumn<QString>("expression");
    const QStringList fromReadme = readmeQueries();
    const QStringList fromDashboard = dashboardQueries();
    // Without these minimums, a renamed heading or a moved file would leave no rows and the
    // queries would go untested unnoticed.
    QVERIFY2(fromReadme.size() >= 10, "the README's table of queries was not found");
    QVERIFY2(fromDashboard.size() >= 10, "the dashboard's queries were not found");
    // The query goes in as an argument of %s, so a percent sign in it is not taken as a format.
    for (const QString &expression : fromReadme)
        QTest::addRow("README: %s", qPrintable(expression)) << expression;
    for (const QString &expression : fromDashboard)
        QTest::addRow("dashboard: %s", qPrintable(expression)) << expression;
}

void FleetTest::publishedQueriesGiveTheirShape()
{
    QFETCH(QString, expression);
    PELORIN_REQUIRE_TOOL(u"prometheus"_s, u"prometheus"_s);
    // Called for each row; after the first success it returns at once.
    QVERIFY(startFleet());
    // Rates over an hour need two scrapes of the counters.
    QTRY_VERIFY_WITH_TIMEOUT(query(u"count_over_time(up[5m])"_s).value("result"_L1).toArray().size() == 2
                                 && query(u"min(count_over_time(up[5m]))"_s).value("result"_L1).toArray().at(0)
                                            .toObject().value("value"_L1).toArray().at(1).toString().toInt() >= 2,
                             30000);

    const QJsonObject data = query(expression);
    // A range of samples would be a matrix and a bare number a scalar.
    QCOMPARE(data.value("resultType"_L1).toString(), u"vector"_s);
    const QJsonArray result = data.value("result"_L1).toArray();
    // A query that ends in a threshold lists only what crosses it: on this healthy demo, maybe nothing.
    static const QRegularExpression threshold(u"(>|<|==|!=)\\s*-?[0-9.e]+\\s*$"_s);
    // For example, up == 0 gives nothing while every laptop is up.
    if (!threshold.match(expression).hasMatch())
        QVERIFY2(!result.isEmpty(), "no result");

    // An aggregation by labels has exactly those; one over the whole fleet none; anything else is per laptop.
    static const QRegularExpression aggregationBy(u"^\\w+\\s+by\\s*\\(([^)]*)\\)"_s);
    // The bracket has to follow the name directly, so max(...) matches but max_over_time(...),
    // which keeps its labels, does not.
    static const QRegularExpression wholeFleet(u"^(count|sum|avg|min|max|quantile)\\("_s);
    const auto by = aggregationBy.match(expression);
    for (const QJsonValue &series : result) {
        const QMap<QString, QString> labels = labelsOf(series.toObject().value("metric"_L1).toObject());
        if (by.hasMatch()) {
            // From sum by (instance, job) (...) this takes "instance, job". The names are sorted
            // because the map's keys are.
            QStringList expected = by.captured(1).split(u',');
            for (QString &label : expected)
                label = label.trimmed();
            expected.sort();
            QCOMPARE(QStringList(labels.keys()), expected);
        } else if (wholeFleet.match(expression).hasMatch()) {
            QCOMPARE(QStringList(labels.keys()), QStringList());
        } else {
            QVERIFY2(labels.contains(u"instance"_s) && labels.value(u"job"_s) == "pelorin"_L1,
                     qPrintable(QStringList(labels.keys()).join(u", "_s)));
        }
        const double value = series.toObject().value("value"_L1).toArray().at(1).toString().toDouble();
        // A division by zero in a query would show up here as NaN or infinity.
        QVERIFY2(std::isfinite(value), qPrintable(u"%1 gives %2"_s.arg(expression).arg(value)));
    }
}

// Provides a QCoreApplication, which the sockets and event loops need, without requiring a
// display.
QTEST_GUILESS_MAIN(FleetTest)
#include "tst_fleet.moc"
