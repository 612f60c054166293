// The communications fixture, built into this suite too: the modem tests run on the same
// Session, main window and progress-dialog stand-in as the port tests.
#include "../comm/comm_fixture.cpp"
