/*
 * Keeps the single run on the heap; StartRun replaces it, so references from CurrentRun end there
 * and at EndRun.
 */
#include "transfer/kermit/kermit_run.h"

#include <memory>

namespace {

std::unique_ptr<KermitRun>& runSlot() {
    static std::unique_ptr<KermitRun> run;
    return run;
}

} // namespace

KermitRun& CurrentRun() {
    if (!runSlot()) StartRun();
    return *runSlot();
}

void StartRun() {
    runSlot() = std::make_unique<KermitRun>();
    runSlot()->input.resize(4 * kLongestPacket);
}

void EndRun() { runSlot().reset(); }
