#pragma once
// Any X client may destroy the engine's window at any moment (destroying the
// viewer's window takes its children with it), and the program hears of it
// only later, when the toolkit reads the server's notice. While a hold lives
// the X server serves this program alone, so a window seen alive in it stays
// alive until the hold ends.

#include <QtGlobal>

class CHmXServerHold
{
public:
    // window: an X window of this program. Off X nothing is held.
    explicit CHmXServerHold(quintptr window);
    ~CHmXServerHold();
    CHmXServerHold(const CHmXServerHold&) = delete;
    CHmXServerHold& operator=(const CHmXServerHold&) = delete;

    // The window still exists (true off X).
    bool IsWindowAlive() const { return m_bAlive; }

private:
    void* m_pConnection = nullptr;
    bool m_bAlive = true;
};

// Whether the GL renderer's name is one of Mesa's software rasterisers, which
// on X ask the server for the window's size at the first drawing after each
// swap and take what a failed answer left them when the window is gone.
bool HM_IsSoftwareGlRenderer(const char* renderer);
