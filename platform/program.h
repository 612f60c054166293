#pragma once
// What the platform is told about the program that runs on it. The program gives it once,
// when it is loaded; the platform knows no program name or environment variable of its own.

namespace plat {

struct ProgramIdentity {
    // The short name: the toolkit's application name, the prefix of messages on standard
    // error and of the lock and runtime files.
    const char* name = "program";
    // The default document name of a print job.
    const char* title = "Program";
    // The program's directory below $XDG_CONFIG_HOME (else ~/.config).
    const char* configFolder = "program";
    // The prefix of the program's environment variables: PREFIX "HOME" names its directory,
    // PREFIX "SNAPSHOT" a snapshot to write (see platform/snapshot.h).
    const char* environmentPrefix = "PROGRAM_";
};

void setProgramIdentity(const ProgramIdentity& identity);
const ProgramIdentity& programIdentity();

// The program's environment variable with the prefix before name; null when unset or empty.
const char* programEnvironment(const char* name);

} // namespace plat
