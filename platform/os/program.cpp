#include "platform/program.h"

#include <cstdlib>
#include <string>

namespace plat {
namespace {

// Function-local: the program gives its identity from a load-time constructor.
ProgramIdentity& identity() {
    static ProgramIdentity current;
    return current;
}

} // namespace

void setProgramIdentity(const ProgramIdentity& given) { identity() = given; }

const ProgramIdentity& programIdentity() { return identity(); }

const char* programEnvironment(const char* name) {
    const std::string variable = std::string(identity().environmentPrefix) + name;
    const char* value = std::getenv(variable.c_str());
    return value && *value ? value : nullptr;
}

} // namespace plat
