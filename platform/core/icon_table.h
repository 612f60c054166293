#pragma once
// Icons behind HIcon handles. Private to platform/.

#include "platform/types.h"

#include <QImage>

namespace plat {

// The picture of an icon (a null image for a bad handle).
QImage iconImage(HIcon icon);

} // namespace plat
