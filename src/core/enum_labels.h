// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>
#include <optional>

/** One case of an enumeration and its fixed text: a table of these maps both ways. */
template<typename Enum>
struct EnumLabel
{
    Enum value;
    QStringView text;
};

/** The text of `value` in `table`; `fallback` for a value the table lacks. */
template<typename Enum, std::size_t size>
[[nodiscard]] QString labelIn(const EnumLabel<Enum> (&table)[size], Enum value, QStringView fallback = {})
{
    for (const EnumLabel<Enum> &entry : table) {
        if (entry.value == value)
            return entry.text.toString();
    }
    return fallback.toString();
}

/** The case whose text is exactly `text` (case and spacing count); nothing for any other text. */
template<typename Enum, std::size_t size>
[[nodiscard]] std::optional<Enum> valueOfLabel(const EnumLabel<Enum> (&table)[size], QStringView text)
{
    for (const EnumLabel<Enum> &entry : table) {
        if (entry.text == text)
            return entry.value;
    }
    return std::nullopt;
}
