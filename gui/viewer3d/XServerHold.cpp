// Holding the X server while a window's existence must not change.

#include "viewer3d/XServerHold.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

// Grabs the X server, then asks for the window's geometry and takes a reply without an error as
// proof that the window exists; the destructor gives the server back. The question comes after the
// grab, so no other client can destroy the window between the answer and the end of the hold.
CHmXServerHold::CHmXServerHold(quintptr window)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || window == 0)
        return;
    m_pConnection = connection;
    xcb_grab_server(connection);
    xcb_generic_error_t* error = nullptr;
    xcb_get_geometry_reply_t* reply =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, static_cast<xcb_window_t>(window)), &error);
    m_bAlive = reply && !error;
    std::free(reply);
    std::free(error);
}

CHmXServerHold::~CHmXServerHold()
{
    if (!m_pConnection)
        return;
    auto* connection = static_cast<xcb_connection_t*>(m_pConnection);
    xcb_ungrab_server(connection);
    // xcb only buffers the ungrab request; without the flush other clients could stay blocked
    // until something else sent it.
    xcb_flush(connection);
}

bool HM_IsSoftwareGlRenderer(const char* renderer)
{
    if (!renderer)
        return false;
    for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (std::strstr(renderer, name))
            return true;
    return false;
}
