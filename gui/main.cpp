// The desktop window is not built yet; until it is, the program only brings up
// the core so that a newcomer can see the build works.
#include <cstdio>
#include "app/AppCore.h"

int main()
{
    HM_GetCore();
    std::printf("Vellomar: the core library is built; the main window does not exist yet.\n");
    return 0;
}
