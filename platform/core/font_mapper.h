#pragma once
// Fonts asked for by face name and height, mapped to the desktop's fonts. Private to platform/.

#include "platform/core/gdi_record.h"

namespace plat {

// A font object whose reported metrics follow the request: a positive height is the
// cell height the font gets exactly.
GdiObject makeFontObject(const FontSpec& spec);

} // namespace plat
