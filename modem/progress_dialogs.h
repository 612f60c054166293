#pragma once
// The dialogs that show a modem conversation while it runs: Dial... (the current entry,
// with its redials and pauses), Autoanswer... (waiting for a caller) and Batch Dial...
// (the entries of a batch in turn, its conversation given by the batch).

#include "common/session.h"
#include "platform/types.h"

#include <cstdint>

constexpr unsigned kDialDialog = 2170;
constexpr unsigned kAutoAnswerDialog = 2150;

// Dials the current entry, redialling after failures: 0 when the call connected, else the
// last run result of the dial (-6, or -8 after a failed dial command).
int16_t RunDialDialog(Session* s);
// Waits for a caller: 0; abortRequested tells a cancelled or failed wait from a caller.
int16_t RunAutoAnswerDialog(Session* s);

// The work a progress dialog does once it is up; what it answers ends the dialog.
using ProgressConversation = int16_t (*)(Session* s, plat::Hwnd dialog);
// The Batch Dial progress dialog running conversation; Cancel and Background as in Dial.
int16_t RunBatchProgressDialog(Session* s, ProgressConversation conversation);

// The fields of a dial's progress: the entry's title and prefix plus number, the redials
// left, the time left; the status-bar text.
void ShowDialTarget(Session* s, plat::Hwnd dialog);
void ShowRedialsLeft(plat::Hwnd dialog, int count);
void ShowTimeLeft(Session* s, plat::Hwnd dialog, int32_t seconds);
void ShowProgressStatus(Session* s, uint16_t stringNumber);
// One dial of the current entry: both queues flushed, pending port errors shown, the dial
// table run with the line-end conversions, Parity Check and the echo off. The table's result.
int16_t DialOnce(Session* s);
