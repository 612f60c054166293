#pragma once
// ostra-port against cat, each sending the same 10 MB from its standard input into a
// pseudo-terminal.

struct ToolFigure {
    double toolMBps = 0;
    double catMBps = 0;
    bool intact = true;
};

// The quickest of several alternating runs of each after a warm-up round; toolPath is the
// ostra-port executable.
ToolFigure measureToolOverPty(const char* toolPath);
