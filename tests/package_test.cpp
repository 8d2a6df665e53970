// Installing the programs: the install rules into a private prefix, and the Debian package for
// real. The package is installed with dpkg (as root only: CI runs as root), the installed
// robot_plain is started on the private X server until its window shows the figure, and the
// package is removed again. The package_build test (tests/CMakeLists.txt) makes the .deb first.
#include "scene_colours.h"
#include "testsupport/testsupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const char *const PROGRAMS[] = {"robot_plain", "robot_panel"};
const int ICON_SIZES[] = {48, 64, 128, 256};
const char *const PACKAGE = "robot";

struct Result {
    int status;
    std::string output;
};

// Runs a shell command; stdout and stderr together.
Result run(const std::string &command) {
    Result result{-1, {}};
    FILE *pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.output.append(buffer, n);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string quoted(const std::string &text) {
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string valueOf(const std::string &desktopEntry, const std::string &key) {
    std::istringstream lines(desktopEntry);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    return {};
}

// Width and height from a PNG's header (the IHDR chunk comes first), 0 by 0 if it is none.
std::pair<int, int> pngSize(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char *>(header), sizeof header);
    if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G')
        return {0, 0};
    const auto be32 = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    return {be32(16), be32(20)};
}

// What an install must put under the prefix for each program: the program itself, a valid
// desktop entry that starts it and names its icon, and that icon in every size.
void expectInstalledUnder(const fs::path &prefix) {
    for (const std::string program : PROGRAMS) {
        SCOPED_TRACE(program);
        const fs::path exe = prefix / "bin" / program;
        EXPECT_EQ(access(exe.c_str(), X_OK), 0) << exe << " is not an executable";

        const fs::path entry = prefix / "share/applications" / (program + ".desktop");
        std::ifstream in(entry);
        ASSERT_TRUE(in) << "no desktop entry " << entry;
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        const Result valid = run("desktop-file-validate " + quoted(entry));
        EXPECT_EQ(valid.status, 0) << valid.output;
        EXPECT_EQ(valid.output, "") << "desktop-file-validate has remarks";
        EXPECT_EQ(valueOf(text, "Exec"), program);
        EXPECT_EQ(valueOf(text, "Icon"), program);

        for (int size : ICON_SIZES) {
            const std::string dir = std::to_string(size) + "x" + std::to_string(size);
            const fs::path icon =
                prefix / "share/icons/hicolor" / dir / "apps" / (program + ".png");
            EXPECT_EQ(pngSize(icon), std::make_pair(size, size)) << icon;
        }
    }
}

TEST(InstallTest, PutsBothProgramsWithDesktopEntriesAndIconsUnderThePrefix) {
    char dir[] = "/tmp/robot_install_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const Result install =
        run(quoted(CMAKE_COMMAND) + " --install " + quoted(ROBOT_BUILD_DIR) + " --prefix " + dir);
    EXPECT_EQ(install.status, 0) << install.output;
    expectInstalledUnder(dir);
    fs::remove_all(dir);
}

// Package names in a Depends field, without versions, alternatives counted alike.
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
            if (words >> name)
                names.insert(name);
        }
    }
    return names;
}

// The package that holds a file. With merged /usr, a package may have registered the file under
// /lib while the loader names it under /usr/lib, or the other way round, so both are asked.
std::string ownerOf(const fs::path &file) {
    std::vector<std::string> names;
    for (const std::string &path : {file.string(), fs::canonical(file).string()}) {
        names.push_back(path);
        names.push_back(path.rfind("/usr/", 0) == 0 ? path.substr(4) : "/usr" + path);
    }
    for (const std::string &name : names) {
        const Result owner = run("dpkg -S " + quoted(name));
        if (owner.status == 0)
            return owner.output.substr(0, owner.output.find_first_of(":\n"));
    }
    return {};
}

// The libraries that a program names itself (not those they load in turn), each with the file
// the dynamic loader resolves it to for this program.
std::vector<std::pair<std::string, std::string>> neededLibraries(const std::string &exe) {
    const Result needed = run("objdump -p " + quoted(exe));
    const Result resolved = run("ldd " + quoted(exe));
    std::vector<std::pair<std::string, std::string>> libraries;
    std::istringstream tags(needed.output);
    std::string tag, soname;
    while (tags >> tag)
        if (tag == "NEEDED" && tags >> soname) {
            std::string file, line;
            std::istringstream lines(resolved.output);
            while (std::getline(lines, line)) {
                std::istringstream words(line);
                std::string name, arrow, path;
                if (words >> name >> arrow >> path && name == soname && arrow == "=>")
                    file = path;
            }
            libraries.emplace_back(soname, file);
        }
    return libraries;
}

bool installed() {
    return run(std::string("dpkg-query -W -f='${db:Status-Status}' ") + PACKAGE).output ==
           "installed";
}

// dpkg refuses to run while another dpkg or apt holds its lock: wait for that, not for time.
Result dpkg(const std::string &arguments) {
    Result result;
    testsupport::waitUntil(
        [&] {
            result = run("dpkg " + arguments);
            return result.status == 0 || result.output.find("lock") == std::string::npos;
        },
        120s, 500ms);
    return result;
}

