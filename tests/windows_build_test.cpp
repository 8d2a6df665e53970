// The Windows build's zip (make windows), as make test-windows hands it over in
// ROBOT_WINDOWS_BUILD: what it holds, and that each .exe needs no DLL but Windows' own (read
// with MinGW-w64's objdump) and carries the program's icon and version (icoutils' wrestool).
// Without ROBOT_WINDOWS_BUILD there is nothing to check, and the tests skip. The programs the
// end-to-end tests run under Wine, with the toolkit's test hooks, are in ROBOT_WINDOWS_BIN.
#include "testsupport/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const char *const PROGRAMS[] = {"robot_plain", "robot_panel"};
// The DLLs of Windows itself that the programs may import: the C runtime that comes with
// Windows, the kernel and window system, OpenGL and GLU, and the multimedia timer freeglut uses.
const std::set<std::string> SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll",
                                           "advapi32.dll", "msvcrt.dll", "opengl32.dll",
                                           "glu32.dll",    "winmm.dll"};

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Runs a command to its end; its status and output.
std::pair<int, std::string> run(const std::string &path, const std::vector<std::string> &args) {
    testsupport::ChildProcess child = testsupport::ChildProcess::start(path, args);
    const auto status = child.waitExit(60s);
    return {status.value_or(-1), child.output()};
}

class WindowsBuildTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char *build = std::getenv("ROBOT_WINDOWS_BUILD");
        if (!build || !*build)
            GTEST_SKIP() << "no Windows build to check: make test-windows names it in "
                            "ROBOT_WINDOWS_BUILD";
        const std::string name = "robot-" ROBOT_VERSION "-windows-x86_64";
        const fs::path zip = fs::path(build) / "packages" / (name + ".zip");
        ASSERT_TRUE(fs::exists(zip)) << zip << " is missing";
        unpacked = fs::path(::testing::TempDir()) / ("windows-zip." + std::to_string(getpid()));
        fs::remove_all(unpacked);
        fs::create_directories(unpacked);
        testsupport::ChildProcess tar = testsupport::ChildProcess::start(
            "/bin/sh", {"-c", "cd \"$0\" && exec \"$1\" -E tar xf \"$2\"", unpacked.string(),
                        CMAKE_COMMAND, zip.string()});
        const auto status = tar.waitExit(60s);
        ASSERT_EQ(status.value_or(-1), 0) << "cannot unpack " << zip << ":\n" << tar.output();
        top = unpacked / name;
    }
    void TearDown() override {
        if (!unpacked.empty())
            fs::remove_all(unpacked);
    }

    fs::path unpacked, top;
};

TEST_F(WindowsBuildTest, ZipHoldsBothProgramsTheReadmeTheLicenceAndTheNotices) {
    std::set<std::string> files;
    for (const auto &entry : fs::recursive_directory_iterator(unpacked))
        if (entry.is_regular_file())
            files.insert(fs::relative(entry.path(), unpacked).generic_string());
    const std::string name = top.filename().string();
    const std::set<std::string> expected = {
        name + "/robot_plain.exe", name + "/robot_panel.exe",      name + "/README.txt",
        name + "/LICENSE",         name + "/notices/freeglut.txt", name + "/notices/imgui.txt"};
    EXPECT_EQ(files, expected);

    auto text = [&](const fs::path &file) {
        std::ifstream in(top / file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_NE(text("LICENSE").find("MIT License"), std::string::npos);
    EXPECT_NE(text("notices/freeglut.txt").find("Pawel W. Olszta"), std::string::npos);
    EXPECT_NE(text("notices/imgui.txt").find("Omar Cornut"), std::string::npos);
    EXPECT_NE(text("notices/imgui.txt").find("Sean Barrett"), std::string::npos)
        << "the notice of ImGui's stb parts";
    EXPECT_NE(text("README.txt").find("Windows 10 or 11"), std::string::npos);
}

TEST_F(WindowsBuildTest, EachProgramImportsOnlyWindowsOwnDlls) {
    for (const char *program : PROGRAMS) {
        SCOPED_TRACE(program);
        const auto [status, dump] = run("x86_64-w64-mingw32-objdump",
                                        {"-p", (top / (std::string(program) + ".exe")).string()});
        ASSERT_EQ(status, 0) << dump;
        std::set<std::string> imported;
        std::istringstream lines(dump);
        std::string line;
        const std::string key = "DLL Name: ";
        while (std::getline(lines, line))
            if (const auto at = line.find(key); at != std::string::npos)
                imported.insert(lower(line.substr(at + key.size())));
        EXPECT_TRUE(imported.count("opengl32.dll")) << "objdump found no imports:\n" << dump;
        for (const std::string &dll : imported)
            EXPECT_TRUE(SYSTEM_DLLS.count(dll))
                << program << ".exe needs " << dll << ", which Windows does not have";
    }
}

TEST_F(WindowsBuildTest, EachProgramCarriesItsIconAndVersion) {
    for (const char *program : PROGRAMS) {
        SCOPED_TRACE(program);
        const auto [status, resources] =
            run("wrestool", {"-l", (top / (std::string(program) + ".exe")).string()});
        ASSERT_EQ(status, 0) << resources;
        EXPECT_NE(resources.find("--type=14"), std::string::npos) << "no icon:\n" << resources;
        EXPECT_NE(resources.find("--type=16"), std::string::npos) << "no version:\n" << resources;
    }
}

std::string contentOf(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// What only tests use stays out of the zip: its robot_panel.exe has none of the toolkit's test
// functions (glui_testing, in its symbol table) nor the layout dump that GLUI_DUMP_LAYOUT turns
// on. The .exe the tests run under Wine (ROBOT_WINDOWS_BIN) has both, so the search does find
// them.
TEST_F(WindowsBuildTest, ZipsRobotPanelWithoutTheToolkitsTestHooks) {
    const std::string shipped = contentOf(top / "robot_panel.exe");
    ASSERT_FALSE(shipped.empty()) << "the zip has no robot_panel.exe";
    EXPECT_EQ(shipped.find("GLUI_DUMP_LAYOUT"), std::string::npos)
        << "the zip's robot_panel.exe reads GLUI_DUMP_LAYOUT: the layout dump is compiled in";
    EXPECT_EQ(shipped.find("glui_testing"), std::string::npos)
        << "the zip's robot_panel.exe has the toolkit's test functions";

    const char *bin = std::getenv("ROBOT_WINDOWS_BIN");
    ASSERT_TRUE(bin && *bin) << "make test-windows names the tests' .exe in ROBOT_WINDOWS_BIN";
    const fs::path tested = fs::path(bin) / "robot_panel.exe";
    const std::string hooked = contentOf(tested);
    ASSERT_FALSE(hooked.empty()) << tested << " is missing";
    EXPECT_NE(hooked.find("GLUI_DUMP_LAYOUT"), std::string::npos)
        << tested << " has no layout dump";
    EXPECT_NE(hooked.find("glui_testing"), std::string::npos)
        << tested << " has no glui_testing symbols to find";
}

} // namespace
