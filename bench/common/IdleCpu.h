#pragma once
// Process-level measuring for the bench programs that run a real event loop.

// Runs the application's event loop for that long.
void RunEventLoopFor(int milliseconds);

struct IdleCpu {
    double elapsedSeconds;
    double percentOfOneCore;
};

// The whole process's CPU time over `seconds` of its event loop, after a second of settling
// (the first samples paint), in percent of one core.
IdleCpu MeasureIdleCpu(int seconds);
