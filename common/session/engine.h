#pragma once
// Session fields: the state-machine engine.

#include <cstdint>

struct SessionEngine {
    int16_t currentState; // the state being run
    int16_t currentRow; // its row in the table
    int16_t stateParameter; // the row's parameter
    int16_t modemRetryCount;
};
