/*
 * Writes what an unanswered dialog showed, and the answer given, as one line on standard error. A
 * run counts as unattended only when the flag is set and Qt uses its offscreen platform, so the
 * flag alone changes nothing on a visible display.
 */
#include "platform/unattended.h"

#include "platform/dialogs/unattended_answer.h"
#include "platform/program.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>

namespace plat {

namespace {

bool g_unattended = false;

std::string oneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text;
}

} // namespace

void setUnattendedRun(bool unattended) { g_unattended = unattended; }

bool unattendedRun() { return g_unattended && QGuiApplication::platformName() == QLatin1String("offscreen"); }

void printUnattendedAnswer(const std::string& caption, const std::string& shown, const std::string& answer) {
    std::fprintf(stderr, "%s: %s: %s -> %s\n", programIdentity().name, oneLine(caption).c_str(), oneLine(shown).c_str(),
                 oneLine(answer).c_str());
    std::fflush(stderr);
}

std::string labelText(const std::string& label) {
    std::string text;
    for (size_t i = 0; i < label.size(); ++i) {
        // The character after a mark is copied as it is, so "A&&B" gives "A&B"; a lone "&" at the
        // end is dropped.
        if (label[i] == '&' && ++i == label.size()) break;
        text += label[i];
    }
    return text;
}

} // namespace plat
