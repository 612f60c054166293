#pragma once
// Session group 10: the settings records edited by dialogs and stored in the configuration file.

#include <cstdint>

struct SessionSettings {
    char pathSend[128];
    char pathReceive[128];
    char pathDirectory[128];
    char pathScript[128];
    char pathLog[128];
    int16_t barsShown[4];          // status bar, tool bar, lights bar, function-key bar
    char funcKeyText[12][30];
    char scriptButtonName[10][13];
};
