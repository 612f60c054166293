/*
 * Takes the selected text when the dialog closes and keeps it in g_selection, so a print deferred
 * to the online loop still has its text after the selection is gone.
 */
#include "app/print_commands.h"

#include "app/print_range.h"
#include "app/selection_copy.h"
#include "dialogs/print_dialogs.h"

#include <string>
#include <vector>

namespace {

std::string g_selection; // the selected text of the print the dialog chose, in code page 437

std::string SelectionNow(Session* s) {
    const int32_t size = SelectionTextSize(s);
    if (size <= 0) return "";
    std::vector<char> text(size_t(size), '\0');
    const int32_t length = SelectionText(s, text.data(), size);
    // SelectionText counts the closing NUL, so one is taken off: 6 bytes written give a string of
    // 5.
    return std::string(text.data(), size_t(length > 0 ? length - 1 : 0));
}

} // namespace

void PrintCommand(Session* s) {
    if (PrintRangeDialog(s) != 1) return;
    g_selection = s->printRange == kRangeSelection ? SelectionNow(s) : "";
    if (s->online)
        s->printPending = 1;
    else
        PrintRange(s, g_selection);
}

void ServePendingPrint(Session* s) {
    if (s->printPending) PrintRange(s, g_selection);
}
