#pragma once
// The Session: the one record holding the whole state of the running program. It is
// allocated zero-filled at start-up and handed by pointer to every routine of the program
// and the library. Its groups live in common/session/, one header per group, so the
// fields read as one record (session->abortRequested) while each group stays small.

#include "common/session/comm.h"
#include "common/session/engine.h"
#include "common/session/flags.h"
#include "common/session/identity.h"
#include "common/session/portstatus.h"
#include "common/session/printer.h"
#include "common/session/scripting.h"
#include "common/session/services.h"
#include "common/session/settings.h"
#include "common/session/terminal.h"
#include "common/session/timekeeping.h"
#include "common/session/transfer.h"
#include "common/session/windows.h"

#include <type_traits>

struct Session : SessionIdentity,
                 SessionTransfer,
                 SessionTimekeeping,
                 SessionPortStatus,
                 SessionTerminal,
                 SessionServices,
                 SessionEngine,
                 SessionComm,
                 SessionPrinter,
                 SessionFlags,
                 SessionSettings,
                 SessionWindows,
                 SessionScripting {};

// Zero-filling must be a valid initial state: every group holds plain data only.
static_assert(std::is_trivially_copyable_v<Session>);
static_assert(std::is_trivially_default_constructible_v<Session>);
