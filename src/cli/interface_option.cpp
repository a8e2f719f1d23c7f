// SPDX-License-Identifier: MIT
#include "interface_option.h"

#include "interface_setting.h"
#include "nl80211_interface_source.h"

#include <QCommandLineParser>
#include <QSettings>
#include <QTextStream>

using namespace Qt::StringLiterals;

void InterfaceCommandOption::addTo(QCommandLineParser &parser) const
{
    parser.addOption(m_option);
}

QString InterfaceCommandOption::pinnedInterface(const QCommandLineParser &parser, const QSettings &settings) const
{
    if (parser.isSet(m_option))
        return parser.value(m_option).trimmed();
    return pinnedInterfaceSetting(settings);
}

bool confirmPinnedInterface(const QString &command, const QString &pinnedInterface, QTextStream &err)
{
    if (pinnedInterface.isEmpty())
        return true;
    QStringList names;
    for (const WiFiAdapterState &adapter : Nl80211InterfaceSource().adapters())
        names.append(adapter.name);
    if (names.contains(pinnedInterface))
        return true;
    err << "pelorin " << command << ": there is no Wi-Fi adapter named '" << pinnedInterface << "' ("
        << (names.isEmpty() ? u"this computer has none"_s : u"Wi-Fi adapters here: "_s + names.join(u", "_s))
        << ")\n";
    return false;
}
