// The transfer tests run on the communications tests' fixture (a Session, a ticking main
// window, ports opened by mapping).
#include "../comm/comm_fixture.cpp"
