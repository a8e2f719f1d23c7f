// SPDX-License-Identifier: MIT
#include "string_table.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringList>

#include <array>
#include <mutex>
#include <vector>

namespace Strings {

namespace {

struct Entry
{
    const char *key;
    const char *english;
    Kind kind;
};

constexpr std::array<Entry, Index::Count> entries = {{
#define PELORIN_TEXT(id, key, english) {key, english, Kind::Plain},
#define PELORIN_FORMAT(id, key, english) {key, english, Kind::Format},
#include "string_table_entries.h"
#undef PELORIN_TEXT
#undef PELORIN_FORMAT
}};

/** The translated text, or the English default when no translation has the key. */
QString lookup(int index)
{
    const Entry &entry = entries[index];
    // Translations are id-based: the dotted key is the message id (what qtTrId looks up).
    const QString translated = QCoreApplication::translate(nullptr, entry.key);
    if (translated.isEmpty() || translated == QLatin1StringView(entry.key))
        return QString::fromUtf8(entry.english);
    return translated;
}

struct PlainCache
{
    std::array<std::once_flag, Index::Count> once;
    std::array<QString, Index::Count> texts;
};

PlainCache &plainCache()
{
    static PlainCache cache;
    return cache;
}

const QHash<QString, int> &indexByKey()
{
    static const QHash<QString, int> index = [] {
        QHash<QString, int> byKey;
        for (int i = 0; i < Index::Count; ++i)
            byKey.insert(QString::fromLatin1(entries[i].key), i);
        return byKey;
    }();
    return index;
}

bool isIntegerConversion(QStringView rest, qsizetype *length)
{
    for (QStringView form : {u"d", u"i", u"ld", u"li", u"lld", u"lli"}) {
        if (rest.startsWith(form)) {
            *length = form.size();
            return true;
        }
    }
    return false;
}

} // namespace

QString Argument::toString() const
{
    if (const auto *text = std::get_if<QString>(&m_value))
        return *text;
    return QString::number(std::get<qint64>(m_value));
}

QString text(PlainKey key)
{
    PlainCache &cache = plainCache();
    std::call_once(cache.once[key.index], [&] { cache.texts[key.index] = lookup(key.index); });
    return cache.texts[key.index];
}

QString format(FormatKey key, std::initializer_list<Argument> arguments)
{
    return substitute(lookup(key.index), arguments);
}

QString substitute(QStringView pattern, std::initializer_list<Argument> arguments)
{
    return substitute(pattern, std::span<const Argument>(arguments.begin(), arguments.size()));
}

QString substitute(QStringView pattern, std::span<const Argument> arguments)
{
    QString result;
    result.reserve(pattern.size() + 16);
    auto next = arguments.begin();
    const auto takeArgument = [&] {
        return next == arguments.end() ? QString() : (next++)->toString();
    };

    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        if (c != u'%' || i + 1 >= pattern.size()) {
            result.append(c);
            ++i;
            continue;
        }
        const QStringView rest = pattern.sliced(i + 1);
        qsizetype length = 0;
        if (rest.front() == u'%') {
            result.append(u'%');
            i += 2;
        } else if (rest.front() == u'@') {
            result.append(takeArgument());
            i += 2;
        } else if (isIntegerConversion(rest, &length)) {
            result.append(takeArgument());
            i += 1 + length;
        } else {
            result.append(c);
            ++i;
        }
    }
    return result;
}

bool hasKey(QStringView key)
{
    return indexByKey().contains(key.toString());
}

QString textForKey(QStringView key)
{
    const auto found = indexByKey().constFind(key.toString());
    if (found == indexByKey().constEnd())
        return key.toString();
    if (entries[*found].kind == Kind::Plain)
        return text(PlainKey{*found});
    return lookup(*found);
}

QString formatForKey(QStringView key, const QStringList &arguments)
{
    const std::vector<Argument> values(arguments.begin(), arguments.end());
    return substitute(textForKey(key), std::span<const Argument>(values));
}

QString englishDefault(int index)
{
    return QString::fromUtf8(entries[index].english);
}

QString key(int index)
{
    return QString::fromLatin1(entries[index].key);
}

Kind kind(int index)
{
    return entries[index].kind;
}

} // namespace Strings
