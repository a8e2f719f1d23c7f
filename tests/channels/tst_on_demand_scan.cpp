// SPDX-License-Identifier: MIT
#include "on_demand_scan.h"

#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

/** What the scans of a test share: where they ran and when the radio may answer. */
struct RadioState
{
    std::atomic_int freshScansStarted = 0;
    std::atomic_bool mayAnswer = false;
    std::atomic<QThread *> scanThread = nullptr;
};

/** A source whose new scan waits, like a radio, until the test lets it answer or the caller gives up. */
class SlowRadioSource final : public WiFiScanSource
{
public:
    explicit SlowRadioSource(std::shared_ptr<RadioState> state) : m_state(std::move(state)) {}

    QList<WiFiScanInterface> interfaces() override { return {WiFiScanInterface{u"wlan0"_s, 3, true, true}}; }

    WiFiScanListing listNetworks(const WiFiScanInterface &) override
    {
        return QList<ScannedNetwork>{{WiFiChannelRecord{11, WiFiBand::TwoPointFourGHz}, -42}};
    }

    FreshScanOutcome requestFreshScan(const WiFiScanInterface &, std::chrono::milliseconds timeout,
                                      const CancellationToken &cancellation) override
    {
        m_state->scanThread = QThread::currentThread();
        ++m_state->freshScansStarted;
        QDeadlineTimer deadline(timeout);
        while (!deadline.hasExpired()) {
            if (cancellation.isCancelled())
                return FreshScanOutcome::Cancelled;
            if (m_state->mayAnswer)
                return FreshScanOutcome::ResultsArrived;
            QThread::msleep(5);
        }
        return FreshScanOutcome::TimedOut;
    }

private:
    std::shared_ptr<RadioState> m_state;
};

} // namespace

class OnDemandScanTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scansOffTheCallingThread();
    void aNewScanStopsTheWaitOfTheLast();
};

void OnDemandScanTest::scansOffTheCallingThread()
{
    const auto state = std::make_shared<RadioState>();
    OnDemandChannelScanner scanner([state] { return std::make_unique<SlowRadioSource>(state); });

    QCoro::Task<FreshChannelTrafficScan> scan = scanner.scan();
    QTRY_COMPARE(state->freshScansStarted.load(), 1);
    // The radio is still busy and this thread runs its event loop meanwhile.
    QVERIFY(!scan.isReady());
    QVERIFY(state->scanThread.load() != QThread::currentThread());

    state->mayAnswer = true;
    const FreshChannelTrafficScan fresh = QCoro::waitFor(scan);
    QCOMPARE(fresh.outcome, std::optional(FreshScanOutcome::ResultsArrived));
    const QList<WiFiChannelTraffic> expected{{WiFiBand::TwoPointFourGHz, 11, 1, -42, -42}};
    QCOMPARE(fresh.scan, (WiFiChannelTrafficScan{expected, std::nullopt}));
}

void OnDemandScanTest::aNewScanStopsTheWaitOfTheLast()
{
    const auto state = std::make_shared<RadioState>();
    OnDemandChannelScanner scanner([state] { return std::make_unique<SlowRadioSource>(state); }, QString(),
                                   std::chrono::seconds(30));

    QCoro::Task<FreshChannelTrafficScan> first = scanner.scan();
    QTRY_COMPARE(state->freshScansStarted.load(), 1);
    QCoro::Task<FreshChannelTrafficScan> second = scanner.scan();

    // Without the stop the first would hold its thread for the whole 30 s.
    QElapsedTimer elapsed;
    elapsed.start();
    QCOMPARE(QCoro::waitFor(first).outcome, std::optional(FreshScanOutcome::Cancelled));
    QVERIFY(elapsed.elapsed() < 5000);

    QTRY_COMPARE(state->freshScansStarted.load(), 2);
    state->mayAnswer = true;
    QCOMPARE(QCoro::waitFor(second).outcome, std::optional(FreshScanOutcome::ResultsArrived));
}

QTEST_GUILESS_MAIN(OnDemandScanTest)
#include "tst_on_demand_scan.moc"
