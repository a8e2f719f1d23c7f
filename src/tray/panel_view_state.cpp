// SPDX-License-Identifier: MIT
#include "panel_view_state.h"

#include <QMetaMethod>
#include <QMetaProperty>

namespace {

constexpr const char *followedNames[] = {
    PanelViewState::activeScreenName,
    PanelViewState::activeDashboardTabName,
    PanelViewState::speedTestTabName,
    PanelViewState::selectedChannelBandName,
};

} // namespace

PanelViewState::PanelViewState(QObject *parent)
    : QObject(parent)
{
}

QVariantMap PanelViewState::initialProperties() const
{
    // Before the first panel there is nothing to restore: the panel's own defaults hold.
    return m_values;
}

void PanelViewState::follow(QObject *root)
{
    if (!root)
        return;
    const QMetaObject *type = root->metaObject();
    const QMetaMethod read = metaObject()->method(metaObject()->indexOfSlot("panelChanged()"));
    for (const char *name : followedNames) {
        const QMetaProperty property = type->property(type->indexOfProperty(name));
        if (property.isValid() && property.hasNotifySignal())
            connect(root, property.notifySignal(), this, read);
    }
    readFrom(root);
}

void PanelViewState::panelChanged()
{
    readFrom(sender());
}

void PanelViewState::readFrom(const QObject *root)
{
    if (!root)
        return;
    for (const char *name : followedNames) {
        const QVariant value = root->property(name);
        if (value.isValid())
            m_values.insert(QString::fromLatin1(name), value);
    }
}
