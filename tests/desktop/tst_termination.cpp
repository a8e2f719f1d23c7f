// SPDX-License-Identifier: MIT
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;

/** Ending the app from outside (logout, Ctrl+C) saves what it remembers, like Quit does. */
class TerminationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signalEndsTheAppThroughQuit_data();
    void signalEndsTheAppThroughQuit();
};

void TerminationTest::signalEndsTheAppThroughQuit_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addRow("SIGTERM") << SIGTERM;
    QTest::addRow("SIGINT") << SIGINT;
}

void TerminationTest::signalEndsTheAppThroughQuit()
{
    QFETCH(int, signalNumber);
    QTemporaryDir config;
    QProcess app;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_CONFIG_HOME"_s, config.path());
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    // The monitor says when the first sample found the network: a busy machine may take a while.
    environment.insert(u"QT_LOGGING_RULES"_s, u"pelorin.monitor.debug=true"_s);
    app.setProcessEnvironment(environment);
    app.start(QStringLiteral(PELORIN_EXECUTABLE), {u"--demo"_s});
    QVERIFY(app.waitForStarted());

    // The file is written at most every 30 s, and at quit.
    QByteArray log;
    QTRY_VERIFY_WITH_TIMEOUT((log += app.readAllStandardError()).contains("Network changed to"), 20000);
    const QString demoStore = config.filePath(u"Pelorin/pelorin-demo.conf"_s);
    QVERIFY(!QSettings(demoStore, QSettings::IniFormat).contains(u"networkProfiles"_s));

    ::kill(pid_t(app.processId()), signalNumber);
    QVERIFY(app.waitForFinished(10000));
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), 0);
    QVERIFY(QSettings(demoStore, QSettings::IniFormat).value(u"networkProfiles"_s).toByteArray().contains("Demo Network"));
}

QTEST_GUILESS_MAIN(TerminationTest)
#include "tst_termination.moc"
