#pragma once
// A Session with its buffers, a main window whose timer 1 counts the wait down as the
// program's tick does, a status bar that remembers the strings it was asked to show, and a
// progress-dialog stand-in with its "Last Error:" field (control 56).

#include "common/session.h"
#include "platform/types.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CommFixture : public ::testing::Test {
public:
    static constexpr unsigned kLastErrorField = 56;

protected:
    void SetUp() override;
    void TearDown() override;

    // Maps COMn and opens it through CommOp 1 (port index n - 1) with 16 KB queues.
    int16_t openMapped(int comNumber, const std::string& mapping);
    // Queues a key press (down, character, up) for the main window.
    void pressKey(uint16_t virtualKey, char text);
    // Pumps until done() or timeoutMs.
    bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 5000);
    // Runs body inside a modal dialog holding the "Last Error:" field, as a progress
    // dialog runs its conversation.
    void runInProgressDialog(const std::function<void(plat::Hwnd dialog)>& body);
    static std::string fieldText(plat::Hwnd dialog);
    // Once a dialog with this title is up, user acts on it (from a timer inside its modal loop).
    void whenDialogShown(const char* title, std::function<void(plat::Hwnd dialog)> user);
    // String numbers shown in the status bar, in order.
    static std::vector<unsigned>& statusStrings();
    // Texts shown in the status bar, in order.
    static std::vector<std::string>& statusTexts();

    std::unique_ptr<Session> m_session;
    Session* s = nullptr;

private:
    std::vector<uint8_t> m_work, m_read;
};
