#pragma once
// The fixture of the unattended runs: the real program started on a script with no display,
// in a program directory of its own, its status and standard error kept.

#include "tests/app/run_program.h"
#include "tests/support/file_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

inline constexpr int kScriptFailed = 70;
inline constexpr int kRunLimitMs = 30000; // a run that takes longer hangs: it is killed and fails

struct Outcome {
    int status = 0;
    std::string errors; // what the program wrote on standard error
};

class ProgramRun : public testing::Test {
protected:
    void SetUp() override { m_home = runprog::makeHome(); }

    std::string writeScript(const std::string& name, const std::string& text) {
        const std::string path = m_home + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Runs the program on the script at path, after arguments; a run that does not end
    // within limitMs is killed (-1).
    Outcome run(const std::string& path, std::vector<std::pair<std::string, std::string>> env = {},
                std::vector<std::string> arguments = {}, int limitMs = kRunLimitMs) {
        env.push_back({"OSTRA_MODEM_PROTOCOL", "raw"}); // the host reads the bytes as they are typed
        env.push_back({"XDG_RUNTIME_DIR", ""}); // as on a machine with no desktop session
        const std::string errors = m_home + "/stderr.txt";
        arguments.push_back("-s" + path);
        runprog::Child child = runprog::start(m_home, env, arguments, errors);
        const int status = runprog::wait(child, limitMs);
        return {status, FileText(errors)};
    }

    std::string m_home;
};
