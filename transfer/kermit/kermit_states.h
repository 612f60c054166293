/*
 * Numbers the states that the two tables link and KermitStep dispatches on, 1010 to 1023 for
 * receiving and 1030 to 1044 for sending. A new state needs a table row and a case in KermitStep,
 * which otherwise reports it as bad.
 */
#pragma once
// The states, packet types and limits of Kermit.

#include "comm/engine/engine.h"

#include <cstdint>

enum KermitState : int16_t {
    kRxStart = 1010,
    kRxWaitSendInit = 1011,
    kRxAckSendInit = 1012,
    kRxWaitFile = 1013,
    kRxAckFile = 1014,
    kRxWaitData = 1015,
    kRxAckData = 1016,
    kRxDone = 1017,
    kRxFailureEnd = 1018,
    kRxAckEof = 1019,
    kRxAckBreak = 1020,
    kRxNakSendInit = 1021,
    kRxNakFile = 1022,
    kRxNakData = 1023,
    kTxStart = 1030,
    kTxSendInit = 1031,
    kTxWaitSendInit = 1032,
    kTxNextFile = 1033,
    kTxWaitFile = 1034,
    kTxSendData = 1035,
    kTxResendData = 1036,
    kTxWaitData = 1037,
    kTxWaitEof = 1038,
    kTxSendBreak = 1039,
    kTxWaitBreak = 1040,
    kTxDone = 1041,
    kTxFailureEnd = 1042,
    kTxResendEof = 1043,
    kTxResendFile = 1044,
};

// The values are the TYPE characters as sent on the line, so they compare directly with
// Frame::type.
enum KermitPacketType : uint8_t {
    kPacketSendInit = 'S',
    kPacketFile = 'F',
    kPacketData = 'D',
    kPacketEof = 'Z',
    kPacketBreak = 'B',
    kPacketAck = 'Y',
    kPacketNak = 'N',
    kPacketError = 'E',
};

constexpr int16_t kKermitRetryLimit = 15; // the 16th failure ends the transfer
constexpr int16_t kTextCharacterInvalid = 20084;
