#pragma once

#include <QComboBox>
#include <QtTest>

// A pick in a drop-down list as the user makes it: the item is selected and the list's click
// handler runs.
inline void pickItem(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
    emit box->activated(index);
}
