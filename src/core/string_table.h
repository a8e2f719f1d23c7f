// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <span>
#include <variant>

/**
 * The one table of user-visible texts (string_table_entries.h). Each entry has
 * a dotted key, which is its message id in the translations (qtTrId), and an
 * English text, shown wherever no loaded translation has the key.
 *
 * Placeholders are positional: %1 to %9 stand for the caller's arguments by
 * number, so a translation can put them in any order; %n is the count of a
 * plural entry and %% a percent sign. Our own substitution fills them in one
 * pass, so a translated text can never make the program read arguments it was
 * not given: a placeholder beyond the arguments becomes empty text, and an
 * argument's own text is never read for placeholders.
 *
 * Plain texts are resolved once and cached; format and plural texts are
 * resolved at each use. A plural entry picks the form the language uses for
 * the count through Qt's numerus forms; in English, the one form for 1 and
 * the other form for every other count.
 */
namespace Strings {

enum class Kind { Plain, Format, Plural };

/** An entry of the table, named by its position. */
struct PlainKey
{
    int index;
};
struct FormatKey
{
    int index;
};
struct PluralKey
{
    int index;
};

namespace Index {
enum : int {
#define PELORIN_TEXT(id, key, english) id,
#define PELORIN_FORMAT(id, key, english) id,
#define PELORIN_PLURAL(id, key, englishOne, englishOther) id,
#include "string_table_entries.h"
#undef PELORIN_TEXT
#undef PELORIN_FORMAT
#undef PELORIN_PLURAL
    Count
};
} // namespace Index

#define PELORIN_TEXT(id, key, english) inline constexpr PlainKey id{Index::id};
#define PELORIN_FORMAT(id, key, english) inline constexpr FormatKey id{Index::id};
#define PELORIN_PLURAL(id, key, englishOne, englishOther) inline constexpr PluralKey id{Index::id};
#include "string_table_entries.h"
#undef PELORIN_TEXT
#undef PELORIN_FORMAT
#undef PELORIN_PLURAL

/** A value for one placeholder: a text, or an integer written in decimal without grouping. */
class Argument
{
public:
    Argument(const QString &text) : m_value(text) {}
    Argument(QLatin1StringView text) : m_value(QString(text)) {}
    Argument(int number) : m_value(qint64(number)) {}
    Argument(qint64 number) : m_value(number) {}

    [[nodiscard]] QString toString() const;

private:
    std::variant<QString, qint64> m_value;
};

/** The text of a plain entry; looked up once per process, then cached. */
[[nodiscard]] QString text(PlainKey key);

/** A format entry, looked up now and filled with `arguments` (%1 is the first). */
[[nodiscard]] QString format(FormatKey key, std::initializer_list<Argument> arguments);

/** The form of a plural entry for `count`, looked up now, with %n as `count` and %1... from `arguments`. */
[[nodiscard]] QString plural(PluralKey key, int count, std::initializer_list<Argument> arguments = {});

/**
 * Fills %1 to %9 from `arguments`, %n with `count` when there is one, and turns
 * %% into %. A placeholder without an argument becomes empty text; any other
 * sequence after % (and %n without a count) stays as it is.
 */
[[nodiscard]] QString substitute(QStringView pattern, std::initializer_list<Argument> arguments,
                                 std::optional<qint64> count = std::nullopt);
[[nodiscard]] QString substitute(QStringView pattern, std::span<const Argument> arguments,
                                 std::optional<qint64> count = std::nullopt);

/** Whether the table has an entry with this dotted key. */
[[nodiscard]] bool hasKey(QStringView key);
/** Looks an entry up by its dotted key (for QML); the key itself when unknown. */
[[nodiscard]] QString textForKey(QStringView key);
[[nodiscard]] QString formatForKey(QStringView key, const QStringList &arguments);
[[nodiscard]] QString pluralForKey(QStringView key, int count, const QStringList &arguments);

/** The dotted key and kind of an entry. */
[[nodiscard]] QString key(int index);
[[nodiscard]] Kind kind(int index);
/** The English text of an entry as translators see it: for a plural entry, its other form. */
[[nodiscard]] QString englishDefault(int index);
/** The English form of an entry for `count`, unfilled; the English text for plain and format entries. */
[[nodiscard]] QString englishForm(int index, int count);

} // namespace Strings
