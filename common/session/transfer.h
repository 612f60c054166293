#pragma once
// Session fields: file-transfer state, with the function-key typing state among it.

#include "common/records/zmodem_options.h"
#include "platform/types.h"

#include <cstdint>

struct SessionTransfer {
    int16_t protocol; // 0 ASCII .. 8 Kermit; display text is string 4010 + protocol
    int16_t transferDirection; // 1546 sending, 1547 receiving
    int16_t pendingTransfer; // 1546 or 1547 left for the online loop to run; 0 when none
    int16_t transferFile; // the open transfer file; -1 when none
    char transferFileName[128]; // its path, or for a batch receive its bare name
    int32_t transferFileSize; // 0 = unknown unless transferSizeKnown
    int16_t transferSizeKnown; // the far side announced transferFileSize (a batch header)
    int32_t filePosition; // bytes of the current file transferred so far
    int16_t transferOk; // 1 while the transfer has not failed
    int16_t estimateFromProgress; // handshake flag: the estimate is not counted down while 1
    int32_t transferClock; // seconds since the transfer started; -1 when none
    int32_t estimatedSeconds; // estimated seconds left; -1 when unknown
    plat::HGlobal batchList; // the batch send list: 128-byte entries of full paths
    int16_t batchCursor; // the entry of the file to send next
    int16_t batchRemaining; // entries not yet taken
    // Block protocols.
    int16_t blockLength; // bytes a block occupies on the line
    int16_t dataBlockSize; // data bytes of a block
    int16_t blockHeaderLength; // always 3
    int32_t sendBlockNumber; // the number of the sender's next data block
    int32_t lastBlockLength; // data bytes of the block just received
    int16_t retryCount; // retries of the current step, shown in "Retries:"
    int16_t returnState; // the state the NAK step goes back to
    // ZMODEM.
    int32_t positionBase; // where this session's data began in the file (append)
    int32_t bytesShown;
    int16_t blockCount;
    uint8_t zHeaderBytes[4]; // the four bytes of the last header received
    int32_t zHeaderPosition; // position of the last ZRPOS, ZDATA, ZEOF or ZCHALLENGE
    int16_t zManagement; // receiver: 1 append, 2 replace, 0 or 3 skip
    int16_t zBinary;
    int16_t zResume;
    int16_t zCanOverlap;
    int16_t zFullDuplex;
    int16_t zUseCrc32;
    int16_t zDataLength; // length of the last data subpacket received
    int16_t zAutoDownloadMatch; // how much of the ZMODEM start sequence the terminal data matched, 0..5
    ZmodemOptions zmodemOptions;
    // ASCII.
    int16_t asciiTimeout; // seconds a receive waits for more data; 0 = no limit
    int16_t asciiHeld; // a send is held by the far side's XOFF until its XON
    // Function-key typing (the online loop).
    int16_t funcKeyActive; // a function-key text is being typed to the port
    const char* funcKeyText;
    int16_t funcKeyPosition;
    int32_t transferElapsed;
};
