#pragma once

// Builds the sample project from its table (tools/gen_sample.tsv) with the
// program's own core: the walls, the rooms found from them, library objects
// from the standard library, a dimension line and a label. Used by the
// gen_sample tool and by the test that checks the shipped sample.

#include <string>

class CHmAppCore;

// Replaces the core's project by the sample. resources: the folder holding
// Library.vel; sampleFolder: where the project file will lie (the floor
// textures the table names are taken from there). False, with a message
// naming the table line, when the table or the library cannot be used.
bool HmBuildSampleProject(CHmAppCore& core, const std::string& table, const std::string& resources,
                          const std::string& sampleFolder, std::string& error);

// Writes the core's project as a plain-text project file.
bool HmWriteSampleProject(CHmAppCore& core, const std::string& path, std::string& error);
