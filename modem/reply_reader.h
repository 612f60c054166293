#pragma once
// Reading the modem's reply lines: a look-ahead buffer keeps what arrives after the end
// of a line for the next read, and words are taken from a line one after another.

#include "common/session.h"

#include <cstdint>

// The longest word taken from a reply, with its terminator.
inline constexpr int16_t kWordLimit = 64;

// Empties the look-ahead buffer.
int16_t ResetLookAhead();
// Flushes both port queues and the look-ahead buffer.
void FlushModemLine(Session* s);
// After a connection: the line feed that ends the CONNECT reply is the modem's; what
// follows it in the look-ahead buffer is the far side's and stays for TakeLookAhead.
void EndConnectReply();
// Moves up to maximum bytes of the look-ahead buffer to out: what the conversation read
// past its last reply, which the terminal is still to show. Answers the count.
int16_t TakeLookAhead(uint8_t* out, int16_t maximum);

// Leaves "Timeout Detected" pending, as a read that timed out does, and answers -2.
int16_t TimeOutWait(Session* s);

// Reads one reply line (ending at a carriage return, which stays in it, or cut at maximum)
// into buffer, which holds maximum + 1. Answers its length, or the wait's 0 or negative
// result with the buffer emptied.
int16_t ReadResponseLine(Session* s, uint8_t* buffer, int16_t maximum, int16_t timeoutSeconds);

// Takes the next word of text into word (upper case; digits, A to Z, and blanks when
// allowed), at most limit - 1 characters. Answers its length; rest points after the
// separator that ended it, or is null at the end of the text.
int16_t ExtractWord(const char* text, char* word, int16_t limit, bool spacesAllowed, const char** rest);

// Reads lines until one holds expected ("" = any word), which then stays in buffer; what
// arrived after it stays for the next read. The time-out counts for the whole wait.
// Answers the line's length, the failing read's result, or 0 when the modem answers ERROR
// instead of the word expected.
int16_t ReadWordLine(Session* s, uint8_t* buffer, int16_t maximum, int16_t timeoutSeconds, const char* expected,
                     bool spacesAllowed);

// ReadWordLine, then both queues are flushed. Reads lines until one holds expected ("" = any word), which then stays in buffer; both
// queues are flushed. The time-out counts for the whole wait, however many lines arrive.
// Answers the line's length or the failing read's result; 0 when the modem answers ERROR
// instead of the word expected.
int16_t WaitForWord(Session* s, uint8_t* buffer, int16_t maximum, int16_t timeoutSeconds, const char* expected,
                    bool spacesAllowed);
