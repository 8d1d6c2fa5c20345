#include "support/WaitFor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

bool HmWaitFor(const std::function<bool()>& done, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!done())
    {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Leaves the engine's and the X server's threads time to run.
        QThread::msleep(5);
    }
    return true;
}

void HmWait(int milliseconds)
{
    HmWaitFor([] { return false; }, milliseconds);
}
