#pragma once
// The program's version, as the about text, the trace log and the files it
// writes name it. One place, so they never disagree.
#define HM_VERSION_SHORT "11.2"
#define HM_VERSION_FULL "11.2.0.800"
// The build number the version check compares the site's answer with.
#define HM_BUILD_NUMBER 1120
