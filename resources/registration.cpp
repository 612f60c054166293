// The program introduces itself to the platform when it is loaded, before anything runs: its
// name and environment variables, its string tables, its menu and its accelerators.
#include "platform/program.h"
#include "resources/tables.h"

namespace resources {
namespace {

bool registerProgram() {
    plat::setProgramIdentity({
        .name = "ostra",
        .title = "Ostrapine",
        .configFolder = "ostrapine",
        .environmentPrefix = "OSTRA_",
    });
    for (auto table : {programStatusStrings(), programMenuStrings(), programListStrings(), programFieldErrorStrings(),
                       programErrorStrings(), programScriptStrings()}) {
        plat::registerStrings(plat::kProgramInstance, table);
    }
    plat::registerMenu(plat::kProgramInstance, kMainMenu, mainMenu());
    plat::registerAccelerators(plat::kProgramInstance, kMainAccelerators, mainAccelerators());
    return true;
}

const bool kRegistered = registerProgram();

} // namespace
} // namespace resources
