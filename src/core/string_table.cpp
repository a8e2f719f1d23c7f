// SPDX-License-Identifier: MIT
#include "string_table.h"

#include <QHash>

#include <array>
#include <mutex>
#include <vector>

namespace Strings {

namespace {

// Resolves the program's texts by table position or by dotted key, and fills their placeholders.
// Calls by key first turn the key into a position through a hash built on first use. Either way
// `lookup` asks Qt for a translation and falls back to the English stored here. Plain texts then
// stay in a process-wide cache, while format and plural patterns go on to `substitute` at each
// call.
struct Entry
{
    const char *key;
    const char *english;
    /** The English form for a count of 1; only plural entries have one. */
    const char *englishOne;
    Kind kind;
};

// Expands the same list as the `Index` enum, so an entry's position equals its enum value. The
// plural macro takes the one form first, but `Entry` stores the other form in `english`, hence the
// swapped order.
constexpr std::array<Entry, Index::Count> entries = {{
#define PELORIN_TEXT(id, key, english) {key, english, nullptr, Kind::Plain},
#define PELORIN_FORMAT(id, key, english) {key, english, nullptr, Kind::Format},
#define PELORIN_PLURAL(id, key, englishOne, englishOther) {key, englishOther, englishOne, Kind::Plural},
#include "string_table_entries.h"
#undef PELORIN_TEXT
#undef PELORIN_FORMAT
#undef PELORIN_PLURAL
}};

/**
 * The translated text (its form for `count` when given), or the English when
 * no loaded translation has the key. Qt fills %n of a translated form itself;
 * the English keeps its %n for our substitution.
 */
QString lookup(int index, int count = -1)
{
    // Unchecked access: `index` must lie between 0 and `Index::Count` - 1.
    const Entry &entry = entries[index];
    // A missing message answers with its id.
    const QString translated = qtTrId(entry.key, count);
    // An empty translation also falls back to the English.
    if (translated.isEmpty() || translated == QLatin1StringView(entry.key))
        return englishForm(index, count);
    return translated;
}

struct PlainCache
{
    // One flag per entry, so first lookups of different texts don't wait for each other.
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

std::vector<Argument> argumentsFrom(const QStringList &texts)
{
    return {texts.begin(), texts.end()};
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
    // Threads racing for the same entry wait here until the text is stored, so the read below
    // needs no lock. A translation loaded after this point no longer changes the entry.
    std::call_once(cache.once[key.index], [&] { cache.texts[key.index] = lookup(key.index); });
    return cache.texts[key.index];
}

QString format(FormatKey key, std::initializer_list<Argument> arguments)
{
    return substitute(lookup(key.index), arguments);
}

QString plural(PluralKey key, int count, std::initializer_list<Argument> arguments)
{
    // The count goes in twice: `lookup` picks the form with it, and `substitute` fills the %n that
    // an English form still has.
    return substitute(lookup(key.index, count), arguments, count);
}

QString substitute(QStringView pattern, std::initializer_list<Argument> arguments, std::optional<qint64> count)
{
    return substitute(pattern, std::span<const Argument>(arguments.begin(), arguments.size()), count);
}

QString substitute(QStringView pattern, std::span<const Argument> arguments, std::optional<qint64> count)
{
    QString result;
    result.reserve(pattern.size() + 16);
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        // A % at the very end has nothing to select and is copied.
        if (c != u'%' || i + 1 >= pattern.size()) {
            result.append(c);
            ++i;
            continue;
        }
        const QChar next = pattern[i + 1];
        if (next == u'%') {
            result.append(u'%');
        } else if (next >= u'1' && next <= u'9') {
            // One digit only: "%10" reads as the first argument followed by 0.
            const size_t position = size_t(next.unicode() - u'1');
            // Without an argument nothing is appended, yet both characters are still skipped
            // below.
            if (position < arguments.size())
                result.append(arguments[position].toString());
        } else if (next == u'n' && count) {
            result.append(QString::number(*count));
        } else {
            // Copies only the %, so the next character is read afresh as ordinary text.
            result.append(c);
            ++i;
            continue;
        }
        // Skipping both characters keeps "%%1" from being filled: it gives "%1", as the 1 is then
        // read alone.
        i += 2;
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
    // Only plain entries have a cached text. A plural entry is looked up without a count here, so
    // its English is the other form.
    if (entries[*found].kind == Kind::Plain)
        return text(PlainKey{*found});
    return lookup(*found);
}

QString formatForKey(QStringView key, const QStringList &arguments)
{
    const std::vector<Argument> values = argumentsFrom(arguments);
    // An unknown key comes back as the pattern and is itself filled. Plain entries work too: the
    // cached pattern stays unfilled because `substitute` builds a new string.
    return substitute(textForKey(key), std::span<const Argument>(values));
}

QString pluralForKey(QStringView key, int count, const QStringList &arguments)
{
    const std::vector<Argument> values = argumentsFrom(arguments);
    const auto found = indexByKey().constFind(key.toString());
    if (found == indexByKey().constEnd())
        return key.toString();
    return substitute(lookup(*found, count), std::span<const Argument>(values), count);
}

QString key(int index)
{
    return QString::fromLatin1(entries[index].key);
}

Kind kind(int index)
{
    return entries[index].kind;
}

QString englishDefault(int index)
{
    return QString::fromUtf8(entries[index].english);
}

QString englishForm(int index, int count)
{
    const Entry &entry = entries[index];
    // With 1, channelTraffic.bar.networks gives "%n network, signal %2"; 0, 2 or the default -1
    // give the other form.
    if (entry.englishOne && count == 1)
        return QString::fromUtf8(entry.englishOne);
    return QString::fromUtf8(entry.english);
}

} // namespace Strings
