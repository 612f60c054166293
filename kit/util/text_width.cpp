/*
 * Adds up the widths of single characters, looked up by unsigned code; one whose width cannot be
 * had adds nothing.
 */
#include "kit/util/util_api.h"

#include "platform/gdi.h"

int16_t GETSTRINGWIDTH(plat::HDc dc, const char* text) {
    int width = 0;
    for (const char* p = text; *p; ++p) {
        unsigned code = static_cast<unsigned char>(*p);
        int charWidth = 0;
        if (plat::getCharWidth(dc, code, code, &charWidth)) width += charWidth;
    }
    return int16_t(width);
}
