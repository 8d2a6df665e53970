// scripts/install-deps.sh's groups against the commands that their tasks call and the libraries
// that their builds link, on this machine as it is: each command and library found here must
// come from a package of its group, from a package that one of them depends on, or from one
// that every Debian system has (Essential, or of Priority required, as debootstrap's minimal
// root). A machine that has every package never shows a package missing from a group: it
// shows only on a fresh one, where install-deps runs for a newcomer's make run. And the package
// check that decides what to install, against every state of dpkg's.
#include "debian_packages.h"
#include "testsupport/process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct GroupCase {
    const char *group;
    // Names looked up on PATH, or absolute paths; those not on this machine are passed over.
    std::vector<std::string> commands;
};

void PrintTo(const GroupCase &c, std::ostream *out) {
    *out << c.group;
}

// What each group's make targets and scripts run (the Makefile, scripts/, and the tools that
// CMake found for this build); a group of libraries only has none.
const GroupCase cases[] = {
    {"run", {"make", CMAKE_COMMAND, CMAKE_MAKE_PROGRAM, CMAKE_CXX_COMPILER, "pkg-config", "Xvfb"}},
    {"test", {"desktop-file-validate", "lintian", "man"}},
    {"package", {"file", "dpkg-shlibdeps", "dpkg-deb"}},
    {"docs", {}},
    {"lint", {"clang-tidy", "run-clang-tidy", "cppcheck", "shellcheck"}},
    {"bench", {"taskset"}},
    {"fresh-root", {"debootstrap", "unshare", "flock", "findmnt", "chroot"}},
    {"windows",
     {"x86_64-w64-mingw32-g++-posix", "x86_64-w64-mingw32-ar", "x86_64-w64-mingw32-windres",
      "dpkg-source", "icotool"}},
    {"wine", {"/usr/lib/wine/wine64", "/usr/lib/wine/wineserver64", "wine", "openbox"}},
};

// install-deps.sh --list: each group with its packages.
std::map<std::string, std::vector<std::string>> listedGroups() {
    testsupport::ChildProcess list =
        testsupport::ChildProcess::start(ROBOT_SOURCE_DIR "/scripts/install-deps.sh", {"--list"});
    EXPECT_EQ(list.waitExit(30s), 0) << list.output();
    std::map<std::string, std::vector<std::string>> groups;
    std::istringstream lines(list.output());
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string group, package;
        words >> group;
        while (words >> package)
            groups[group].push_back(package);
    }
    return groups;
}

// Where the command is: itself if it is a path, else the first on PATH; empty if not there.
fs::path located(const std::string &command) {
    if (command.find('/') != std::string::npos)
        return fs::exists(command) ? fs::path(command) : fs::path();
    std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
    std::string dir;
    while (std::getline(path, dir, ':'))
        if (!dir.empty() && access((fs::path(dir) / command).c_str(), X_OK) == 0)
            return fs::path(dir) / command;
    return {};
}

struct InstalledPackage {
    bool everywhere; // Essential, or of Priority required
    std::set<std::string> depends;
};

// Every package installed here, from one look at the package database.
std::map<std::string, InstalledPackage> installedPackages() {
    testsupport::ChildProcess query = testsupport::ChildProcess::start(
        "dpkg-query", {"-W", "-f=${Package}\t${db:Status-Status}\t${Essential}\t${Priority}\t"
                             "${Depends}, ${Pre-Depends}\n"});
    EXPECT_EQ(query.waitExit(60s), 0) << query.output();
    std::map<std::string, InstalledPackage> installed;
    std::istringstream lines(query.output());
    std::string name, status, essential, priority, depends;
    while (std::getline(lines, name, '\t') && std::getline(lines, status, '\t') &&
           std::getline(lines, essential, '\t') && std::getline(lines, priority, '\t') &&
           std::getline(lines, depends))
        if (status == "installed" || status == "triggers-pending" || status == "triggers-awaited") {
            InstalledPackage &package = installed[name]; // each architecture's alike
            package.everywhere = essential == "yes" || priority == "required";
            package.depends.merge(packages::dependedOn(depends));
        }
    return installed;
}

// The packages that installing these brings: they and what they depend on, as installed here.
std::set<std::string> withDependencies(const std::vector<std::string> &roots,
                                       const std::map<std::string, InstalledPackage> &installed) {
    std::set<std::string> brought;
    std::vector<std::string> next(roots.begin(), roots.end());
    while (!next.empty()) {
        const std::string package = next.back();
        next.pop_back();
        const auto found = installed.find(package);
        if (!brought.insert(package).second || found == installed.end())
            continue;
        next.insert(next.end(), found->second.depends.begin(), found->second.depends.end());
    }
    return brought;
}

TEST(InstallDepsTest, EachGroupIsInTheTableOfCommands) {
    std::set<std::string> tabled;
    for (const GroupCase &c : cases)
        tabled.insert(c.group);
    std::set<std::string> listed;
    for (const auto &[group, groupPackages] : listedGroups())
        listed.insert(group);
    EXPECT_EQ(listed, tabled) << "install-deps.sh --list and this test's table name other groups: "
                                 "give each group the commands its tasks run";
}

