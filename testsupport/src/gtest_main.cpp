// The tests' main: a private X server for the whole test process, so that every test sees a
// display of its own and test processes can run in parallel.
#include "testsupport/glut.h"
#include "testsupport/xvfb.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <exception>

int main(int argc, char **argv) {
    testing::InitGoogleTest(&argc, argv);
    // Test discovery lists the tests at build time; it needs no server.
    const bool serverNeeded = !GTEST_FLAG_GET(list_tests);
    if (serverNeeded) {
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
