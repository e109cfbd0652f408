/*
 * Starts a program through the shell with empty input, its output sent to files or a chosen
 * target, and hands back the exit status and the text. The ordinary and full-device runs share one
 * helper; the closed-pipe run forks by itself because it must own the pipe. Each run writes into
 * its own TempFolder, which is read before that folder leaves scope.
 */
#include "tests/cli/run_command.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

namespace {

// A child ended by a signal has no exit code; it gives -1, the value CommandResult starts with.
int exitStatus(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1; }

}  // namespace

namespace {

CommandResult runWithOutput(const std::string& program, const std::string& args, const std::string& out) {
    TempFolder folder;
    std::string command = "'" + program + "' " + args + " </dev/null >" + (out.empty() ? folder.file("out") : out) +
                          " 2>" + folder.file("err");
    CommandResult r;
    r.status = exitStatus(std::system(command.c_str()));
    if (out.empty()) r.out = readFile(folder.file("out"));
    r.err = readFile(folder.file("err"));
    return r;
}

}  // namespace

CommandResult runCommand(const std::string& program, const std::string& args) {
    return runWithOutput(program, args, "");
}

CommandResult runIntoFullDevice(const std::string& program, const std::string& args) {
    return runWithOutput(program, args, "/dev/full");
}

CommandResult runIntoClosedPipe(const std::string& program, const std::string& args) {
    TempFolder folder;
    std::string command = "'" + program + "' " + args + " </dev/null 2>" + folder.file("err");
    int fds[2];
    CommandResult r;
    if (pipe(fds) != 0) return r;
    close(fds[0]);  // no reader at all, before the program can write
    pid_t child = fork();
    if (child == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[1]);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails; _exit skips the exit handlers and stdio buffers copied from
        // the parent.
        _exit(127);
    }
    close(fds[1]);
    int raw = 0;
    if (child > 0 && waitpid(child, &raw, 0) == child) r.status = exitStatus(raw);
    r.err = readFile(folder.file("err"));
    return r;
}
