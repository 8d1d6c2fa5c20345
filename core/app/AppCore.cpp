#include "app/AppCore.h"

#include <clocale>

CHmAppCore* g_pAppCore = nullptr;
bool g_bColorToGray = false;

CHmAppCore::CHmAppCore()
{
    // Every printf/scanf-style conversion of the program must use "." whatever
    // the user's locale; only the numeric category is touched.
    std::setlocale(LC_NUMERIC, "C");
}

CHmAppCore::~CHmAppCore() = default;

CHmAppCore* HM_GetCore()
{
    if (!g_pAppCore)
        g_pAppCore = new CHmAppCore();
    return g_pAppCore;
}
