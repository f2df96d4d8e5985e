#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cmath>

#if defined(QORXP_BUILD)
#define QORXP_EXPORT Q_DECL_EXPORT
#else
#define QORXP_EXPORT Q_DECL_IMPORT
#endif

namespace QorXp {

QORXP_EXPORT const char *libraryVersion();

// An OLE colour: 0x00BBGGRR, or a system colour index with the high bit set.
using OleColor = quint32;

// Results of the automation and self-registration entry points, as containers expect them.
enum HResult : qint32 {
    S_OK_ = 0,
    S_FALSE_ = 1,
    E_NOTIMPL_ = qint32(0x80004001),
    E_POINTER_ = qint32(0x80004003),
    E_FAIL_ = qint32(0x80004005),
    CLASS_E_CLASSNOTAVAILABLE_ = qint32(0x80040111),
    SELFREG_E_TYPELIB_ = qint32(0x80040200),
    SELFREG_E_CLASS_ = qint32(0x80040201),
    DISP_E_MEMBERNOTFOUND_ = qint32(0x80020003),
    DISP_E_TYPEMISMATCH_ = qint32(0x80020005),
    DISP_E_EXCEPTION_ = qint32(0x80020009),
    DISP_E_BADPARAMCOUNT_ = qint32(0x8002000E),
    TYPE_E_CANTLOADLIBRARY_ = qint32(0x80029C4A),
    RESOURCE_NOT_FOUND_ = qint32(0x80070716), // the system's "resource name not found"
};

// The nearest whole number, halves to the even neighbour as the containers round; a value beyond
// 32 bits (a damaged stored design, say) gives the nearest end instead of undefined behaviour.
inline int roundToInt(double v)
{
    return int(std::clamp(std::nearbyint(v), -2147483648.0, 2147483647.0));
}

// An error raised by a member, carrying the automation error number and its text.
struct QorError {
    int number;
    const char *text;
};

} // namespace QorXp
