// SPDX-License-Identifier: MIT
// The external address on networks that give none: a resolver that never answers, packets that
// vanish, a captive portal answering for the IP-echo services, a proxy configuration that stalls.
// Each lookup ends within its bound and says why in one debug line; the monitor shows
// "Unavailable" and keeps showing it while it tries again.
#include "fake_monitor_environment.h"
#include "https_echo_server.h"
#include "ip_addresses.h"
#include "required_tools.h"
#include "silent_network_namespace.h"

#include "string_table.h"
#include "wifi_monitor.h"

#include <QCoroTask>

#include <QDir>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QNetworkProxyFactory>
#include <QProcess>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTest>

#include <atomic>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

/**
 * What a lookup that may spend `timeOuts` time-outs must stay under: a lookup that waits out one
 * time-out more than it may takes at least this long, however fast or loaded the machine.
 */
qint64 boundMS(int timeOuts)
{
    return (timeOuts + 1) * qint64(ipEchoTimeout.count());
}

/** Debug lines of the product's categories, whatever the logging rules say. */
class ProductLog
{
public:
    ProductLog()
    {
        s_lines.clear();
        s_previousFilter = QLoggingCategory::installFilter(enableDebug);
        s_previousHandler = qInstallMessageHandler(collect);
    }
    ~ProductLog()
    {
        qInstallMessageHandler(s_previousHandler);
        QLoggingCategory::installFilter(s_previousFilter);
    }
    ProductLog(const ProductLog &) = delete;
    ProductLog &operator=(const ProductLog &) = delete;

    /** The lines that mention `text`. */
    [[nodiscard]] static QStringList linesWith(const QString &text) { return s_lines.filter(text); }

private:
    static void enableDebug(QLoggingCategory *category)
    {
        if (s_previousFilter)
            s_previousFilter(category);
        if (qstrncmp(category->categoryName(), "pelorin.", 8) == 0)
            category->setEnabled(QtDebugMsg, true);
    }
    static void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtDebugMsg && context.category && qstrncmp(context.category, "pelorin.", 8) == 0)
            s_lines.append(message);
        else
            s_previousHandler(type, context, message);
    }

    static inline QStringList s_lines;
    static inline QLoggingCategory::CategoryFilter s_previousFilter = nullptr;
    static inline QtMessageHandler s_previousHandler = nullptr;
};

enum class Network {
    ResolverNeverAnswers,
    PacketsVanish,
    PortalLoginPage,
    PortalRedirect,
};

/** The IP-echo services as one kind of network presents them, and why each must fail. */
struct Scenario
{
    QList<QUrl> endpoints;
    QString expectedReason;
    /** How many time-outs the whole lookup may spend. */
    int timeOuts = 0;
    std::vector<std::unique_ptr<HttpsEchoServer>> servers;
    /** Where the portal sends the browser; it answers like an IP-echo service, and must never be asked. */
    HttpsEchoServer *redirectTarget = nullptr;
};

Scenario makeScenario(Network network, const std::optional<TestCertificates> &certificates)
{
    Scenario scenario;
    const auto server = [&](EchoAnswer answer) {
        scenario.servers.push_back(
            std::make_unique<HttpsEchoServer>(certificates->server, certificates->serverKey, std::move(answer)));
        return scenario.servers.back().get();
    };
    const auto portalEndpoints = [&](const HttpsEchoServer *portal) {
        scenario.endpoints = {portal->url(u"format=json"_s), portal->url()};
    };
    switch (network) {
    case Network::ResolverNeverAnswers:
        scenario.endpoints = {QUrl(u"https://ipecho.pelorin.test/?format=json"_s), QUrl(u"https://plain.pelorin.test/"_s)};
        scenario.expectedReason = u"the resolver gave no answer within 4 s"_s;
        scenario.timeOuts = 1; // every name is asked at once
        break;
    case Network::PacketsVanish:
        scenario.endpoints = {QUrl(u"https://192.0.2.10/"_s)};
        scenario.expectedReason = u"no answer within 4 s while connecting"_s;
        scenario.timeOuts = 1;
        break;
    case Network::PortalLoginPage:
        portalEndpoints(server({200, "<!DOCTYPE html><html><body><form>Log in to Cafe Wi-Fi</form></body></html>",
                                "text/html; charset=utf-8"}));
        scenario.expectedReason = u"the answer is not an address (text/html; charset=utf-8)"_s;
        break;
    case Network::PortalRedirect: {
        scenario.redirectTarget = server({200, "203.0.113.9"});
        const QUrl login = scenario.redirectTarget->url().resolved(QUrl(u"/login"_s));
        portalEndpoints(server({302, "", "text/html", login.toEncoded()}));
        scenario.expectedReason = u"HTTP status 302, redirecting to "_s + login.toString();
        break;
    }
    }
    return scenario;
}

bool needsNamespace(Network network)
{
    return network == Network::ResolverNeverAnswers || network == Network::PacketsVanish;
}

