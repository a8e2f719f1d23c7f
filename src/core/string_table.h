// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <span>
#include <variant>

/**
 * The one table of user-visible texts. Each entry has a dotted key and an
 * English default; a translation loaded from a .qm file replaces the default
 * key by key. Plain texts are resolved once and cached; format texts are
 * resolved at each use and filled by our own substitution of %@ and %d, so a
 * translated text can never make the program read arguments it was not given.
 */
namespace Strings {

enum class Kind { Plain, Format };

/** An entry of the table, named by its position. */
struct PlainKey
{
    int index;
};
struct FormatKey
{
    int index;
};

namespace Index {
enum : int {
#define PELORIN_TEXT(id, key, english) id,
#define PELORIN_FORMAT(id, key, english) id,
#include "string_table_entries.h"
#undef PELORIN_TEXT
#undef PELORIN_FORMAT
    Count
};
} // namespace Index

#define PELORIN_TEXT(id, key, english) inline constexpr PlainKey id{Index::id};
#define PELORIN_FORMAT(id, key, english) inline constexpr FormatKey id{Index::id};
#include "string_table_entries.h"
#undef PELORIN_TEXT
#undef PELORIN_FORMAT

/** A value for one placeholder: text for %@, an integer for %d. */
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

/** A format entry, looked up now and filled with `arguments` in order. */
[[nodiscard]] QString format(FormatKey key, std::initializer_list<Argument> arguments);

/**
 * Fills %@ and %d (also %i, %ld, %lld) in order from `arguments` and turns %%
 * into %. Any other sequence after % stays as it is; a placeholder without an
 * argument becomes empty text.
 */
[[nodiscard]] QString substitute(QStringView pattern, std::initializer_list<Argument> arguments);
[[nodiscard]] QString substitute(QStringView pattern, std::span<const Argument> arguments);

/** Whether the table has an entry with this dotted key. */
[[nodiscard]] bool hasKey(QStringView key);
/** Looks an entry up by its dotted key (for QML); the key itself when unknown. */
[[nodiscard]] QString textForKey(QStringView key);
[[nodiscard]] QString formatForKey(QStringView key, const QStringList &arguments);

/** The English default and the dotted key of an entry. */
[[nodiscard]] QString englishDefault(int index);
[[nodiscard]] QString key(int index);
[[nodiscard]] Kind kind(int index);

} // namespace Strings
