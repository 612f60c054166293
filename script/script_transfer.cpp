// SEND and RECEIVE: the files named by the script, the protocol named by its display text,
// and the transfer run through the same front end as the Send File and Receive File commands.

#include "script/script_runner.h"

#include "platform/memory.h"
#include "transfer/batch_list.h"
#include "transfer/protocol_dialog.h"
#include "transfer/receive_file.h"
#include "transfer/run_transfer.h"
#include "transfer/transfer_dialog.h"
#include "transfer/transfer_files.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A bare name is a file of the send path.
std::string sendPathOf(const Session* s, const std::string& name) {
    const std::string directory(s->pathSend, strnlen(s->pathSend, sizeof s->pathSend));
    if (name.find('/') != std::string::npos || directory.empty()) return name;
    return directory + (directory.back() == '/' ? "" : "/") + name;
}

bool isReadableFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) && access(path.c_str(), R_OK) == 0;
}

ScriptError prepareSend(Session* s, const std::vector<std::string>& names) {
    std::vector<std::string> paths;
    for (const std::string& name : names) {
        paths.push_back(sendPathOf(s, name));
        if (!isReadableFile(paths.back())) return kFileOpenError;
    }
    if (TakesBatchList(s->protocol)) {
        if (s->protocol == 4 && paths.size() > 1) return kParameterError; // YModem sends one file
        s->batchList = MakeBatchList(paths);
        return s->batchList != plat::HGlobal::None ? kScriptOk : kFileOpenError;
    }
    if (paths.size() > 1) return kParameterError;
    return OpenTransferFile(s, paths[0], plat::FileAccess::Read) ? kScriptOk : kFileOpenError;
}

// A single-file protocol receives into the named file of the receive path, which must not
// exist unless the settings say to overwrite; batch protocols take the sender's names.
ScriptError prepareReceive(Session* s, const std::vector<std::string>& names) {
    EnterReceivePath(s);
    if (TakesBatchList(s->protocol)) return names.empty() ? kScriptOk : kParameterError;
    if (names.empty() || names[0].empty()) return kMissingFileName;
    const std::string path = names[0].find('/') != std::string::npos ? names[0] : ReceivePathOf(s, names[0]);
    std::error_code ec;
    const bool existed = std::filesystem::exists(path, ec);
    const plat::HFile created = CreateReceivedPath(s, path);
    if (created < 0) return existed ? kFileExistsAlready : kFileOpenError;
    plat::lclose(created);
    return OpenTransferFile(s, path, plat::FileAccess::ReadWrite) ? kScriptOk : kFileOpenError;
}

void releaseFiles(Session* s) {
    if (s->batchList != plat::HGlobal::None) s->batchList = plat::globalFree(s->batchList);
    if (s->transferFile >= 0) plat::lclose(s->transferFile);
    s->transferFile = -1;
}

} // namespace

ScriptError ScriptRunner::transferFiles(Session* s, const Statement& st) {
    std::string protocolName;
    if (ScriptError e = text(s, st.args[0], protocolName)) return e;
    std::vector<std::string> names(st.args.size() - 1);
    for (size_t i = 1; i < st.args.size(); ++i)
        if (ScriptError e = text(s, st.args[i], names[i - 1])) return e;
    const int16_t protocol = ProtocolNamed(protocolName.c_str());
    if (protocol < 0) return kProtocolSelectionError;
    if (s->commId == -1) return kNeedsConnection;
    const bool sending = st.kind == StatementKind::Send;
    const int16_t sessionProtocol = s->protocol;
    s->protocol = protocol;
    s->transferFile = -1;
    const ScriptError prepared = sending ? prepareSend(s, names) : prepareReceive(s, names);
    bool succeeded = false;
    if (!prepared) {
        const int16_t active = s->transferActive, busy = s->commandBusy;
        s->transferActive = s->commandBusy = 1;
        succeeded = RunTransferDialog(s, sending ? kTransferSend : kTransferReceive);
        s->transferActive = active;
        s->commandBusy = busy;
    }
    releaseFiles(s);
    s->protocol = sessionProtocol;
    if (prepared) return prepared;
    return m_variables.set("SUCCESS", ScriptValue::of(int32_t(succeeded ? 1 : 0)));
}
