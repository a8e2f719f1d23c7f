// SPDX-License-Identifier: MIT
// The least a Qt tray utility can hold: a QApplication with a tray icon and a one-item menu, and
// nothing else. Built like the app (same compiler, flags and Qt), so that the app's idle memory can
// be quoted as a ratio to this one, measured in the same run (bench/tray/idle_memory.sh).
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("bench-bare-tray"));
    QApplication::setQuitOnLastWindowClosed(false);

    // An icon drawn here, as the app tints its own at start.
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QApplication::palette().color(QPalette::WindowText));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(3, 3, 16, 16));
    }

    QMenu menu;
    menu.addAction(QStringLiteral("Quit"), &application, &QCoreApplication::quit);
    QSystemTrayIcon icon{QIcon(pixmap)};
    icon.setToolTip(QStringLiteral("Bare tray"));
    icon.setContextMenu(&menu);
    icon.show();
    return QApplication::exec();
}
