// SPDX-License-Identifier: MIT
#include "desktop_app.h"

#include "app_identity.h"
#include "desktop_session.h"
#include "single_instance.h"
#include "termination_signals.h"
#include "translations.h"
#include "wayland_input_method.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QQuickWindow>
#include <QSslCertificate>
#include <QSGRendererInterface>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// The exit codes the commands use too.
constexpr int exitSuccess = 0;
constexpr int exitUsage = 2;

/**
 * The small panel draws with the software scene graph unless the user picks
 * another backend: it renders the same and costs less memory and CPU than a
 * GL context (see bench/README.md).
 */
void chooseRenderer()
{
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") && qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

} // namespace

int runDesktopApp(int argc, char *argv[], const QString &usage)
{
    chooseRenderer();
    chooseInputMethodForWaylandDisplay();
    QApplication application(argc, argv);
    QApplication::setOrganizationName(u"Pelorin"_s);
    QApplication::setApplicationName(u"pelorin"_s);
    QApplication::setApplicationDisplayName(u"Pelorin"_s);
    QApplication::setApplicationVersion(QStringLiteral(PELORIN_VERSION));
    QApplication::setDesktopFileName(AppIdentity::applicationId());
    installTranslations(QLocale());
    quitOnTerminationSignals(&application);

    QCommandLineParser parser;
    const QCommandLineOption demoOption(u"demo"_s, u"Run on a simulated link and scan, with a separate preferences file."_s);
    const QCommandLineOption caFileOption(u"ca-file"_s, u"Also trust the CA certificates in this PEM file for the speed test."_s,
                                          u"file"_s);
    parser.addOption(demoOption);
    parser.addOption(caFileOption);
    if (!parser.parse(QApplication::arguments()) || !parser.positionalArguments().isEmpty()) {
        const QString problem = parser.errorText().isEmpty() ? u"unexpected arguments"_s : parser.errorText();
        std::fprintf(stderr, "pelorin: %s\n\n%s", qPrintable(problem), qPrintable(usage));
        return exitUsage;
    }

    // One tray app per session (the demo is one of its own, beside it): a later start opens the running one's panel.
    SingleInstance instance(parser.isSet(demoOption) ? AppIdentity::demoServiceName() : AppIdentity::applicationId());
    if (instance.claim() == SingleInstance::Role::ActivatedOther)
        return exitSuccess;

    DesktopSessionOptions options;
    if (parser.isSet(demoOption))
        options.demo = DemoScenario::Live;
    if (parser.isSet(caFileOption)) {
        // One's own ndt7 server and Locate: their CA is trusted as well, never instead of checking.
        options.additionalCACertificates = QSslCertificate::fromPath(parser.value(caFileOption), QSsl::Pem);
        if (options.additionalCACertificates.isEmpty()) {
            std::fprintf(stderr, "pelorin: no PEM certificate in '%s'\n", qPrintable(parser.value(caFileOption)));
            return exitUsage;
        }
    }
    DesktopSession session(std::move(options));
    QObject::connect(&instance, &SingleInstance::activationRequested, &session, &DesktopSession::openPanel);
    return QApplication::exec();
}
