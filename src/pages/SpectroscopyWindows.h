#pragma once

#include "pages/ElementWindows.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <array>

namespace Labrik {

class HeaderBand;
class ValueTable;

// The journal abbreviations used by the references of the NMR charts.
class Formhelp2 : public OwnedWindow
{
public:
    explicit Formhelp2(QWidget *mainWindow);
    QTreeWidget *ListView100 = nullptr; // code, journal
    QPushButton *cmdOK = nullptr;
    // One row per table row from 1 on, up to the first without a code.
    void fill(const ValueTable &references);

private:
    HeaderBand *m_band = nullptr;
};

// The colours of the IR charts' bonds.
class Formhelp3 : public OwnedWindow
{
public:
    explicit Formhelp3(QWidget *mainWindow);
    std::array<QLabel *, 9> Label2{}; // the heading line, then one line per colour
    QPushButton *cmdOK = nullptr;
};

} // namespace Labrik
