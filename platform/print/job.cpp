// Printer contexts and their escapes. The context is a memory context with one page as
// its bitmap; a new frame paints that page onto the printer (a new page of the PDF file or
// of the desktop's print job) and clears it for the next.
#include "platform/print/job.h"
#include "platform/print.h"

#include "platform/core/dc_record.h"
#include "platform/gdi.h"
#include "platform/profile.h"
#include "platform/program.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <map>
#include <memory>
#include <vector>

namespace plat {
namespace {

constexpr int kDpi = 96;

struct PrintJob {
    std::unique_ptr<QPrinter> printer;
    bool toPdf = false;
    HGdi page = HGdi::None;
    AbortProc abortProc = nullptr;
    std::unique_ptr<QPainter> painter; // while a document is open
    int pagesSent = 0;
    bool abandoned = false;
    std::vector<PrinterText> texts; // the page's text, drawn over its pixels
};

std::map<HDc, PrintJob>& jobs() {
    static std::map<HDc, PrintJob> table;
    return table;
}

PrintJob* jobOf(HDc dc) {
    auto it = jobs().find(dc);
    return it == jobs().end() ? nullptr : &it->second;
}

std::string withoutDrv(const char* driver) {
    std::string d = driver ? driver : "";
    if (size_t dot = d.find('.'); dot != std::string::npos) {
        d.resize(dot);
    }
    return d;
}

bool sameName(const std::string& a, const char* b) {
    return b && QString::fromStdString(a).compare(b, Qt::CaseInsensitive) == 0;
}

// A free file name for the document in the program's directory.
QString pdfPathFor(const std::string& docName) {
    QString base;
    for (char c : docName) {
        base += (static_cast<unsigned char>(c) < 32 || c == '/' || c == '\\') ? QChar('_') : QChar::fromLatin1(c);
    }
    base = base.trimmed();
    if (base.isEmpty()) {
        base = programIdentity().title;
    }
    QString dir = QString::fromLocal8Bit(programDirectory());
    QString path = dir + "/" + base + ".pdf";
    for (int n = 2; QFileInfo::exists(path); ++n) {
        path = dir + "/" + base + " (" + QString::number(n) + ").pdf";
    }
    return path;
}

void clearPage(HDc dc, const PrintJob& job) {
    Size size = getBitmapSize(job.page);
    fillRect(dc, Rect{0, 0, size.cx, size.cy}, getStockObject(StockObject::WhiteBrush));
}

int startDoc(PrintJob& job, const char* name, int count) {
    if (job.painter || job.abandoned) {
        return sp::error;
    }
    std::string docName = name ? std::string(name, size_t(std::max(count, 0))) : "";
    docName = docName.substr(0, docName.find('\0'));
    if (job.toPdf) {
        job.printer->setOutputFileName(pdfPathFor(docName));
    }
    job.printer->setDocName(QString::fromLatin1(docName.c_str()));
    job.painter = std::make_unique<QPainter>();
    if (!job.painter->begin(job.printer.get())) {
        job.painter.reset();
        return sp::outOfDisk;
    }
    return 1;
}

int abandon(PrintJob& job) {
    if (job.painter) {
        job.printer->abort();
        job.painter->end();
        job.painter.reset();
        if (job.toPdf) {
            QFile::remove(job.printer->outputFileName());
        }
    }
    job.abandoned = true;
    return 1;
}

// Whether a started job may go on: 1, or the error that ends it (the abort procedure may
// say stop, which abandons the job).
int mayGoOn(HDc dc, PrintJob& job) {
    if (!job.painter || job.abandoned) {
        return sp::error;
    }
    if (job.abortProc && job.abortProc(dc, 0) == 0) {
        abandon(job);
        return sp::appAbort;
    }
    return 1;
}

// The page's text runs as text, scaled from the page's pixels to the printer's.
void drawTexts(QPainter& painter, const std::vector<PrinterText>& texts, double scale) {
    painter.save();
    painter.scale(scale, scale);
    for (const PrinterText& t : texts) {
        painter.setFont(t.font.font);
        painter.setPen(t.color);
        drawRun(painter, t.font, t.x, t.y, t.text);
    }
    painter.restore();
}

// A printer taken away while its job runs (a queue removed, the PDF file deleted) ends the
// job as the print system's own cancel would.
bool printerGone(const PrintJob& job) {
    if (job.toPdf) {
        return !QFileInfo::exists(job.printer->outputFileName());
    }
    return !QPrinterInfo::availablePrinterNames().contains(job.printer->printerName());
}

int newFrame(HDc dc, PrintJob& job) {
    if (int state = mayGoOn(dc, job); state != 1) {
        return state;
    }
    if (printerGone(job)) {
        abandon(job);
        return sp::userAbort;
    }
    if (job.pagesSent > 0 && !job.printer->newPage()) {
        abandon(job);
        return sp::outOfDisk;
    }
    QRect target(0, 0, job.printer->width(), job.printer->height());
    if (const QImage* image = dcImage(dc)) {
        job.painter->drawImage(target, *image);
        drawTexts(*job.painter, job.texts, double(target.width()) / image->width());
    }
    job.texts.clear();
    ++job.pagesSent;
    clearPage(dc, job);
    return 1;
}

int endDoc(HDc dc, PrintJob& job) {
    if (int state = mayGoOn(dc, job); state != 1) {
        return state;
    }
    if (printerGone(job)) {
        abandon(job);
        return sp::userAbort;
    }
    bool ok = job.painter->end();
    job.painter.reset();
    if (!ok || (job.toPdf && !QFileInfo::exists(job.printer->outputFileName()))) {
        return sp::outOfDisk;
    }
    return 1;
}

} // namespace

std::vector<PrinterInfo> availablePrinters() {
    std::vector<PrinterInfo> out;
    for (const QString& name : QPrinterInfo::availablePrinterNames()) {
        out.push_back({name.toStdString(), "QPRINT", "CUPS:"});
    }
    out.push_back({"Print to PDF", "PDF", "FILE:"});
    return out;
}

HDc createDc(const char* driver, const char* device, const char* port) {
    std::string d = withoutDrv(driver);
    bool toPdf = sameName(d, "PDF");
    bool known = false;
    for (const PrinterInfo& p : availablePrinters()) {
        known = known || (sameName(p.driver, d.c_str()) && sameName(p.device, device));
    }
    if (!known) {
        return HDc::None;
    }
    PrintJob job;
    job.toPdf = toPdf;
    job.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (toPdf) {
        job.printer->setOutputFormat(QPrinter::PdfFormat);
    } else {
        job.printer->setPrinterName(QString::fromLocal8Bit(device));
    }
    job.printer->setPageLayout(printerLayout(device));
    job.printer->setFullPage(false);
    QSizeF inches = job.printer->pageLayout().paintRect(QPageLayout::Inch).size();
    HDc dc = createCompatibleDc(HDc::None);
    job.page = createCompatibleBitmap(dc, int(inches.width() * kDpi), int(inches.height() * kDpi));
    if (dc == HDc::None || job.page == HGdi::None) {
        deleteDc(dc);
        deleteObject(job.page);
        return HDc::None;
    }
    selectObject(dc, job.page);
    // Terminal text is code page 437: it prints in the OEM font unless the program picks another.
    selectObject(dc, getStockObject(StockObject::OemFixedFont));
    clearPage(dc, job);
    jobs().emplace(dc, std::move(job));
    (void)port;
    return dc;
}

bool isPrinterDc(HDc dc) { return jobOf(dc) != nullptr; }

bool keepPrinterText(HDc dc, PrinterText run) {
    PrintJob* job = jobOf(dc);
    if (job == nullptr) {
        return false;
    }
    run.font.bitmap = QImage();
    job->texts.push_back(std::move(run));
    return true;
}

int escape(HDc dc, int code, int count, const void* in, void*) {
    PrintJob* job = jobOf(dc);
    if (job == nullptr) {
        return sp::error;
    }
    switch (code) {
    case esc::setAbortProc: job->abortProc = reinterpret_cast<AbortProc>(const_cast<void*>(in)); return 1;
    case esc::startDoc: return startDoc(*job, static_cast<const char*>(in), count);
    case esc::newFrame: return newFrame(dc, *job);
    case esc::endDoc: return endDoc(dc, *job);
    case esc::abortDoc: return job->abandoned ? sp::error : abandon(*job);
    default: return sp::error;
    }
}

void endPrinterDc(HDc dc) {
    PrintJob* job = jobOf(dc);
    if (job == nullptr) {
        return;
    }
    if (job->painter) {
        abandon(*job);
    }
    HGdi page = job->page;
    jobs().erase(dc);
    deleteObject(page);
}

} // namespace plat
