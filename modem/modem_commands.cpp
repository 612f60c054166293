/*
 * Formats modem commands from the session's settings into the caller's buffer, which must hold at
 * least kModemCommandSize bytes.
 */
#include "modem/modem_commands.h"

#include <cstdio>

void BuildResetCommand(Session* s, char* out) {
    std::snprintf(out, kModemCommandSize, "%.*s\r", int(sizeof s->modemSettings.resetCommand),
                  s->modemSettings.resetCommand);
}

int BuildInitCommand(Session* s, char* out, const ModemSettings* settings, bool preferUser) {
    const bool useUser = preferUser && settings->userInit[0] != '\0';
    const char* init = useUser ? settings->userInit : settings->defaultInit;
    char speaker[8];
    // Volume 0 gives "M0" and volume 2 gives "M1L2"; the mask keeps the level within 0 to 3.
    if (settings->speakerVolume == 0)
        std::snprintf(speaker, sizeof speaker, "M0");
    else
        std::snprintf(speaker, sizeof speaker, "M1L%d", settings->speakerVolume & 3);
    const int length =
        std::snprintf(out, kModemCommandSize, "%.63s%sS0=0S7=%d\r", init, speaker, s->preferences.timeoutSeconds);
    // snprintf answers the uncut length, so a cut command is reported as 127, the characters
    // really stored.
    return length < int(kModemCommandSize) ? length : int(kModemCommandSize) - 1;
}
