/*
 * Kills the process with SIGKILL after a random wait of zero to span microseconds inclusive, from
 * a detached thread, so the caller runs on in the meantime.
 */
#include "tselfkill.h"

#include <csignal>
#include <thread>

void TSelfKill::Within(std::chrono::microseconds span, QRandomGenerator &random)
{
    const std::chrono::microseconds delay(random.bounded(quint32(span.count()) + 1));
    std::thread([delay] {
        std::this_thread::sleep_for(delay);
        raise(SIGKILL);
    }).detach();
}
