// SPDX-License-Identifier: MIT
#include "settle.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

void settle()
{
    // A resumed caller may queue the next step (a signal, a zero-delay
    // timer, another awaited call): a few passes let such chains finish.
    constexpr int passes = 10;
    for (int pass = 0; pass < passes; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

void runEventLoopFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}
