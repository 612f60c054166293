/*
 * Holds the transition tables that order the XMODEM steps, one for each pairing of single-file or
 * batch with send or receive. A row gives a state, its successor, the kind of transition and the
 * parameter that XmodemRetry resumes at. In a single-file send, for example, kTxAnswer leads to
 * kTxNextBlock after an ACK and back to kTxSendBlock after a fault, until TxNextBlock or
 * TxReadData jumps to kTxSendEot. An all-zero row closes each table.
 */
#include "transfer/xymodem/xmodem.h"
#include "transfer/xymodem/xmodem_states.h"

namespace {

// Used on rows of closing steps, which lead to kEndState or, from kGDiscardInput, to kFailureEnd.
// Their parameter is 0 because there is nothing to resume.
constexpr int16_t U = kTransitionUnconditional;
// On these rows the step's result counts, so a step may jump or retry instead of taking the
// successor. A step that can call XmodemRetry needs a real state as its parameter: with 0 the run
// would resume at state 0, which XmodemStep does not know. The successor of kRxNakAndReturn is 0
// because that step jumps to returnState itself.
constexpr int16_t C = kTransitionChecked;
// Marks kEndState, the single final row of each table.
constexpr int16_t F = kTransitionFinal;

// Single-file send: XModem, XModem CRC, XModem 1K.
constexpr StateRow kXmodemSend[] = {
    {kTxStart, kTxStartChar, C, 0},
    {kTxStartChar, kTxNextBlock, C, kTxStartChar},
    {kTxNextBlock, kTxReadData, C, 0},
    {kTxReadData, kTxSendBlock, C, 0},
    {kTxSendBlock, kTxAnswer, C, kTxSendBlock},
    {kTxAnswer, kTxNextBlock, C, kTxSendBlock},
    {kTxSendEot, kTxAckOfEot, C, kTxSendEot},
    {kTxAckOfEot, kSuccessEnd, C, kTxSendEot},
    {kFailureEnd, kEndState, U, 0},
    {kCancelledByPeer, kEndState, U, 0},
    {kSuccessEnd, kEndState, C, 0},
    {kEndState, 0, F, 0},
    {0, 0, 0, 0},
};

// Single-file receive.
constexpr StateRow kXmodemReceive[] = {
    {kRxStart, kRxSendNak, C, 0},
    {kRxSendNak, kRxFirstByte, C, kRxSendNak},
    {kRxFirstByte, kRxRestOfBlock, C, kRxFirstByte},
    {kRxRestOfBlock, kRxWriteData, C, kRxFirstByte},
    {kRxWriteData, kRxSendAck, C, 0},
    {kRxSendAck, kRxFirstByte, C, kRxSendAck},
    {kRxSendC, kRxFirstByte, C, kRxSendC},
    {kGDiscardInput, kFailureEnd, U, 0},
    {kFailureEnd, kEndState, U, 0},
    {kRxEndOfTransfer, kEndState, U, 0},
    {kCancelledByPeer, kEndState, U, 0},
    {kRxNakAndReturn, 0, C, kRxNakAndReturn},
    {kEndState, 0, F, 5},
    {0, 0, 0, 0},
};

// Batch send: YModem, YModem Batch, YModem G.
constexpr StateRow kBatchSend[] = {
    {kTxStart, kTxNextFile, C, 0},
    {kTxNextFile, kTxStartChar, C, 0},
    {kTxStartChar, kTxBuildHeader, C, kTxStartChar},
    {kTxBuildHeader, kTxSendHeader, C, 0},
    {kTxSendHeader, kTxAckOfEot, C, kTxSendHeader},
    {kTxAckOfEot, kTxStartCharData, C, kTxSendHeader},
    {kTxStartCharData, kTxNextBlock, C, kTxSendHeader},
    {kTxNextBlock, kTxReadData, C, 0},
    {kTxReadData, kTxSendBlock, C, 0},
    {kTxSendBlock, kTxAnswer, C, kTxSendBlock},
    {kTxAnswer, kTxNextBlock, C, kTxSendBlock},
    {kTxGAfterHeader, kTxNextBlock, C, kTxSendHeader},
    {kTxGFlowWaiting, kTxNextBlock, C, 0},
    {kTxGFlow, kTxNextBlock, C, 0},
    {kTxGEndOfFile, kTxGEndOfFile, C, kGDiscardInput},
    {kTxSendEot, kTxAckOfEotBatch, C, kTxSendEot},
    {kTxAckOfEotBatch, kBetweenFiles, C, kTxSendEot},
    {kBetweenFiles, kTxNextFile, C, 0},
    {kTxSendEotAgain, kTxStartCharData, C, kTxSendEotAgain},
    {kTxStartCharEnd, kTxBuildEmptyHeader, C, kTxSendEotAgain},
    {kTxStartCharEndG, kTxBuildEmptyHeader, C, kTxSendEotAgain},
    {kTxBuildEmptyHeader, kTxSendEmptyHeader, C, 0},
    {kTxSendEmptyHeader, kTxAnswerEmptyHeader, C, kTxSendEmptyHeader},
    {kTxAnswerEmptyHeader, kEndState, C, kTxSendEmptyHeader},
    {kGDiscardInput, kFailureEnd, U, 0},
    {kTxGEndOfBatch, kEndState, C, 0},
    {kFailureEnd, kEndState, U, 0},
    {kCancelledByPeer, kEndState, U, 0},
    {kEndState, 0, F, 0},
    {0, 0, 0, 0},
};

// Batch receive.
constexpr StateRow kBatchReceive[] = {
    {kRxStart, kRxSendCHeader, C, 0},
    {kRxSendCHeader, kRxFirstByteHeader, C, kRxSendCHeader},
    {kRxFirstByteHeader, kRxRestOfHeader, C, kRxSendCHeader},
    {kRxRestOfHeader, kRxSendAck, C, kRxSendCHeader},
    {kRxSendAck, kRxSendC, C, kRxSendAck},
    {kRxSendC, kRxFirstByte, C, kRxSendC},
    {kRxFirstByte, kRxRestOfBlock, C, kRxFirstByte},
    {kRxRestOfBlock, kRxWriteData, C, kRxFirstByte},
    {kRxWriteData, kRxSendAckBatch, C, 0},
    {kRxSendAckBatch, kRxFirstByte, C, kRxSendAckBatch},
    {kRxAckEot, kBetweenFiles, C, kRxAckEot},
    {kBetweenFiles, kRxSendCHeader, C, 0},
    {kRxSendG, kRxFirstByteHeader, C, kRxSendG},
    {kRxSendGData, kRxFirstByte, C, kGDiscardInput},
    {kRxNakAndReturn, 0, C, kRxNakAndReturn},
    {kRxEndOfTransfer, kEndState, U, 0},
    {kGDiscardInput, kFailureEnd, U, 0},
    {kFailureEnd, kEndState, U, 0},
    {kCancelledByPeer, kEndState, U, 0},
    {kEndState, 0, F, 0},
    {0, 0, 0, 0},
};

} // namespace

// The tables have static storage, so the caller may keep the pointer and must not free it.
// CheckFirstByte and CheckStartChar change the protocol only among XModem, XModem CRC and XModem
// 1K, which share their tables, so the choice made at the start still fits afterwards.
const StateRow* XmodemTableFor(int16_t protocol, int16_t direction) {
    // Any direction other than 1546 selects a receive table.
    const bool sending = direction == 1546;
    // The same state can have another successor here: kTxStartChar leads to kTxBuildHeader in the
    // batch table but to kTxNextBlock in the single-file one, so a change to a shared step has to
    // suit both.
    if (IsBatchProtocol(protocol)) return sending ? kBatchSend : kBatchReceive;
    return sending ? kXmodemSend : kXmodemReceive;
}
