#pragma once

#include <QRect>

namespace Labrik {

// Window designs are measured in twips; the screen has 15 twips to a pixel.
constexpr int twips(int t)
{
    return t >= 0 ? (t + 7) / 15 : -((-t + 7) / 15);
}

inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

} // namespace Labrik