class InstallDepsGroupTest : public testing::TestWithParam<GroupCase> {};

TEST_P(InstallDepsGroupTest, HoldsThePackagesOfTheCommandsItsTasksRun) {
    const GroupCase &c = GetParam();
    if (c.commands.empty())
        GTEST_SKIP() << "the " << c.group
                     << " group's packages are libraries, which no command shows";
    const auto groups = listedGroups();
    const auto listed = groups.find(c.group);
    ASSERT_NE(listed, groups.end()) << "install-deps.sh --list has no group " << c.group;
    const auto installed = installedPackages();
    const std::set<std::string> brought = withDependencies(listed->second, installed);
    std::string groupText;
    for (const std::string &package : listed->second)
        groupText += " " + package;

    std::vector<std::string> notHere;
    for (const std::string &command : c.commands) {
        const fs::path path = located(command);
        if (path.empty()) {
            notHere.push_back(command);
            continue;
        }
        const std::string owner = packages::ownerOf(path);
        ASSERT_NE(owner, "") << command << " (" << path << ") is in no package";
        const auto ownerInstalled = installed.find(owner);
        const bool everywhere =
            ownerInstalled != installed.end() && ownerInstalled->second.everywhere;
        EXPECT_TRUE(brought.count(owner) || everywhere)
            << "the " << c.group << " group lacks " << owner << ", the package of " << command
            << " (" << path << "): neither a package of the group (" << groupText
            << " ) nor one they depend on; scripts/install-deps.sh " << c.group
            << " would not install it";
    }
    if (!notHere.empty() && notHere.size() == c.commands.size())
        GTEST_SKIP() << "none of the " << c.group << " group's commands is on this machine";
    for (const std::string &command : notHere)
        std::printf("%s is not on this machine: not checked\n", command.c_str());
}

// The libraries and headers that each group's make targets build with: every library that a
// target of their CMake preset links by its path, and every folder outside the project that it
// includes, as a configure of that preset here finds them (CMake's file API), must come from a
// package of their groups or one they depend on. A group left without one fails here, not
// only at configure on a fresh machine.
struct PresetCase {
    const char *preset;
    std::vector<std::string> groups; // what the make targets that build the preset install
    const char *folder = "";         // the CMakePresets.json's, in the repository
};

void PrintTo(const PresetCase &c, std::ostream *out) {
    *out << c.preset;
}

const PresetCase presetCases[] = {
    {"programs", {"run"}},            // make run, run-plain, install, package
    {"dev", {"run", "test", "docs"}}, // make build, test, test-sanitize, lint
    {"bench", {"run", "bench"}},      // make bench
    {"glui", {"run"}, "glui"},        // make install-glui, package: the toolkit on its own
};

// The system's files that a configure of the preset, in a folder of its own, reaches.
std::vector<std::string> reachedFiles(const PresetCase &c, std::string &failure) {
    const std::string preset = c.preset;
    const fs::path source = fs::path(ROBOT_SOURCE_DIR) / c.folder;
    const fs::path build = fs::path(testing::TempDir()) / ("reached." + preset);
    fs::remove_all(build);
    fs::create_directories(build / ".cmake/api/v1/query");
    std::ofstream(build / ".cmake/api/v1/query/codemodel-v2");
    testsupport::ChildProcess configure = testsupport::ChildProcess::start(
        CMAKE_COMMAND, {"-S", source.string(), "--preset", preset, "-B", build.string()});
    if (configure.waitExit(120s) != 0) {
        failure = "the preset " + preset + " does not configure here: " + configure.output();
        return {};
    }
    const fs::path list = build / "reached.txt";
    testsupport::ChildProcess reached = testsupport::ChildProcess::start(
        CMAKE_COMMAND,
        {"-DBUILD=" + build.string(), "-DSOURCE=" + source.string(), "-DOUTPUT=" + list.string(),
         "-P", ROBOT_SOURCE_DIR "/tests/data/reached_files.cmake"});
    if (reached.waitExit(60s) != 0) {
        failure = "the preset " + preset + "'s files are not read: " + reached.output();
        return {};
    }
    std::vector<std::string> files;
    std::ifstream in(list);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            files.push_back(line);
    fs::remove_all(build);
    return files;
}

class InstallDepsLibraryTest : public testing::TestWithParam<PresetCase> {};

