// Runs one or more commands one after the other and prints their wall time together and the
// largest peak resident memory among them: "<microseconds> <KiB>". Each command's standard
// output goes to /dev/null, or with --out to a file; commands are separated by "---". A command
// that cannot be started or ends with a status other than 0 makes the measurement fail.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

long long nowMicros()
{
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000LL + t.tv_nsec / 1000;
}

// Runs argv with stdout on outFd; returns false when it could not run or did not end with 0.
bool runOne(std::vector<char*>& argv, int outFd, long* peakKib)
{
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        ::dup2(outFd, STDOUT_FILENO);
        ::execvp(argv[0], argv.data());
        std::fprintf(stderr, "measure: cannot run %s: %s\n", argv[0], std::strerror(errno));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0)
        if (errno != EINTR)
            return false;
    if (usage.ru_maxrss > *peakKib)
        *peakKib = usage.ru_maxrss;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "measure: %s failed (status %d)\n", argv[0], status);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int first = 1;
    const char* out = "/dev/null";
    if (argc > 2 && std::strcmp(argv[1], "--out") == 0) {
        out = argv[2];
        first = 3;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: measure [--out FILE] COMMAND [ARGS] [--- COMMAND ...]\n");
        return 2;
    }
    const int outFd = ::open(out, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (outFd < 0) {
        std::fprintf(stderr, "measure: cannot write %s: %s\n", out, std::strerror(errno));
        return 2;
    }
    std::vector<std::vector<char*>> commands(1);
    for (int i = first; i < argc; ++i) {
        if (std::strcmp(argv[i], "---") == 0)
            commands.emplace_back();
        else
            commands.back().push_back(argv[i]);
    }
    long peakKib = 0;
    const long long start = nowMicros();
    for (std::vector<char*>& command : commands)
        if (command.empty() || !runOne(command, outFd, &peakKib))
            return 1;
    const long long elapsed = nowMicros() - start;
    std::printf("%lld %ld\n", elapsed, peakKib);
    return 0;
}