// Installs and removes of this package, by this test or by runs in other build folders on the
// same machine, take turns; so do the package-database look-ups, which a dpkg run in progress
// can upset. Read-only: flock needs no more, so any user can lock the file root made.
class PackageLock {
  public:
    PackageLock() : fd_(open("/run/lock/robot-package-test.lock", O_CREAT | O_RDONLY, 0644)) {
        if (fd_ >= 0 && flock(fd_, LOCK_EX) != 0) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~PackageLock() {
        if (fd_ >= 0)
            close(fd_);
    }
    PackageLock(const PackageLock &) = delete;
    PackageLock &operator=(const PackageLock &) = delete;
    bool held() const { return fd_ >= 0; }

  private:
    int fd_;
};

// Needs no root: the package is only read.
TEST(DebTest, DependsOnThePackageOfEveryLibraryTheProgramsLoad) {
    if (run("command -v dpkg").status != 0)
        GTEST_SKIP() << "no dpkg: not a Debian system";
    ASSERT_TRUE(fs::exists(ROBOT_PACKAGE_FILE)) << ROBOT_PACKAGE_FILE << " is missing";
    const PackageLock lock;
    ASSERT_TRUE(lock.held()) << "cannot lock /run/lock/robot-package-test.lock";
    const std::string deb = quoted(ROBOT_PACKAGE_FILE);
    const Result depends = run("dpkg-deb --field " + deb + " Depends");
    ASSERT_EQ(depends.status, 0) << depends.output;
    const std::set<std::string> declared = dependedOn(depends.output);

    char dir[] = "/tmp/robot_deb_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const Result unpack = run("dpkg-deb --extract " + deb + " " + dir);
    ASSERT_EQ(unpack.status, 0) << unpack.output;
    for (const std::string program : PROGRAMS) {
        const auto libraries = neededLibraries(std::string(dir) + "/usr/bin/" + program);
        EXPECT_FALSE(libraries.empty()) << program << " names no libraries";
        for (const auto &[soname, file] : libraries) {
            ASSERT_NE(file, "") << program << " loads " << soname << ", which is not found";
            const std::string owner = ownerOf(file);
            EXPECT_TRUE(declared.count(owner))
                << program << " loads " << soname << " from " << file << " (package \"" << owner
                << "\"), which the package does not depend on: " << depends.output;
        }
    }
    fs::remove_all(dir);
}

class PackageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (geteuid() != 0)
            GTEST_SKIP() << "installing a package needs root (CI runs as root)";
        if (run("command -v dpkg").status != 0)
            GTEST_SKIP() << "no dpkg: not a Debian system";
        ASSERT_TRUE(fs::exists(ROBOT_PACKAGE_FILE))
            << ROBOT_PACKAGE_FILE << " is missing: the package_build test makes it "
            << "(or: cmake --build " << ROBOT_BUILD_DIR << " --target package)";
        lock = std::make_unique<PackageLock>();
        ASSERT_TRUE(lock->held()) << "cannot lock /run/lock/robot-package-test.lock";
        if (installed())
            GTEST_SKIP() << "the package " << PACKAGE << " is already installed on this "
                         << "machine; not replacing it";
    }
    void TearDown() override {
        if (weInstalled && installed())
            dpkg(std::string("--remove ") + PACKAGE);
        lock.reset();
    }

    std::unique_ptr<PackageLock> lock;
    bool weInstalled = false;
};

TEST_F(PackageTest, InstallsRunsFromUsrBinAndRemoves) {
    const Result install = dpkg("--install " + quoted(ROBOT_PACKAGE_FILE));
    weInstalled = true;
    ASSERT_EQ(install.status, 0) << install.output;
    ASSERT_TRUE(installed());
    expectInstalledUnder("/usr");

    {
        testsupport::ChildProcess program =
            testsupport::ChildProcess::start("/usr/bin/robot_plain");
        testsupport::XSession x;
        const auto window = x.findWindow("ROBOT!", 20s);
        ASSERT_TRUE(window) << "the installed robot_plain opened no window; its output:\n"
                            << program.output();
        EXPECT_TRUE(testsupport::waitUntil(
            [&] {
                const testsupport::Image image = x.grab(*window);
                return !image.empty() && countPixels(image, isFigureGreen) > 500;
            },
            20s))
            << "the installed robot_plain's window never showed the figure";
        EXPECT_TRUE(program.running()) << program.output();
    }

    const Result remove = dpkg(std::string("--remove ") + PACKAGE);
    EXPECT_EQ(remove.status, 0) << remove.output;
    EXPECT_FALSE(installed());
    for (const std::string program : PROGRAMS)
        EXPECT_FALSE(fs::exists(fs::path("/usr/bin") / program)) << program << " left behind";
    EXPECT_FALSE(fs::exists("/usr/share/applications/robot_plain.desktop"));
}

} // namespace
