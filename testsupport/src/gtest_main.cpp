// The tests' main: a private X server for the whole test process, so that every test sees a
// display of its own and test processes can run in parallel, and a folder of the process's own
// for every file its tests write, so that two suites at once on one machine (two checkouts, or
// CI beside a developer) share no file name.
#include "testsupport/glut.h"
#include "testsupport/xvfb.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::string runFolder;
pid_t runFolderOwner = 0; // the process that made it, which alone removes it

// Removed on every way out of the process that made it (a test may end it with exit()), not by
// a forked child that exits.
void removeRunFolder() {
    if (runFolder.empty() || getpid() != runFolderOwner)
        return;
    std::error_code ignored; // a file a test left behind is no reason to fail the run
    std::filesystem::remove_all(runFolder, ignored);
}

// A fresh folder under TMPDIR (or /tmp), made the tests' TEST_TMPDIR, which GoogleTest's
// TempDir() returns, and the TMPDIR of the programs and scripts they start. A death test's
// child, which GoogleTest starts as this program again, works in its parent's. False on failure.
bool makeRunFolder() {
    const char *inherited = std::getenv("TEST_TMPDIR");
    if (inherited && std::strstr(inherited, "/robot-test.") &&
        std::filesystem::is_directory(inherited))
        return true;
    const char *base = std::getenv("TMPDIR");
    std::string folder = std::string(base && *base ? base : "/tmp") + "/robot-test.XXXXXX";
    if (!mkdtemp(folder.data())) {
        std::fprintf(stderr, "cannot make the tests' folder %s: %s\n", folder.c_str(),
                     std::strerror(errno));
        return false;
    }
    runFolder = folder;
    runFolderOwner = getpid();
    std::atexit(removeRunFolder);
    setenv("TEST_TMPDIR", folder.c_str(), 1);
    setenv("TMPDIR", folder.c_str(), 1);
    return true;
}

} // namespace

int main(int argc, char **argv) {
    testing::InitGoogleTest(&argc, argv);
    // Test discovery lists the tests at build time; it needs no server.
    const bool serverNeeded = !GTEST_FLAG_GET(list_tests);
    if (serverNeeded) {
        if (!makeRunFolder())
            return 1;
        try {
            testsupport::detail::startPrivateDisplay();
        } catch (const std::exception &e) {
            std::fprintf(stderr, "cannot start the tests' X server: %s\n", e.what());
            return 1;
        }
    }
    const int result = RUN_ALL_TESTS();
    if (serverNeeded) {
        testsupport::detail::shutdownGlut();
        testsupport::detail::stopPrivateDisplay();
    }
    return result;
}
