// SPDX-License-Identifier: MIT
#include "preferences_store.h"

void PreferencesStore::setData(const QString &key, DataProducer producer)
{
    // Stores without a notion of later simply produce the bytes now.
    if (auto bytes = producer())
        setData(key, *bytes);
}

void PreferencesStore::updateData(const QString &key, DataUpdate update)
{
    // A store no other program shares holds the latest value already.
    if (auto bytes = update(data(key)))
        setData(key, *bytes);
}

std::optional<QByteArray> InMemoryPreferencesStore::data(const QString &key) const
{
    const QVariant value = m_values.value(key);
    if (value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return value.toByteArray();
}

std::optional<QString> InMemoryPreferencesStore::text(const QString &key) const
{
    const QVariant value = m_values.value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<double> InMemoryPreferencesStore::number(const QString &key) const
{
    if (!m_values.contains(key))
        return std::nullopt;
    bool isNumber = false;
    const double number = m_values.value(key).toDouble(&isNumber);
    return isNumber ? number : 0.0;
}

void InMemoryPreferencesStore::setData(const QString &key, const QByteArray &bytes)
{
    m_values.insert(key, bytes);
    ++m_writeCount;
}

void InMemoryPreferencesStore::setText(const QString &key, const std::optional<QString> &text)
{
    if (text)
        m_values.insert(key, *text);
    else
        m_values.remove(key);
    ++m_writeCount;
}

void InMemoryPreferencesStore::setNumber(const QString &key, double number)
{
    m_values.insert(key, number);
    ++m_writeCount;
}

void InMemoryPreferencesStore::remove(const QString &key)
{
    m_values.remove(key);
    ++m_writeCount;
}
