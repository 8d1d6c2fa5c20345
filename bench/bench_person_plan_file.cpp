// Writes the benchmarks' person-like plan (BenchPersonPlan.h) at a scale to
// a project file, for measurements of the real program that open it:
//   bench_person_plan_file SCALE FILE.vep     (SCALE 1, 4 or 16)

#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchPersonPlan.h"

int main(int argc, char** argv)
{
    const int scale = argc == 3 ? std::atoi(argv[1]) : 0;
    if (scale != 1 && scale != 4 && scale != 16)
    {
        std::fprintf(stderr, "usage: %s 1|4|16 FILE.vep\n", argv[0]);
        return 2;
    }
    if (!HM_WriteBenchPersonPlan(scale, argv[2], VELLOMAR_RESOURCES "/textures/"))
    {
        std::fprintf(stderr, "%s could not be written\n", argv[2]);
        return 1;
    }
    return 0;
}
