#pragma once
// Our ZMODEM run against a peer on COM3 (through the line simulator): the transfer
// fixture with the ZMODEM tables.

#include "../transfer_run.h"

#include <cstdint>
#include <string>
#include <vector>

class ZmodemTest : public TransferTest {
protected:
    void SetUp() override;
    // Sends paths as one batch; answers the run's result.
    int16_t zsend(const std::vector<std::string>& paths);
    // Receives into m_ours.
    int16_t zreceive();
};
