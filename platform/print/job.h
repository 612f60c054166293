#pragma once
// The platform's side of a printer context. Private to platform/.

#include "platform/types.h"

namespace plat {

// Ends the print job of a printer context once its context is deleted (abandoning an
// unfinished document) and frees its page; nothing for other contexts.
void endPrinterDc(HDc dc);

} // namespace plat

#include <QPageLayout>

#include <string>

namespace plat {

// The page settings chosen in a printer's settings dialog (the desktop's default when none).
QPageLayout& printerLayout(const std::string& device);

} // namespace plat