TEST_P(InstallDepsLibraryTest, GroupsHoldThePackagesOfTheLibrariesTheirPresetBuildsWith) {
    const PresetCase &c = GetParam();
    const auto groups = listedGroups();
    const auto installed = installedPackages();
    std::vector<std::string> roots;
    std::string groupText;
    for (const std::string &group : c.groups) {
        const auto listed = groups.find(group);
        ASSERT_NE(listed, groups.end()) << "install-deps.sh --list has no group " << group;
        groupText += " " + group;
        for (const std::string &package : listed->second) {
            // Without them the preset cannot configure: not this machine's set-up.
            if (!installed.count(package))
                GTEST_SKIP() << package << " of the group " << group
                             << " is not installed here: the preset " << c.preset
                             << " is for a machine with its groups";
            roots.push_back(package);
        }
    }
    const std::set<std::string> brought = withDependencies(roots, installed);
    std::string failure;
    const std::vector<std::string> files = reachedFiles(c, failure);
    ASSERT_EQ(failure, "");
    ASSERT_FALSE(files.empty()) << "the preset " << c.preset
                                << " builds with nothing of the system";
    for (const std::string &file : files) {
        const std::string owner = packages::ownerOf(file);
        ASSERT_NE(owner, "") << file << ", which the preset " << c.preset
                             << " builds with, is in no package";
        const auto ownerInstalled = installed.find(owner);
        const bool everywhere =
            ownerInstalled != installed.end() && ownerInstalled->second.everywhere;
        EXPECT_TRUE(brought.count(owner) || everywhere)
            << "the groups" << groupText << " lack " << owner << ", the package of " << file
            << ", which the preset " << c.preset << " builds with: neither a package of theirs"
            << " nor one they depend on; scripts/install-deps.sh" << groupText
            << " would not install it, and a fresh machine's configure would fail";
    }
}

INSTANTIATE_TEST_SUITE_P(Presets, InstallDepsLibraryTest, testing::ValuesIn(presetCases),
                         [](const auto &info) { return std::string(info.param.preset); });

// The package check (scripts/lib.sh's packageInstalled) against every answer dpkg-query gives,
// through stub dpkg-query, apt-get and sudo commands first on the PATH: no root, no real apt.
// A package whose triggers are still to run is installed and usable, as right after an install;
// any other state needs apt, which the stub refuses, as apt does for a user without root.
struct DpkgState {
    const char *name;   // for the test's name
    const char *status; // what dpkg-query -f '${db:Status-Status}' prints; null: no such package
    bool installed;
};

void PrintTo(const DpkgState &state, std::ostream *out) {
    *out << state.name;
}

const DpkgState dpkgStates[] = {
    {"installed", "installed", true},
    {"triggerspending", "triggers-pending", true},
    {"triggersawaited", "triggers-awaited", true},
    {"halfconfigured", "half-configured", false},
    {"unpacked", "unpacked", false},
    {"halfinstalled", "half-installed", false},
    {"configfiles", "config-files", false},
    {"notinstalled", "not-installed", false},
    {"unknown", nullptr, false},
};

class PackageCheckTest : public testing::TestWithParam<DpkgState> {
  protected:
    void SetUp() override {
        stubs = fs::path(testing::TempDir()) / ("dpkg-stubs." + std::string(GetParam().name));
        fs::create_directories(stubs);
        aptLog = stubs / "apt-get.log";
        const DpkgState &state = GetParam();
        const std::string answer =
            state.status ? std::string("printf '%s' '") + state.status + "'\n"
                         : "echo \"dpkg-query: no packages found matching $*\" >&2; exit 1\n";
        stub("dpkg-query", answer);
        stub("apt-get", "echo \"apt-get $*\" >>'" + aptLog.string() +
                            "'\necho 'E: stub apt-get, no root here' >&2\nexit 100\n");
        // sudo -n apt-get ... as a user: the stub apt-get all the same, never the real sudo.
        stub("sudo", "[ \"$1\" != -n ] || shift\nexec \"$@\"\n");
    }
    void stub(const char *name, const std::string &body) {
        const fs::path path = stubs / name;
        std::ofstream(path) << "#!/bin/sh\n" << body;
        fs::permissions(path, fs::perms::owner_all);
    }
    fs::path stubs, aptLog;
};

TEST_P(PackageCheckTest, InstallsOnlyWhatDpkgDoesNotHaveInstalled) {
    const DpkgState &state = GetParam();
    const std::string path = stubs.string() + ":" + std::getenv("PATH");
    testsupport::ChildProcess install = testsupport::ChildProcess::start(
        ROBOT_SOURCE_DIR "/scripts/install-deps.sh", {"fresh-root"}, {{"PATH", path}});
    const std::optional<int> status = install.waitExit(60s);
    const bool aptRan = fs::exists(aptLog);
    const std::string said = state.status ? std::string("'") + state.status + "'"
                                          : std::string("that there is no such package");
    if (state.installed) {
        EXPECT_EQ(status, 0) << "dpkg-query said " << said << ", which is installed, yet "
                             << "install-deps failed: " << install.output();
        EXPECT_FALSE(aptRan) << "dpkg-query said " << said << ", which is installed, yet "
                             << "install-deps ran apt-get: " << install.output();
    } else {
        EXPECT_EQ(status, 1) << "dpkg-query said " << said << ", which is not installed, and "
                             << "apt-get failed, yet install-deps did not fail: "
                             << install.output();
        EXPECT_TRUE(aptRan) << "dpkg-query said " << said << ", which is not installed, yet "
                            << "install-deps did not ask apt-get for it: " << install.output();
    }
}

INSTANTIATE_TEST_SUITE_P(States, PackageCheckTest, testing::ValuesIn(dpkgStates),
                         [](const auto &info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Groups, InstallDepsGroupTest, testing::ValuesIn(cases),
                         [](const auto &info) {
                             std::string name = info.param.group;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

} // namespace
