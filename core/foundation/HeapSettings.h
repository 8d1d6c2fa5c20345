#pragma once

// How the program's heap gives memory back, set once at start by the program
// itself (gui/main.cpp) and by the benchmarks and tests that stand for it.
//
// A project is built from tens of thousands of objects, and loading one frees
// the previous project first. glibc would hand that freed memory back to the
// system (trimming the top of the heap, unmapping large blocks) and the next
// load would take it again page by page, which measured as up to half a load
// and depended on what the process had done before. With these settings the
// freed memory stays with the program for the next project.
void HM_KeepFreedHeapForReuse();

// Gives the free memory of every thread's heap back to the system now. Work
// handed to threads of their own for a moment (the undo history's floors,
// each written out as text of megabytes and packed) would leave each such
// heap holding what it freed, which the settings above never give back.
void HM_GiveFreedHeapBack();
