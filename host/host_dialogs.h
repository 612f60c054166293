#pragma once
// The host's settings and users: "Host Mode Settings" edits a copy of the HostSettings,
// "Browse User File..." lists the users file and "Add User..." adds or changes one user.

#include "common/session.h"

#include <string>

// Host Mode Settings; answers 1 after OK with the edited copy in edited.
int16_t HostSettingsDialog(Session* s, HostSettings& edited);
// The Host settings command: the dialog on a copy, kept after OK.
void HostSettingsCommand(Session* s);
// Browse User File...: always 1, the changes are in the file already.
int16_t BrowseUsersDialog(Session* s);
