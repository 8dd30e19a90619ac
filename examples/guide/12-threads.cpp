// Threads: each engine is used by one thread at a time; engines on different threads run side by
// side without locking.

#include <vcoreapplication.h>
#include <vscriptengine.h>

#include <cstdio>
#include <thread>
#include <vector>

int main(int argc, char **argv)
{
    VCoreApplication application(argc, argv); // made on the main thread, before any engine

    std::vector<double> results(4);
    std::vector<std::thread> workers;
    for (size_t i = 0; i < results.size(); ++i) {
        workers.emplace_back([i, &results] {
            VScriptEngine engine; // made, used and destroyed on this thread
            engine.globalObject().setProperty(VString("n"), VScriptValue(&engine, int(i + 1) * 1000));
            results[i] =
                engine.evaluate(VString("var s = 0; for (var k = 1; k <= n; ++k) s += k; s")).toNumber();
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    for (size_t i = 0; i < results.size(); ++i)
        std::printf("sum to %zu: %.0f\n", (i + 1) * 1000, results[i]);
    return 0;
}
