#include "platform/core/gdi_object.h"

namespace plat {

// FIXME: OEM fonts decode through the CP437 table (platform/cp437.h) once it is in.
QString decodeText(const GdiObject&, const char* text, int count) {
    return QString::fromLatin1(text, count);
}

} // namespace plat
