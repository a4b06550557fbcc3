// SPDX-License-Identifier: GPL-3.0-or-later
#include "EventWait.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace virlo {

bool WaitWhileDispatching(int milliseconds, const std::function<bool()>& done)
{
    QDeadlineTimer deadline(milliseconds);
    QEventLoop loop;
    QTimer poll;
    // A short poll keeps `done` responsive without spinning the CPU.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if ((done && done()) || deadline.hasExpired())
            loop.quit();
    });
    if (done && done())
        return true;
    poll.start(5);
    loop.exec();
    return done && done();
}

} // namespace virlo
