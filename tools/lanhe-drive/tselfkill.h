#pragma once

#include <QRandomGenerator>
#include <chrono>

// The process's own death by SIGKILL at a random moment within `span` from now, from a thread
// of its own, so that whatever the process is writing then is cut short where it stands, as a
// power cut or a killed task would cut it.
class TSelfKill
{
public:
    static void Within(std::chrono::microseconds span, QRandomGenerator &random);
};
