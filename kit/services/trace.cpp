// The trace file: binary records of port traffic, port settings, error reports and state
// steps. It is private to its owner (it holds everything typed, passwords included). A file
// that stops taking records ends the trace with a word in the status bar; passing the size
// the program allows is said once, and the trace goes on.
#include "kit/services/services_api.h"

#include "common/records/trace_record.h"
#include "kit/services/status_notice.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/profile.h"
#include "platform/system.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kTraceFileName = "TRACE.FLE";

std::string TracePath() { return std::string(plat::programDirectory()) + "/" + kTraceFileName; }

int16_t StartTrace(Session* s) {
    if (s->traceFile != -1) {
        plat::messageBeep(0);
        return -1;
    }
    const plat::HFile file = plat::lcreatPrivate(TracePath().c_str());
    if (file == plat::kBadFile) {
        plat::messageBox(s->mainWindow, "Error Opening Trace File", "TRACER", plat::mb::ok | plat::mb::iconExclamation);
        return -1;
    }
    s->traceFile = int16_t(file);
    s->traceBytes = 0;
    s->traceNoticeShown = 0;
    s->traceStartTicks = plat::tickCount();
    return s->traceFile;
}

int16_t StopTrace(Session* s) {
    if (s->traceFile != -1) plat::lclose(s->traceFile);
    s->traceFile = -1;
    return 0;
}

void NoteSize(Session* s) {
    if (s->traceNoticeShown || s->traceNoticeBytes <= 0 || s->traceBytes < s->traceNoticeBytes) return;
    s->traceNoticeShown = 1;
    char text[128];
    std::snprintf(text, sizeof text, "The trace file %s has passed %d KB and is still growing.", kTraceFileName,
                  int(s->traceNoticeBytes / 1024));
    SayInStatusBar(s, text);
}

void WriteRecord(Session* s, const trace_record::TraceRecord& record) {
    if (s->traceFile == -1) return;
    std::vector<uint8_t> bytes(record.length);
    const size_t length = trace_record::Encode(record, bytes);
    errno = 0;
    const bool written = plat::lwrite(s->traceFile, bytes.data(), uint32_t(length)) == int32_t(length);
    // A trace file removed or replaced under the running program would take the rest unseen.
    if (!written || plat::lremoved(s->traceFile)) {
        const int error = !written ? (errno ? errno : ENOSPC) : ENOENT;
        StopTrace(s);
        char text[128];
        std::snprintf(text, sizeof text, "The trace was stopped: %s cannot be written (%s).", kTraceFileName,
                      std::strerror(error));
        SayInStatusBar(s, text);
        return;
    }
    s->traceBytes += int32_t(length);
    NoteSize(s);
}

trace_record::TraceRecord Record(const Session* s, uint16_t type, size_t length) {
    trace_record::TraceRecord r;
    r.type = type;
    r.length = uint16_t(length);
    r.milliseconds = plat::tickCount() - s->traceStartTicks;
    return r;
}

void TraceData(Session* s, int16_t count, const void* data) {
    // The count is cut as an unsigned number: a negative one is cut to the largest.
    uint16_t n = uint16_t(count);
    if (n > uint16_t(s->traceMaxData)) n = uint16_t(s->traceMaxData);
    if (data == nullptr) n = 0;
    trace_record::TraceRecord r =
        Record(s, trace_record::kData, trace_record::kHeaderBytes + trace_record::kDataFieldsBytes + n);
    r.values[0] = s->lastCommOp;
    r.values[1] = int16_t(n);
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    if (n > 0) r.bytes.assign(bytes, bytes + n);
    WriteRecord(s, r);
}

void TraceError(Session* s) {
    trace_record::TraceRecord r = Record(s, trace_record::kError, trace_record::kErrorBytes);
    r.values[0] = s->errorSeverity;
    r.values[1] = s->commStatus;
    r.values[2] = s->commResult;
    WriteRecord(s, r);
}

void TraceSettings(Session* s) {
    trace_record::TraceRecord r = Record(s, trace_record::kSettings, trace_record::kSettingsBytes);
    r.bytes.assign(std::begin(s->portSettingsBlock), std::end(s->portSettingsBlock));
    WriteRecord(s, r);
}

void TraceStep(Session* s) {
    trace_record::TraceRecord r = Record(s, trace_record::kStateStep, trace_record::kStateStepBytes);
    r.values[0] = s->currentState;
    r.values[1] = s->stateParameter;
    WriteRecord(s, r);
}

} // namespace

int16_t TRACEANALYSIS(Session* s, int16_t type, int16_t kind, const void* data) {
    if ((s->traceMask & type) == 0) return -1;
    switch (type) {
    case trace_op::control:
        if (kind == trace_op::start) return StartTrace(s);
        if (kind == trace_op::stop) return StopTrace(s);
        plat::messageBeep(0);
        return -1;
    case trace_op::data: TraceData(s, kind, data); return -1;
    case trace_op::error: TraceError(s); return -1;
    case trace_op::settings: TraceSettings(s); return -1;
    case trace_op::stateStep: TraceStep(s); return -1;
    default: plat::messageBeep(0); return -1;
    }
}
