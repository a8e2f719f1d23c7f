// SPDX-License-Identifier: MIT
#include "router_discovery.h"

#include "command_runner.h"

#include <QFile>
#include <QFileInfo>

#include <arpa/inet.h>

#include <algorithm>
#include <limits>

namespace {

// Finds a router's IPv4 address by reading text from two places. discoverRouterAddress hands the
// kernel's route table to parseDefaultGateway; only when that yields nothing and an interface is
// named does it run NetworkManager's tool and give the output to parseNetworkManagerRouterOption.
// Both parsers cut their lines with tokens, whose words are views into the caller's text, so that
// text must outlive the parse. Lines that do not fit are skipped, and a missing router is an empty
// optional.
constexpr unsigned routeIsUp = 0x1;
constexpr unsigned routeHasGateway = 0x2;

// Text that is not hexadecimal or does not fit 32 bits gives nothing, so it cannot be mistaken for
// 0, the value that marks a default route.
std::optional<quint32> hexNumber(QStringView text)
{
    bool isNumber = false;
    const quint32 value = text.toUInt(&isNumber, 16);
    return isNumber ? std::optional(value) : std::nullopt;
}

/** The words of a line, split at every character Qt counts as a space (a regular expression's \\s misses some). */
QList<QStringView> tokens(QStringView line)
{
    QList<QStringView> words;
    qsizetype wordStart = -1;
    // Goes one step past the last character and counts that as a space, so a word at the end of
    // the line is closed too: "a bc" yields "a" at i = 1 and "bc" at i = 4.
    for (qsizetype i = 0; i <= line.size(); ++i) {
        const bool isSpace = i == line.size() || line.at(i).isSpace();
        if (isSpace && wordStart >= 0) {
            words.append(line.sliced(wordStart, i - wordStart));
            wordStart = -1;
        } else if (!isSpace && wordStart < 0) {
            wordStart = i;
        }
    }
    return words;
}

} // namespace

std::optional<QString> parseDefaultGateway(QStringView routeTable, QStringView interfaceName)
{
    // Columns: Iface Destination Gateway Flags RefCnt Use Metric Mask ...; addresses are
    // the raw network-order words printed as host integers.
    std::optional<QString> best;
    quint32 bestMetric = std::numeric_limits<quint32>::max();
    const QList<QStringView> lines = routeTable.split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QStringView> columns = tokens(lines.at(i));
        // The mask, at index 7, is the last column read below.
        if (columns.size() < 8)
            continue;
        if (!interfaceName.isEmpty() && columns.at(0) != interfaceName)
            continue;
        const auto destination = hexNumber(columns.at(1));
        const auto gateway = hexNumber(columns.at(2));
        const auto flags = hexNumber(columns.at(3));
        const auto metric = columns.at(6).toUInt();
        const auto mask = hexNumber(columns.at(7));
        // Destination 0 with mask 0 matches every address, which is what makes a route the default
        // one.
        if (!destination || !gateway || !flags || !mask || *destination != 0 || *mask != 0)
            continue;
        if ((*flags & routeIsUp) == 0 || (*flags & routeHasGateway) == 0)
            continue;
        // On equal metrics the earlier line stays: of 600, 100 and 100 the second wins. Testing
        // `best` first lets a route in even if its metric is the largest possible.
        if (best && metric >= bestMetric)
            continue;
        in_addr address{};
        address.s_addr = *gateway;
        char text[INET_ADDRSTRLEN] = {};
        if (!inet_ntop(AF_INET, &address, text, sizeof text))
            continue;
        best = QString::fromLatin1(text);
        bestMetric = metric;
    }
    return best;
}

std::optional<QString> parseNetworkManagerRouterOption(QStringView terseOutput)
{
    // Lines look like "DHCP4.OPTION[9]:routers = 192.168.1.1".
    for (QStringView line : terseOutput.split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0 || !line.left(colon).startsWith(u"DHCP4.OPTION"))
            continue;
        const QStringView option = line.mid(colon + 1);
        const qsizetype equals = option.indexOf(u'=');
        if (equals < 0 || option.left(equals).trimmed() != u"routers")
            continue;
        // The option may list several routers separated by spaces; an empty list moves on to the
        // next line.
        const QList<QStringView> routers = tokens(option.mid(equals + 1));
        if (!routers.isEmpty())
            return routers.first().toString();
    }
    return std::nullopt;
}

std::optional<QString> discoverRouterAddress(const QString &interfaceName, const RouterDiscoverySources &sources)
{
    QFile routeTable(sources.routeTablePath);
    if (routeTable.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (auto gateway = parseDefaultGateway(QString::fromUtf8(routeTable.readAll()), interfaceName))
            return gateway;
    }
    // Without a name the tool would show every device, and the first router found could belong to
    // any of them.
    if (interfaceName.isEmpty())
        return std::nullopt;
    // Without NetworkManager there is no lease to ask about; asking would only log an error every sample.
    const bool hasNetworkManager = std::any_of(sources.networkManagerCandidates.cbegin(),
                                               sources.networkManagerCandidates.cend(),
                                               [](const QString &path) { return QFileInfo(path).isExecutable(); });
    if (!hasNetworkManager)
        return std::nullopt;
    const QString output = runCommand(sources.networkManagerCandidates,
                                      {QStringLiteral("-t"), QStringLiteral("-f"), QStringLiteral("DHCP4"),
                                       QStringLiteral("device"), QStringLiteral("show"), interfaceName});
    // A failed or timed-out run gives empty text, which holds no option, so it ends as "no router"
    // too.
    return parseNetworkManagerRouterOption(output);
}
