#pragma once
// Running our Kermit sender or receiver on the transfer tests' fixture.

#include "../transfer_run.h"

#include <string>
#include <vector>

class KermitTest : public TransferTest {
protected:
    void SetUp() override;
    // Our sender for paths, our receiver into m_ours; the run's result.
    int16_t sendKermit(const std::vector<std::string>& paths);
    int16_t receiveKermit();
    // The command that runs peer with FILE replaced by name. C-Kermit ("kermit ...") wants a
    // terminal for its line: it gets a pseudo-terminal of its own between it and the line;
    // G-Kermit gets none, so it uses the line.
    std::string peerCommand(const std::string& peer, const std::string& name);
};
