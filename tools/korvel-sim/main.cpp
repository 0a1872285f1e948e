// korvel-sim: a simulated Korvel switch, a real SNMP agent on a loopback
// address that serves the objects of its data files.
#include "tools/korvel-sim/MibStore.h"
#include "tools/korvel-sim/SimOptions.h"
#include "tools/korvel-sim/Simulator.h"
#include "tools/korvel-sim/SnmpAgent.h"
#include "tools/korvel-sim/SwitchBehaviours.h"

#include <csignal>
#include <cstdio>

namespace {
// The handler writes this flag and the agent loop reads it; a volatile sig_atomic_t is the
// portable type for a value shared with a signal handler.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int)
{
    g_stop = 1;
}
} // namespace

int main(int argc, char** argv)
{
    SimOptions options;
    std::string error;
    if (!SimOptions::Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "korvel-sim: %s\n%s", error.c_str(), SimOptions::Usage());
        // Status 2 means bad options, unreadable data files or an unwritable log, while 1 means
        // the agent failed to start.
        return 2;
    }
    MibStore store;
    for (const std::string& file : options.dataFiles)
        if (!store.Load(file, error)) {
            std::fprintf(stderr, "korvel-sim: %s\n", error.c_str());
            return 2;
        }

    // The store is moved into the simulator, so it must not be used after this line.
    Simulator sim(std::move(store));
    AddSwitchBehaviours(sim);
    if (!options.logFile.empty() && !sim.OpenLog(options.logFile, options.logUnanswered)) {
        std::fprintf(stderr, "korvel-sim: cannot write %s\n", options.logFile.c_str());
        return 2;
    }

    // A zeroed sigaction leaves SA_RESTART unset, so blocking calls return EINTR when a signal
    // arrives.
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // With SIGPIPE ignored, a write to a closed pipe or socket fails with an error instead of
    // killing the process.
    std::signal(SIGPIPE, SIG_IGN);

    SnmpAgent agent(sim);
    std::string listening;
    if (!agent.Start(options, listening, error)) {
        std::fprintf(stderr, "korvel-sim: %s\n", error.c_str());
        return 1;
    }
    std::printf("korvel-sim listening on %s\n", listening.c_str());
    // stdout is fully buffered when piped, so the flush lets a parent process see the listening
    // line at once.
    std::fflush(stdout);
    // Run gets the flag that OnSignal sets on SIGTERM or SIGINT.
    agent.Run(g_stop);
    return 0;
}
