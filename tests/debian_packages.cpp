/*
 * Asks dpkg-query which package holds a file, and takes the package names out of a dependency
 * field. ownerOf tries up to four spellings of a path through query and stops at the first answer;
 * dependedOn only parses text and starts no process.
 */
#include "debian_packages.h"

#include "testsupport/process.h"

#include <chrono>
#include <sstream>
#include <vector>

namespace packages {

namespace {

using namespace std::chrono_literals;

// dpkg-query's answer; empty where it fails.
std::string query(const std::vector<std::string> &arguments) {
    testsupport::ChildProcess child = testsupport::ChildProcess::start("dpkg-query", arguments);
    return child.waitExit(60s) == 0 ? child.output() : std::string();
}

} // namespace

std::string ownerOf(const std::filesystem::path &file) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, a path that can't be resolved gives an empty result, which the loop
    // skips, and not an exception.
    const std::filesystem::path resolved = std::filesystem::canonical(file, error);
    for (const std::string &path : {file.string(), resolved.string()}) {
        if (path.empty())
            continue;
        names.push_back(path);
        // /usr/lib/x becomes /lib/x, and /lib/x becomes /usr/lib/x.
        names.push_back(path.rfind("/usr/", 0) == 0 ? path.substr(4) : "/usr" + path);
    }
    // An answer such as "libc6:amd64: /lib/x" is cut at its first colon, to libc6.
    for (const std::string &name : names)
        if (const std::string owner = query({"-S", name}); !owner.empty())
            return owner.substr(0, owner.find_first_of(":\n"));
    return {};
}

std::set<std::string> dependedOn(const std::string &depends) {
    std::set<std::string> names;
    std::string item;
    std::istringstream in(depends);
    while (std::getline(in, item, ',')) {
        std::istringstream alternatives(item);
        std::string alternative;
        while (std::getline(alternatives, alternative, '|')) {
            std::istringstream words(alternative);
            std::string name;
            // Taking the first word drops a version: "a (>= 1) | b" gives a and b. A blank
            // alternative adds nothing.
            if (words >> name)
                names.insert(name.substr(0, name.find(':'))); // "python3:any", say
        }
    }
    return names;
}

} // namespace packages
