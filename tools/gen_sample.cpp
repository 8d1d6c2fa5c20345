// Writes the sample project from tools/gen_sample.tsv:
//   gen_sample <table> <resources folder> <output .vep>
// The floor textures the table names must lie beside the output.

#include <QCoreApplication>

#include <cstdio>
#include <string>

#include "app/AppCore.h"
#include "gen_sample_build.h"

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: gen_sample <table> <resources folder> <output .vep>\n");
        return 2;
    }
    // The core's file watching needs the application's event thread.
    QCoreApplication app(argc, argv);
    const std::string output = argv[3];
    const auto slash = output.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : output.substr(0, slash);
    std::string error;
    CHmAppCore* core = HM_GetCore();
    if (!HmBuildSampleProject(*core, argv[1], argv[2], folder, error) ||
        !HmWriteSampleProject(*core, output, error))
    {
        std::fprintf(stderr, "gen_sample: %s\n", error.c_str());
        return 1;
    }
    std::printf("wrote %s\n", output.c_str());
    return 0;
}
