/*
 * Gives a test an empty program directory and points OSTRA_HOME at it, so that files put there are
 * the ones the profile calls find. The directory is named after the suite and the test, which
 * keeps tests apart.
 */
#pragma once
// Each test gets an empty program directory of its own below the one the test run was given.

#include "tests/support/file_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TestHome : public ::testing::Test {
protected:
    void SetUp() override {
        const char* base = std::getenv("OSTRA_HOME");
        std::filesystem::path root = base ? base : std::filesystem::temp_directory_path() / "ostra-test";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        home_ = root / (std::string(info->test_suite_name()) + "." + info->name());
        // Files left by an earlier run under the same name would change what the test reads.
        std::filesystem::remove_all(home_);
        std::filesystem::create_directories(home_);
        saved_ = base ? base : "";
        setenv("OSTRA_HOME", home_.c_str(), 1);
    }
    void TearDown() override { setenv("OSTRA_HOME", saved_.c_str(), 1); }

    std::filesystem::path path(const std::string& name) const { return home_ / name; }
    void put(const std::string& name, const std::string& bytes) const {
        // The stream is a temporary, so the file is closed and complete when the statement ends.
        // Binary mode keeps every byte as given.
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    std::string get(const std::string& name) const { return FileText(path(name)); }

    std::filesystem::path home_;
    std::string saved_;
};
