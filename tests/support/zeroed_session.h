#pragma once
// A Session with every byte zero, the state the program's start-up begins from.

#include "common/session.h"

#include <cstring>
#include <memory>

inline std::unique_ptr<Session> ZeroedSession() {
    auto session = std::make_unique<Session>();
    std::memset(session.get(), 0, sizeof(Session));
    return session;
}
