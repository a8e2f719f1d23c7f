// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

/**
 * A network namespace made for one test process, which enters it: loopback,
 * and a link whose far end (`silentAddress`) swallows every packet. The
 * default route leads there, so every outside address is silent as well, as
 * on a network without a way out.
 *
 * With `Resolver::Silent` the process also gets its own mount namespace, in
 * which resolv.conf names 127.0.0.1, where a socket takes every query and
 * never answers (as on a captive or broken network), nsswitch.conf asks
 * only files and DNS, so no query can leave through a local resolver service,
 * and the hosts file knows only localhost, as 127.0.0.1.
 *
 * Enter it in initTestCase, before any thread that uses the network starts:
 * threads made later live in it too, and so do child processes.
 */
class SilentNetworkNamespace
{
public:
    enum class Resolver { System, Silent };
    static inline const QString silentAddress = QStringLiteral("10.98.0.1");

    /** `purpose` goes into the namespace's name, beside the process id. */
    explicit SilentNetworkNamespace(const QString &purpose, Resolver resolver = Resolver::System);
    ~SilentNetworkNamespace();
    SilentNetworkNamespace(const SilentNetworkNamespace &) = delete;
    SilentNetworkNamespace &operator=(const SilentNetworkNamespace &) = delete;

    /** Why this machine cannot give the test a namespace (not root, or no iproute2, outside CI): a skip. */
    [[nodiscard]] const QString &whyUnavailable() const { return m_whyUnavailable; }
    /** Why the namespace could not be set up although it could be made: a failure. */
    [[nodiscard]] const QString &setUpFailure() const { return m_setUpFailure; }

private:
    bool inside(const QStringList &arguments) const;
    bool configureLinks() const;
    bool enterNetworkNamespace() const;
    bool replaceFile(const char *path, const QByteArray &contents);
    bool silenceResolver();

    QString m_name;
    QString m_whyUnavailable;
    QString m_setUpFailure;
    QTemporaryDir m_files;
    int m_silentResolver = -1;
};

/**
 * Leaves the test function unless the process is inside `network`: a skip
 * where the machine cannot give one, a failure where setting it up failed.
 */
#define PELORIN_REQUIRE_NAMESPACE(network)                                                                             \
    do {                                                                                                               \
        if (!(network).whyUnavailable().isEmpty())                                                                     \
            QSKIP(qPrintable((network).whyUnavailable()));                                                             \
        QVERIFY2((network).setUpFailure().isEmpty(), qPrintable((network).setUpFailure()));                            \
    } while (false)
