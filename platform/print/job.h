#pragma once
// The platform's side of a printer context. Private to platform/.

#include "platform/types.h"

namespace plat {

// Ends the print job of a printer context once its context is deleted (abandoning an
// unfinished document) and frees its page; nothing for other contexts.
void endPrinterDc(HDc dc);

} // namespace plat

#include "platform/core/gdi_record.h"

#include <QColor>
#include <QPageLayout>
#include <QString>

#include <string>

namespace plat {

// A run of text drawn on a printer context, at the page's 96 pixels an inch.
struct PrinterText {
    int x, y; // top-left
    QString text;
    GdiObject font;
    QColor color;
};
// Keeps the run for the page being drawn, printed as text when the page goes out; false
// (nothing kept) when dc is no printer context.
bool keepPrinterText(HDc dc, PrinterText run);

// The page settings chosen in a printer's settings dialog (the desktop's default when none).
QPageLayout& printerLayout(const std::string& device);

} // namespace plat
