/*
 * Starts one thread per workstation. Each thread opens its own connection and runs the work, and
 * any std::exception is caught there, with its message added under a mutex. Run returns only after
 * every thread has been joined.
 */
#include "support/tworkstations.h"

#include "core/tdatabase.h"
#include "support/ttestdatabase.h"

#include <exception>
#include <mutex>
#include <thread>
#include <vector>

QStringList TWorkstations::Run(const TTestDatabase &testDatabase, int count, const TWork &work)
{
    std::mutex mutex;
    QStringList failures;
    std::vector<std::thread> threads;
    for (int workstation = 0; workstation < count; ++workstation) {
        // workstation is copied into each thread, and everything else is captured by reference.
        // This works because every thread is joined before those locals go out of scope.
        threads.emplace_back([&, workstation] {
            try {
                const auto database = testDatabase.Connect(QStringLiteral("workstation%1").arg(workstation));
                work(*database, workstation);
            } catch (const std::exception &error) {
                std::lock_guard lock(mutex);
                failures << QString::fromUtf8(error.what());
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    return failures;
}
