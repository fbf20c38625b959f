// The shell bench's benchmarks, a file each: each registers its rows with
// Google Benchmark and prints its table once they have run (nothing for
// rows filtered out).
#ifndef BENCH_SHELL_ROWS_H
#define BENCH_SHELL_ROWS_H

// frame_rows.cpp: one timer tick of a 129 x 129 grid in each display mode.
void RegisterFrameRows();
// The mode whose frame is slowest (a short survey if the frame rows did not run).
int SlowestMode();

// key_rows.cpp: press to handling and to the picture on screen.
void RegisterKeyRows(int presses);
void PrintKeyTable();

// loop_rows.cpp: what the loop in this process does at rest.
void RegisterLoopRows();
void PrintLoopTable();

// idle_rows.cpp: the program binary at rest beside two floors, each a
// process of its own.
void RegisterIdleRows(const char *program, int rounds, double seconds);
void PrintIdleTable();

// start_up.cpp: fork to the first frame on screen.
void RegisterStartUp(const char *program, int starts);
void PrintStartUpTable();

#endif