/** The captive portals are HTTPS servers on loopback, with certificates made by openssl. */
#define PELORIN_REQUIRE_CERTIFICATES()                                                                                 \
    PELORIN_REQUIRE_TOOL(u"openssl"_s, u"openssl"_s);                                                                  \
    QVERIFY2(m_certificates, "openssl is installed but could not make the test certificates")

/** Leaves the test function unless `network` can be made here. */
#define PELORIN_REQUIRE_NETWORK(network)                                                                               \
    do {                                                                                                               \
        if (needsNamespace(network)) {                                                                                 \
            PELORIN_REQUIRE_NAMESPACE(*m_namespace);                                                                   \
        } else {                                                                                                       \
            PELORIN_REQUIRE_CERTIFICATES();                                                                            \
        }                                                                                                              \
    } while (false)

/** Set for a child that only looks up the external address at this URL and quits. */
constexpr const char *lookUpAndQuitVariable = "PELORIN_TEST_LOOK_UP_AND_QUIT";

int threadCount()
{
    return int(QDir(u"/proc/self/task"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

/** A proxy configuration that takes its time, as WPAD does on a network whose resolver is silent. */
class StallingProxyFactory : public QNetworkProxyFactory
{
public:
    struct State
    {
        QSemaphore release;
        std::atomic_int questions = 0;
        std::atomic_int answers = 0;
    };

    explicit StallingProxyFactory(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &) override
    {
        ++m_state->questions;
        // Bounded, so that a lookup that asks on the main thread fails the test instead of hanging it.
        m_state->release.tryAcquire(1, 20000);
        ++m_state->answers;
        return {QNetworkProxy(QNetworkProxy::NoProxy)};
    }

private:
    std::shared_ptr<State> m_state;
};

} // namespace

Q_DECLARE_METATYPE(Network)

class ExternalAddressFailuresTest : public QObject
{
    Q_OBJECT

private:
    std::optional<SilentNetworkNamespace> m_namespace;
    std::optional<TestCertificates> m_certificates;

private Q_SLOTS:
    void initTestCase()
    {
        // First, before any thread that resolves names or connects has started.
        m_namespace.emplace(u"dns"_s, SilentNetworkNamespace::Resolver::Silent);
        // Only the portals and the local service need certificates.
        m_certificates = TestCertificates::makeTrusted();
    }
    void cleanupTestCase() { m_namespace.reset(); }

    void lookupEndsWithinItsBoundAndSaysWhy_data()
    {
        QTest::addColumn<Network>("network");
        QTest::addRow("resolver never answers") << Network::ResolverNeverAnswers;
        QTest::addRow("packets to the internet vanish") << Network::PacketsVanish;
        QTest::addRow("captive portal answers with its login page") << Network::PortalLoginPage;
        QTest::addRow("captive portal redirects to its login page") << Network::PortalRedirect;
    }
    void lookupEndsWithinItsBoundAndSaysWhy()
    {
        QFETCH(Network, network);
        PELORIN_REQUIRE_NETWORK(network);
        const Scenario scenario = makeScenario(network, m_certificates);
        const ProductLog log;

        QElapsedTimer timer;
        timer.start();
        const auto found = QCoro::waitFor(fetchExternalIPAddress(scenario.endpoints));
        const qint64 elapsedMS = timer.elapsed();
        QCOMPARE(found, std::optional<QString>());
        QVERIFY2(elapsedMS < boundMS(scenario.timeOuts), qPrintable(QString::number(elapsedMS)));
        if (scenario.redirectTarget)
            QCOMPARE(scenario.redirectTarget->requestCount(), 0);

        // One line for the lookup, naming every service and why it gave nothing.
        const QStringList lines = ProductLog::linesWith(scenario.endpoints.first().toString());
        QCOMPARE(lines.size(), 1);
        for (const QUrl &endpoint : scenario.endpoints) {
            const QString part = endpoint.toString() + u": "_s + scenario.expectedReason;
            QVERIFY2(lines.first().contains(part), qPrintable(lines.first()));
        }
    }

    void monitorShowsUnavailableAndKeepsItWhileRetrying_data()
    {
        QTest::addColumn<Network>("network");
        QTest::addRow("resolver never answers") << Network::ResolverNeverAnswers;
        QTest::addRow("captive portal answers with its login page") << Network::PortalLoginPage;
        QTest::addRow("captive portal redirects to its login page") << Network::PortalRedirect;
    }
    void monitorShowsUnavailableAndKeepsItWhileRetrying()
    {
        QFETCH(Network, network);
        PELORIN_REQUIRE_NETWORK(network);
        const Scenario scenario = makeScenario(network, m_certificates);
        const auto lookups = std::make_shared<int>(0);
        WiFiMonitorOptions options;
        options.preferencesStore = std::make_shared<InMemoryPreferencesStore>();
        options.providers.sample = []() -> QCoro::Task<WiFiSnapshot> {
            co_return connectedSnapshot(u"Cafe"_s, QDateTime::currentDateTimeUtc());
        };
        options.providers.externalIPAddress = [endpoints = scenario.endpoints, lookups] {
            ++*lookups;
            return fetchExternalIPAddress(endpoints);
        };
        WiFiMonitor monitor(options);
        monitor.setPollingInterval(1);
        QStringList shown;
        connect(&monitor, &WiFiMonitor::externalIPAddressChanged, this,
                [&] { shown.append(monitor.externalIPAddress()); });

        // It starts out "Unavailable"; the first sample of the network starts the first lookup.
        QTRY_COMPARE(*lookups, 1);
        QCOMPARE(shown, QStringList{Strings::text(Strings::ipAddressesFetching)});
        const QString unavailable = Strings::text(Strings::wifiUnavailable);
        QTRY_COMPARE_WITH_TIMEOUT(monitor.externalIPAddress(), unavailable, boundMS(scenario.timeOuts));
        QCOMPARE(*lookups, 1);

        // Unavailable and none running: the next refresh looks again, and "Unavailable" stays.
        const qsizetype firstUnavailable = shown.indexOf(unavailable);
        QTRY_VERIFY_WITH_TIMEOUT(*lookups >= 2, 3000);
        QTest::qWait(1000);
        QCOMPARE(shown.mid(firstUnavailable), QStringList(shown.size() - firstUnavailable, unavailable));
        if (scenario.redirectTarget)
            QCOMPARE(scenario.redirectTarget->requestCount(), 0);
    }

    void nameWithoutAnswerLeavesTheNextServiceItsTurn()
    {
        PELORIN_REQUIRE_NAMESPACE(*m_namespace);
        PELORIN_REQUIRE_CERTIFICATES();
        // The resolver never answers for the first service; the second's name is found in the hosts
        // file, so the lookup goes by name as for the real services.
        HttpsEchoServer plainService(m_certificates->server, m_certificates->serverKey, EchoAnswer{200, "203.0.113.7\n"});
        QUrl plainURL = plainService.url();
        plainURL.setHost(u"localhost"_s);
        QElapsedTimer timer;
        timer.start();
        const auto found = QCoro::waitFor(
            fetchExternalIPAddress({QUrl(u"https://ipecho.pelorin.test/?format=json"_s), plainURL}));
        QCOMPARE(found, std::optional(u"203.0.113.7"_s));
        QVERIFY2(timer.elapsed() < boundMS(1), qPrintable(QString::number(timer.elapsed())));
    }

    void quittingRightAfterALookupIsNotHeldUp()
    {
        PELORIN_REQUIRE_NAMESPACE(*m_namespace);
        // This test program again, as a process that looks up and quits (see main), in this namespace.
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(lookUpAndQuitVariable), u"https://quit.pelorin.test/"_s);
        child.setProcessEnvironment(environment);
        QElapsedTimer timer;
        timer.start();
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitCode(), 0);
        // One time-out for the lookup; none for a name lookup the resolver never answers.
        QVERIFY2(timer.elapsed() < boundMS(1), qPrintable(QString::number(timer.elapsed())));
    }

    void stalledProxyConfigurationNeitherBlocksNorPilesUp()
    {
        const auto stall = std::make_shared<StallingProxyFactory::State>();
        QNetworkProxyFactory::setApplicationProxyFactory(new StallingProxyFactory(stall));
        // On every way out: let the stuck question end before its factory goes.
        const auto restore = qScopeGuard([&stall] {
            stall->release.release(stall->questions);
            (void)QTest::qWaitFor([&stall] { return stall->answers == stall->questions; }, 30000);
            QNetworkProxyFactory::setApplicationProxyFactory(nullptr);
        });
        const ProductLog log;
        // An address, not a name: only the proxy question is asked.
        const QUrl endpoint(u"https://192.0.2.20/"_s);
        const int threadsBefore = threadCount();

        // The main thread must stay free while the question is open.
        QElapsedTimer sinceTick;
        qint64 longestStallMS = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] {
            longestStallMS = std::max(longestStallMS, sinceTick.restart());
        });
        sinceTick.start();
        ticker.start(20);
        for (int attempt = 0; attempt < 2; ++attempt) {
            QElapsedTimer timer;
            timer.start();
            QCOMPARE(QCoro::waitFor(fetchExternalIPAddress({endpoint})), std::optional<QString>());
            QVERIFY2(timer.elapsed() < boundMS(1), qPrintable(QString::number(timer.elapsed())));
        }
        ticker.stop();
        QVERIFY2(longestStallMS < 500, qPrintable(QString::number(longestStallMS)));
        // The second lookup shared the question still open instead of queueing another.
        QCOMPARE(stall->questions.load(), 1);
        QVERIFY2(threadCount() <= threadsBefore + 1,
                 qPrintable(u"%1 threads, %2 before"_s.arg(threadCount()).arg(threadsBefore)));
        const QStringList lines = ProductLog::linesWith(endpoint.toString());
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines.first().contains(u"the proxy configuration gave no answer within 4 s"_s), qPrintable(lines.first()));
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (const QByteArray url = qgetenv(lookUpAndQuitVariable); !url.isEmpty()) {
        QCoro::waitFor(fetchExternalIPAddress({QUrl(QString::fromUtf8(url))}));
        return 0;
    }
    ExternalAddressFailuresTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_external_address_failures.moc"
