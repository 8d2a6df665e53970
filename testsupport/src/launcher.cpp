/*
 * Starts a program directly, or through a launcher command if the environment names one; the
 * variable is read again at each start. With a launcher, the child's output also passes through a
 * filter that removes the launcher's own display warnings.
 */
#include "testsupport/launcher.h"

#include <cstdlib>
#include <sstream>

namespace testsupport {

namespace {

// An unset variable and an empty one look the same to callers: no launcher, no window manager.
std::string environmentValue(const char *name) {
    const char *value = std::getenv(name);
    return value ? value : "";
}

} // namespace

std::string programLauncher() {
    return environmentValue("TESTSUPPORT_LAUNCHER");
}

std::string windowManager() {
    return environmentValue("TESTSUPPORT_WINDOW_MANAGER");
}

ChildProcess startProgram(const std::string &path, const std::vector<std::string> &args,
                          const std::vector<std::pair<std::string, std::string>> &env,
                          const std::vector<std::string> &unsetEnv) {
    const std::string launcher = programLauncher();
    if (launcher.empty())
        return ChildProcess::start(path, args, env, unsetEnv);
    // The launcher gets the program as its first argument: path "app" with argument "-x" runs as
    // launcher app -x.
    std::vector<std::string> launcherArgs{path};
    launcherArgs.insert(launcherArgs.end(), args.begin(), args.end());
    ChildProcess child = ChildProcess::start(launcher, launcherArgs, env, unsetEnv);
    child.setOutputFilter(detail::launcherOutput);
    return child;
}

std::string detail::launcherOutput(const std::string &raw) {
    std::istringstream lines(raw);
    std::string line, result;
    bool afterWarning = false;
    while (std::getline(lines, line)) {
        // getline reaches the end of the stream only on a last line without a newline; none is
        // added to it then.
        const bool ended = !lines.eof();
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const bool warning =
            line.find(": CreateDC failed, Screen size info may be incorrect") != std::string::npos;
        const bool warningsTail =
            afterWarning && line == "This is quite likely caused by a bad '-display' parameter";
        // Updated before the skip, so the second line is dropped only directly after a warning and
        // kept anywhere else.
        afterWarning = warning;
        if (warning || warningsTail)
            continue;
        result += line;
        if (ended)
            result += '\n';
    }
    return result;
}

} // namespace testsupport
