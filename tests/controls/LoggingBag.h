#pragma once

#include "QorPropertyBag.h"

#include <QStringList>

// An in-memory bag that also logs the keys in the order the control reads or writes them.
struct LoggingBag : QorXp::QorMemoryPropertyBag {
    QStringList reads;
    QStringList writes; // every write, stored or not
    QVariant ReadProperty(const QString &key, const QVariant &def) override
    {
        reads << key;
        return QorMemoryPropertyBag::ReadProperty(key, def);
    }
    void WriteProperty(const QString &key, const QVariant &value, const QVariant &def) override
    {
        writes << key;
        QorMemoryPropertyBag::WriteProperty(key, value, def);
    }
};
