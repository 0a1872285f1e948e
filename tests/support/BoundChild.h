// A helper program that a test starts (a simulated switch, an agent), bound
// to the test: it ends when the thread that started it ends (so with the test
// process, however that ends: a crash, a sanitizer's halt, a time-out), reads
// nothing, and writes only to outFd, never to the test's own output, which
// CTest reads until every holder has closed it.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace support_child {

// Runs args[0] with args; outFd becomes its standard output and error. The
// child's pid, or -1 when it could not be started.
inline pid_t SpawnBoundChild(const std::vector<std::string>& args, int outFd, char** envp = environ)
{
    if (args.empty())
        return -1;
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    // The child, until exec: async-signal-safe calls only.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(127);
    dup2(outFd, STDOUT_FILENO);
    dup2(outFd, STDERR_FILENO);
    const int null = open("/dev/null", O_RDONLY);
    if (null > STDIN_FILENO) {
        dup2(null, STDIN_FILENO);
        close(null);
    }
    execve(argv[0], argv.data(), envp);
    _exit(127);
}

} // namespace support_child
