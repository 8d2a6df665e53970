// Installing the programs: the install rules into a private prefix, `make install` into a
// private DESTDIR for several PREFIXes (the same files as the package), lintian on the package,
// and the Debian package for real. The toolkit's two packages too: lintian, their names, soname,
// control files, contents and copyright files, and `make install-glui` against them. The package is
// installed with dpkg, the installed robot_plain is started on the private X server until its
// window shows the figure, and the package is removed again: that changes the machine's package
// database, so it runs only where asked for (ROBOT_TEST_PACKAGE_INSTALL=1, as root), which make
// test-package-install does in the throwaway root of make test-fresh-root. The fixture
// (tests/CMakeLists.txt) makes the .deb first. The package's copyright file is checked against
// LICENSE and libimgui-dev's (deb822.h).
#include "deb822.h"
#include "debian_packages.h"
#include "scene_colours.h"
#include "testsupport/testsupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const char *const PROGRAMS[] = {"robot_plain", "robot_panel"};
const int ICON_SIZES[] = {48, 64, 128, 256};
const char *const PACKAGE = "robot";
// Every option GLUT takes, each described in both manual pages.
const char *const GLUT_OPTIONS[] = {"-display",  "-geometry", "-iconic", "-direct",
                                    "-indirect", "-gldebug",  "-sync"};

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

// A fresh folder in the tests' own, removed with everything in it at the end of the scope.
class TempDir {
  public:
    explicit TempDir(const char *name) {
        std::string pattern = testing::TempDir() + name + "_XXXXXX";
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~TempDir() {
        if (!path_.empty())
            fs::remove_all(path_);
    }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const fs::path &path() const { return path_; }
    std::string quotedPath() const { return quoted(path_.string()); }

  private:
    fs::path path_;
};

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

// A manual page as man shows it on an 80-column terminal (neither justified nor hyphenated, so
// that words can be looked for), and what groff and man say about it.
struct RenderedPage {
    Result page;
    Result warnings;
};
RenderedPage renderManualPage(const fs::path &page) {
    const std::string man = "LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings ";
    return {run(man + "--nj --nh -l " + quoted(page) + " 2>/dev/null"),
            run("{ " + man + "-l " + quoted(page) + " 2>&1 >/dev/null; }")};
}

// How a rendered page shows an option: as a tagged paragraph, a line that starts with the
// option (and its argument, if any), then its description. The description starts either on
// that line, after the gap that ends a short tag, or on the next line, further in than the
// option. Only where the lines start relative to each other counts, not how far in man puts
// the page's body: that differs between man's versions.
enum class OptionEntry { Missing, Undescribed, Described };
OptionEntry optionEntry(const std::string &page, const std::string &option) {
    std::vector<std::string> lines;
    std::istringstream in(page);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    OptionEntry entry = OptionEntry::Missing;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        const size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos || line.compare(start, option.size(), option) != 0)
            continue;
        const size_t end = start + option.size();
        if (end < line.size() && line[end] != ' ')
            continue; // a longer word that begins like the option
        entry = OptionEntry::Undescribed;
        // Words in a tag are one space apart (the page is rendered unjustified); the tag ends in
        // two or more.
        const size_t gap = line.find("  ", end);
        if (gap != std::string::npos && line.find_first_not_of(' ', gap) != std::string::npos)
            return OptionEntry::Described;
        if (i + 1 < lines.size()) {
            const size_t next = lines[i + 1].find_first_not_of(' ');
            if (next != std::string::npos && next > start)
                return OptionEntry::Described;
        }
    }
    return entry;
}

// What an install must put under the prefix for each program: the program itself, a valid
// desktop entry that starts it and names its icon, that icon in every size, and a manual page
// that man shows without a warning and that describes every GLUT option; and the package's
// copyright file and changelog.
void expectInstalledUnder(const fs::path &prefix) {
    for (const char *doc : {"copyright", "changelog.gz"})
        EXPECT_TRUE(fs::is_regular_file(prefix / "share/doc/robot" / doc)) << doc << " missing";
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

        const fs::path page = prefix / "share/man/man6" / (program + ".6.gz");
        ASSERT_TRUE(fs::is_regular_file(page)) << "no manual page " << page;
        const RenderedPage rendered = renderManualPage(page);
        EXPECT_EQ(rendered.page.status, 0) << rendered.page.output;
        EXPECT_EQ(rendered.warnings.output, "") << "man or groff has remarks on " << page;
        EXPECT_NE(rendered.page.output.find(program + " - "), std::string::npos)
            << "the NAME section does not name " << program << ":\n"
            << rendered.page.output;
        for (const char *option : GLUT_OPTIONS) {
            const OptionEntry entry = optionEntry(rendered.page.output, option);
            EXPECT_NE(entry, OptionEntry::Missing)
                << "the page does not name GLUT's " << option << ":\n"
                << rendered.page.output;
            EXPECT_NE(entry, OptionEntry::Undescribed)
                << "the page names GLUT's " << option << " but does not describe it:\n"
                << rendered.page.output;
        }
    }
}

TEST(InstallTest, PutsBothProgramsWithDesktopEntriesAndIconsUnderThePrefix) {
    const TempDir dir("robot_install");
    ASSERT_FALSE(dir.path().empty());
    const Result install = run(quoted(CMAKE_COMMAND) + " --install " + quoted(ROBOT_BUILD_DIR) +
                               " --prefix " + dir.quotedPath());
    EXPECT_EQ(install.status, 0) << install.output;
    expectInstalledUnder(dir.path());
}

// Built against a shared GLUI installed by hand (ROBOT_USE_SYSTEM_GLUI), robot_panel loads that
// library, which is in no package, from a directory the loader knows only when the user puts it
// on the loader's path. Empty with the project's own toolkit, which is linked in.
const fs::path SYSTEM_GLUI = ROBOT_SYSTEM_GLUI_LIBRARY;

bool isSystemGlui(const std::string &file) {
    std::error_code error;
    return !SYSTEM_GLUI.empty() && fs::equivalent(file, SYSTEM_GLUI, error);
}

// The libraries that a program names itself (not those they load in turn), each with the file
// the dynamic loader resolves it to for this program.
std::vector<std::pair<std::string, std::string>> neededLibraries(const std::string &exe) {
    const Result needed = run("objdump -p " + quoted(exe));
    const std::string loaderPath =
        SYSTEM_GLUI.empty() ? "" : "LD_LIBRARY_PATH=" + quoted(SYSTEM_GLUI.parent_path()) + " ";
    const Result resolved = run(loaderPath + "ldd " + quoted(exe));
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
    const std::set<std::string> declared = packages::dependedOn(depends.output);

    const TempDir dir("robot_deb");
    ASSERT_FALSE(dir.path().empty());
    const Result unpack = run("dpkg-deb --extract " + deb + " " + dir.quotedPath());
    ASSERT_EQ(unpack.status, 0) << unpack.output;
    for (const std::string program : PROGRAMS) {
        const auto libraries = neededLibraries((dir.path() / "usr/bin" / program).string());
        EXPECT_FALSE(libraries.empty()) << program << " names no libraries";
        for (const auto &[soname, file] : libraries) {
            ASSERT_NE(file, "") << program << " loads " << soname << ", which is not found";
            const std::string owner = packages::ownerOf(file);
            if (owner.empty() && isSystemGlui(file)) {
                std::printf("%s loads %s from %s, which no package holds: the package cannot "
                            "depend on it\n",
                            program.c_str(), soname.c_str(), file.c_str());
                continue;
            }
            EXPECT_TRUE(declared.count(owner))
                << program << " loads " << soname << " from " << file << " (package \"" << owner
                << "\"), which the package does not depend on: " << depends.output;
        }
    }
}

std::string contentOf(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

std::string textsOf(const std::vector<deb822::Paragraph> &paragraphs) {
    std::string texts;
    for (const deb822::Paragraph &paragraph : paragraphs)
        texts += paragraph.text + "\n\n";
    return texts;
}

// The notice of the ImGui that robot_panel links, as the package's copyright file carries it:
// the paragraphs of libimgui-dev's copyright file written into the header's Comment, after the
// Comment's own first paragraph.
std::vector<deb822::Paragraph> carriedImguiNotice(const std::vector<deb822::Paragraph> &copyright) {
    const deb822::Field *comment = copyright.empty() ? nullptr : copyright[0].find("Comment");
    if (!comment)
        return {};
    const std::string text = deb822::continuationText(*comment);
    const auto end = text.find("\n\n");
    return end == std::string::npos ? std::vector<deb822::Paragraph>{}
                                    : deb822::parse(text.substr(end + 2));
}

// The package's copyright file, against the project's LICENSE and the copyright file of the
// libimgui-dev installed here, whose libimgui.a robot_panel links statically: the project's
// files under Expat with LICENSE's text, and the paragraphs that cover libimgui.a (Dear ImGui
// and its stb code) as that file has them, so years and names follow the release built on.
TEST(DebTest, CopyrightFileNamesExpatAndCarriesTheInstalledImguiNotice) {
    if (run("command -v dpkg").status != 0)
        GTEST_SKIP() << "no dpkg: not a Debian system";
    ASSERT_TRUE(fs::exists(ROBOT_PACKAGE_FILE)) << ROBOT_PACKAGE_FILE << " is missing";
    const TempDir dir("robot_deb");
    ASSERT_FALSE(dir.path().empty());
    const Result unpack =
        run("dpkg-deb --extract " + quoted(ROBOT_PACKAGE_FILE) + " " + dir.quotedPath());
    ASSERT_EQ(unpack.status, 0) << unpack.output;
    const std::string text = contentOf(dir.path() / "usr/share/doc/robot/copyright");
    const auto copyright = deb822::parse(text);
    ASSERT_GE(copyright.size(), 2u) << text;
    ASSERT_TRUE(copyright[0].find("Format")) << "not machine-readable:\n" << text;

    const deb822::Paragraph *own = nullptr;
    for (const deb822::Paragraph &paragraph : copyright)
        if (const deb822::Field *files = paragraph.find("Files"); files && files->firstLine == "*")
            own = &paragraph;
    ASSERT_TRUE(own) << "no \"Files: *\" paragraph:\n" << text;
    const deb822::Field *licence = own->find("License");
    ASSERT_TRUE(licence) << own->text;
    EXPECT_EQ(licence->firstLine, "Expat");
    const std::string license = contentOf(fs::path(ROBOT_SOURCE_DIR) / "LICENSE");
    const auto permission = license.find("\n\nPermission is hereby granted");
    ASSERT_NE(permission, std::string::npos) << "LICENSE is not the MIT licence:\n" << license;
    EXPECT_EQ(deb822::continuationText(*licence), license.substr(permission + 2))
        << "the project's licence text differs from LICENSE's";
    EXPECT_NE(license.find("\nCopyright (c) 2026 The ROBOT! developers\n"), std::string::npos)
        << license;

    const auto carried = carriedImguiNotice(copyright);
    if (!ROBOT_OWN_TOOLKIT) {
        EXPECT_EQ(textsOf(carried), "") << "robot_panel is built on an installed GLUI here";
        return;
    }
    const std::string installed = contentOf(ROBOT_IMGUI_COPYRIGHT);
    ASSERT_FALSE(installed.empty()) << ROBOT_IMGUI_COPYRIGHT << " is missing or empty";
    const auto expected = deb822::imguiNotice(deb822::parse(installed));
    ASSERT_GE(expected.size(), 2u) << "libimgui-dev's copyright file covers no ImGui code:\n"
                                   << installed;
    EXPECT_EQ(textsOf(carried), textsOf(expected))
        << "the package's ImGui notice (left) is not that of the installed libimgui-dev (right, "
        << ROBOT_IMGUI_COPYRIGHT << ")";
}

// What only tests use stays out of what ships: robot_panel in the package has none of the
// toolkit's test functions (namespace glui_testing) nor the layout dump that GLUI_DUMP_LAYOUT
// turns on. The package's programs are stripped, so the symbols are read from the build they
// were made from. The robot_panel these tests run has both, so the search does find them.
TEST(DebTest, ShipsRobotPanelWithoutTheToolkitsTestHooks) {
    if (run("command -v dpkg").status != 0)
        GTEST_SKIP() << "no dpkg: not a Debian system";
    const auto symbols = [](const std::string &program) {
        return run("nm --demangle " + quoted(program) + " | grep -c glui_testing");
    };
    const std::set<std::string> packages = {ROBOT_SHIPPED_PACKAGE_FILE, ROBOT_PACKAGE_FILE};
    for (const std::string &package : packages) {
        SCOPED_TRACE(package);
        ASSERT_TRUE(fs::exists(package)) << package << " is missing";
        const TempDir dir("robot_deb");
        ASSERT_FALSE(dir.path().empty());
        const Result unpack = run("dpkg-deb --extract " + quoted(package) + " " + dir.quotedPath());
        ASSERT_EQ(unpack.status, 0) << unpack.output;
        const std::string shipped = contentOf(dir.path() / "usr/bin/robot_panel");
        ASSERT_FALSE(shipped.empty()) << "the package has no robot_panel";
        EXPECT_EQ(shipped.find("GLUI_DUMP_LAYOUT"), std::string::npos)
            << "the package's robot_panel reads GLUI_DUMP_LAYOUT: the layout dump is compiled in";
        EXPECT_EQ(shipped.find("glui_testing"), std::string::npos);
    }
    const std::string built = ROBOT_SHIPPED_BUILD_DIR "/src/robot_panel";
    EXPECT_EQ(symbols(built).output, "0\n")
        << built << ", the package's robot_panel unstripped, has glui_testing symbols:\n"
        << run("nm --demangle " + quoted(built) + " | grep glui_testing").output;

    if (!ROBOT_OWN_TOOLKIT)
        return; // robot_panel is built on an installed GLUI here, with no toolkit inside
    EXPECT_NE(symbols(ROBOT_PANEL_EXE).output, "0\n")
        << ROBOT_PANEL_EXE << ", which the tests run, has no glui_testing symbols to find";
    EXPECT_NE(contentOf(ROBOT_PANEL_EXE).find("GLUI_DUMP_LAYOUT"), std::string::npos)
        << ROBOT_PANEL_EXE << ", which the tests run, has no layout dump";
}

// The reader that configuring uses to take ImGui's notice (cmake/RobotCopyright.cmake), run on
// the copyright files of libimgui-dev in Debian 12, 13 and 14 and on made-up files that lay the
// format out in ways it allows, or break it.
struct NoticeCase {
    const char *name;
    const char *file;               // in tests/data/imgui-copyright
    std::vector<std::string> heads; // the notice's paragraphs by their first lines
    std::vector<std::string> lines; // further lines it must hold
    const char *error;              // what configuring must stop with instead, if not null
};

const std::vector<std::string> RELEASED_HEADS = {"Files: *", "Files: imstb_*.h",
                                                 "License: public-domain", "License: Expat"};
const char *const STB = "Copyright: 2014-2019 Sean Barrett <sean@nothings.org>";

const NoticeCase NOTICE_CASES[] = {
    {"Bookworm",
     "bookworm-1.86.copyright",
     RELEASED_HEADS,
     {"Copyright: 2014-2021 Omar Cornut <omarcornut@gmail.com>", STB},
     nullptr},
    {"Trixie",
     "trixie-1.90.1.copyright",
     RELEASED_HEADS,
     {"Copyright: 2014-2024 Omar Cornut <omarcornut@gmail.com>", STB},
     nullptr},
    {"Forky",
     "forky-1.92.2b.copyright",
     RELEASED_HEADS,
     {"Copyright: 2014-2025 Omar Cornut <omarcornut@gmail.com>", STB},
     nullptr},
    // Field names in any case, blank lines of spaces or tabs, Files over several lines,
    // licences named with "with ... exception" and in another case, a licence's text in its
    // Files paragraph, and a semicolon, brackets and backslashes in a text.
    {"UnusualLayout",
     "unusual-layout.copyright",
     {"LICENSE: BSD-3-clause", "files: imgui.cpp imgui.h", "Files: imstb_truetype.h",
      "Files: backends/*", "License: MIT", "License: Expat"},
     {" The text of the licence; with a semicolon, [brackets] and a back\\slash\\"},
     nullptr},
    {"Missing", "no-such.copyright", {}, {}, "there is no such file"},
    {"FreeForm", "free-form.copyright", {}, {}, "not in Debian's machine-readable format"},
    {"PackagingOnly", "packaging-only.copyright", {}, {}, "no Files paragraph for ImGui's code"},
    {"LicenceTextMissing",
     "licence-text-missing.copyright",
     {},
     {},
     "licence(s) public-domain for ImGui's code but gives no License paragraph"},
};

void PrintTo(const NoticeCase &c, std::ostream *os) {
    *os << c.name;
}

class ImguiNoticeTest : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(ImguiNoticeTest, TakesThePartsThatCoverLibimgui) {
    const NoticeCase &c = GetParam();
    const fs::path input = fs::path(ROBOT_SOURCE_DIR) / "tests/data/imgui-copyright" / c.file;
    const TempDir dir("robot_notice");
    ASSERT_FALSE(dir.path().empty());
    const fs::path output = dir.path() / "notice";
    const Result reader = run(quoted(CMAKE_COMMAND) + " -DCOPYRIGHT=" + quoted(input) +
                              " -DOUTPUT=" + quoted(output) + " -P " +
                              quoted(ROBOT_SOURCE_DIR "/cmake/RobotCopyright.cmake"));
    if (c.error) {
        EXPECT_NE(reader.status, 0) << "no error on " << input;
        // CMake wraps its messages; the words are looked for in one line.
        std::string message;
        std::istringstream words(reader.output);
        for (std::string word; words >> word;)
            message += word + " ";
        EXPECT_NE(message.find(c.error), std::string::npos) << reader.output;
        EXPECT_NE(message.find(input.string()), std::string::npos)
            << "the message does not name the file: " << reader.output;
        return;
    }
    ASSERT_EQ(reader.status, 0) << reader.output;
    const std::string notice = contentOf(output);
    const auto paragraphs = deb822::parse(notice);
    std::vector<std::string> heads;
    for (const deb822::Paragraph &paragraph : paragraphs)
        heads.push_back(paragraph.text.substr(0, paragraph.text.find('\n')));
    EXPECT_EQ(heads, c.heads) << notice;
    for (const std::string &line : c.lines)
        EXPECT_NE(("\n" + notice).find("\n" + line + "\n"), std::string::npos)
            << "no line \"" << line << "\" in:\n"
            << notice;
    // The two readers, CMake's and this test's, agree to the byte.
    EXPECT_EQ(textsOf(paragraphs), textsOf(deb822::imguiNotice(deb822::parse(contentOf(input)))));
}

INSTANTIATE_TEST_SUITE_P(CopyrightFiles, ImguiNoticeTest, ::testing::ValuesIn(NOTICE_CASES),
                         [](const auto &info) { return std::string(info.param.name); });

// Every regular file under root, by its path relative to root, with its content.
std::map<std::string, std::string> filesUnder(const fs::path &root) {
    std::map<std::string, std::string> files;
    if (!fs::is_directory(root))
        return files;
    for (const auto &entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[fs::relative(entry.path(), root).string()] =
                std::string((std::istreambuf_iterator<char>(in)), {});
        }
    return files;
}

std::string namesOf(const std::map<std::string, std::string> &files) {
    std::string names;
    for (const auto &file : files)
        names += "  " + file.first + "\n";
    return names;
}

struct MakeInstallCase {
    const char *name;
    const char *prefixArgument; // on make's command line
    const char *prefix;         // where the files must land under DESTDIR
};

const MakeInstallCase MAKE_INSTALL_CASES[] = {
    {"DefaultPrefix", "", "/usr/local"},
    {"UsrPrefix", "PREFIX=/usr", "/usr"},
    {"OwnPrefix", "PREFIX=/opt/robot", "/opt/robot"},
};

void PrintTo(const MakeInstallCase &c, std::ostream *os) {
    *os << c.name;
}

class MakeInstallTest : public ::testing::TestWithParam<MakeInstallCase> {};

// `make install` as the README gives it, against the package that make package makes from the
// same build (the preset programs, without test hooks): the same files under PREFIX in DESTDIR,
// nothing elsewhere, and the same bytes except for the programs, which the package has stripped.
TEST_P(MakeInstallTest, PutsUnderPrefixInDestdirWhatThePackageHolds) {
    if (run("command -v dpkg").status != 0)
        GTEST_SKIP() << "no dpkg: not a Debian system";
    ASSERT_TRUE(fs::exists(ROBOT_SHIPPED_PACKAGE_FILE))
        << ROBOT_SHIPPED_PACKAGE_FILE << " is missing";
    const TempDir unpacked("robot_deb");
    const TempDir destdir("robot_destdir");
    ASSERT_FALSE(unpacked.path().empty() || destdir.path().empty());
    const Result unpack = run("dpkg-deb --extract " + quoted(ROBOT_SHIPPED_PACKAGE_FILE) + " " +
                              unpacked.quotedPath());
    ASSERT_EQ(unpack.status, 0) << unpack.output;

    // install-deps, which make install runs first, reads the package database: not while the
    // package test's dpkg runs (its triggers leave man-db looking half installed meanwhile).
    const PackageLock lock;
    ASSERT_TRUE(lock.held()) << "cannot lock /run/lock/robot-package-test.lock";
    // Not under the settings of a make that may be running the tests: MAKEFLAGS carries them.
    const Result install =
        run("env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -C " + quoted(ROBOT_SOURCE_DIR) +
            " install DESTDIR=" + destdir.quotedPath() + " " + GetParam().prefixArgument);
    ASSERT_EQ(install.status, 0) << install.output;

    const fs::path prefix = destdir.path() / fs::path(GetParam().prefix).relative_path();
    const auto installed = filesUnder(prefix);
    const auto packaged = filesUnder(unpacked.path() / "usr");
    ASSERT_FALSE(packaged.empty()) << "the package holds no files under /usr";
    EXPECT_EQ(namesOf(installed), namesOf(packaged))
        << "make install and the package differ (left: make install, right: the package)";
    EXPECT_EQ(filesUnder(destdir.path()).size(), installed.size())
        << "make install put files outside " << GetParam().prefix << ":\n"
        << namesOf(filesUnder(destdir.path()));
    for (const auto &[name, content] : packaged) {
        const auto copy = installed.find(name);
        const bool stripped = name.rfind("bin/", 0) == 0;
        EXPECT_TRUE(stripped || copy == installed.end() || copy->second == content)
            << name << " differs from the package's";
    }
    expectInstalledUnder(prefix);
}

INSTANTIATE_TEST_SUITE_P(Prefixes, MakeInstallTest, ::testing::ValuesIn(MAKE_INSTALL_CASES),
                         [](const auto &info) { return std::string(info.param.name); });

// The toolkit's two packages, made in its own build (make package: build-glui/packages/, the
// fixture glui_package_build), told apart by name: libglui<N>_*.deb and libglui<N>-dev_*.deb.
struct GluiPackages {
    fs::path runtime, dev;
};
GluiPackages gluiPackages() {
    GluiPackages found;
    if (!fs::is_directory(GLUI_PACKAGE_DIR))
        return found;
    for (const auto &entry : fs::directory_iterator(GLUI_PACKAGE_DIR)) {
        const std::string name = entry.path().filename().string();
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".deb") != 0)
            continue;
        const std::string package = name.substr(0, name.find('_'));
        (package.size() > 4 && package.compare(package.size() - 4, 4, "-dev") == 0
             ? found.dev
             : found.runtime) = entry.path();
    }
    return found;
}

std::string fieldOf(const fs::path &deb, const std::string &field) {
    std::string value = run("dpkg-deb --field " + quoted(deb) + " " + field).output;
    while (!value.empty() && value.back() == '\n')
        value.pop_back();
    return value;
}

// Debian's own checks on each package that make package makes: any error (E:) or warning (W:)
// fails; informational tags may stay.
enum class Made { Robot, GluiRuntime, GluiDev };
fs::path packageFile(Made made) {
    switch (made) {
    case Made::Robot:
        return ROBOT_PACKAGE_FILE;
    case Made::GluiRuntime:
        return gluiPackages().runtime;
    case Made::GluiDev:
        return gluiPackages().dev;
    }
    return {};
}

class LintianTest : public ::testing::TestWithParam<Made> {};

TEST_P(LintianTest, ReportsNoErrorsOrWarnings) {
    if (run("command -v dpkg").status != 0)
        GTEST_SKIP() << "no dpkg: not a Debian system";
    const fs::path deb = packageFile(GetParam());
    ASSERT_TRUE(!deb.empty() && fs::exists(deb)) << "the package " << deb << " is missing";
    ASSERT_EQ(run("command -v lintian").status, 0)
        << "lintian is not installed (scripts/install-deps.sh installs it)";
    // No configuration file, so a user's settings cannot hide a tag.
    const Result lintian = run("lintian --no-cfg --fail-on error,warning " + quoted(deb));
    std::string complaints;
    std::istringstream lines(lintian.output);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind("E: ", 0) == 0 || line.rfind("W: ", 0) == 0)
            complaints += line + "\n";
    EXPECT_EQ(complaints, "") << "lintian's whole output:\n" << lintian.output;
    EXPECT_EQ(lintian.status, 0) << lintian.output;
}

INSTANTIATE_TEST_SUITE_P(Packages, LintianTest,
                         ::testing::Values(Made::Robot, Made::GluiRuntime, Made::GluiDev),
                         [](const auto &info) {
                             switch (info.param) {
                             case Made::Robot:
                                 return std::string("Robot");
                             case Made::GluiRuntime:
                                 return std::string("GluiRuntime");
                             case Made::GluiDev:
                                 return std::string("GluiDev");
                             }
                             return std::string();
                         });

// The toolkit's packages, unpacked: the runtime package named after the shared library's
// soname, which is the toolkit's own and not GLUI 2.37's, and the -dev package with everything
// a GLUI program builds with.
class GluiPackageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (run("command -v dpkg").status != 0)
            GTEST_SKIP() << "no dpkg: not a Debian system";
        packages = gluiPackages();
        ASSERT_FALSE(packages.runtime.empty() || packages.dev.empty())
            << "the toolkit's two packages are not both in " << GLUI_PACKAGE_DIR;
        for (const fs::path &deb : {packages.runtime, packages.dev}) {
            const Result unpack =
                run("dpkg-deb --extract " + quoted(deb) + " " + root.quotedPath());
            ASSERT_EQ(unpack.status, 0) << unpack.output;
        }
        runtimeName = fieldOf(packages.runtime, "Package");
        devName = fieldOf(packages.dev, "Package");
    }

    // The one shared library of the runtime package, as dpkg lists it.
    std::string sharedLibrary() const {
        std::istringstream files(run("dpkg-deb --contents " + quoted(packages.runtime)).output);
        std::string line, library;
        while (std::getline(files, line))
            if (line.find("/libglui.so.") != std::string::npos)
                library = line.substr(line.find("./usr/") + 1);
        return library;
    }

    GluiPackages packages;
    TempDir root{"glui_deb"};
    std::string runtimeName, devName;
};

TEST_F(GluiPackageTest, RuntimeIsNamedAfterItsOwnSonameWithShlibsAndTheLdconfigTrigger) {
    const std::string library = sharedLibrary();
    ASSERT_NE(library, "") << "the runtime package holds no libglui.so.*";
    const Result dynamic = run("objdump -p " + quoted(root.path().string() + library));
    std::string soname;
    std::istringstream tags(dynamic.output);
    for (std::string tag; tags >> tag;)
        if (tag == "SONAME")
            tags >> soname;
    EXPECT_NE(soname, "libglui.so.2.37")
        << "the library has GLUI 2.37's soname, though its ABI is not GLUI's";
    ASSERT_EQ(soname.rfind("libglui.so.", 0), 0u) << dynamic.output;
    const std::string version = soname.substr(std::string("libglui.so.").size());
    // Debian's rule: libfoo.so.N is in libfooN.
    EXPECT_EQ(runtimeName, "libglui" + version);
    EXPECT_EQ(devName, runtimeName + "-dev");
    EXPECT_EQ(fs::path(library).filename(), soname);

    const TempDir control("glui_control");
    ASSERT_EQ(
        run("dpkg-deb --control " + quoted(packages.runtime) + " " + control.quotedPath()).status,
        0);
    EXPECT_EQ(contentOf(control.path() / "shlibs"),
              "libglui " + version + " " + runtimeName +
                  " (>= " + fieldOf(packages.runtime, "Version") + ")\n");
    EXPECT_EQ(contentOf(control.path() / "triggers"), "activate-noawait ldconfig\n");
    for (const char *script : {"preinst", "postinst", "prerm", "postrm"})
        EXPECT_FALSE(fs::exists(control.path() / script)) << "a maintainer script " << script;

    // Read off the library by dpkg-shlibdeps: the package of every library it loads (GLUT,
    // OpenGL, libstb for ImGui, the C++ runtime), ImGui itself being inside.
    const std::string declared = fieldOf(packages.runtime, "Depends");
    const std::set<std::string> depends = packages::dependedOn(declared);
    const auto libraries = neededLibraries(root.path().string() + library);
    EXPECT_FALSE(libraries.empty());
    for (const auto &[needed, file] : libraries) {
        ASSERT_NE(file, "") << library << " loads " << needed << ", which is not found";
        EXPECT_TRUE(depends.count(packages::ownerOf(file)))
            << library << " loads " << needed << " from " << file << " (package \""
            << packages::ownerOf(file) << "\"), which the package does not depend on: " << declared;
    }
    const std::string symbols =
        run("nm -D --defined-only " + quoted(root.path().string() + library) + " | c++filt").output;
    EXPECT_EQ(symbols.find("ImGui"), std::string::npos) << "the library exports ImGui's symbols";
    EXPECT_EQ(symbols.find("glui_testing"), std::string::npos) << "the library has test hooks";
    EXPECT_NE(symbols.find("GLUI_Master"), std::string::npos) << symbols;
}

TEST_F(GluiPackageTest, DevHoldsWhatAGluiProgramBuildsWithAndProvidesLibgluiDev) {
    EXPECT_EQ(fieldOf(packages.dev, "Provides"), "libglui-dev");
    const std::set<std::string> depends = packages::dependedOn(fieldOf(packages.dev, "Depends"));
    for (const std::string &needed : {runtimeName, std::string("libglut-dev"),
                                      std::string("libglu1-mesa-dev"), std::string("libimgui-dev")})
        EXPECT_TRUE(depends.count(needed))
            << "no " << needed << " in " << fieldOf(packages.dev, "Depends");
    // The static library is compiled against this libimgui-dev, and ImGui has no stable ABI.
    const std::string imgui = run("dpkg-query -W -f='${Version}' libimgui-dev").output;
    EXPECT_NE(fieldOf(packages.dev, "Depends").find("libimgui-dev (= " + imgui + ")"),
              std::string::npos)
        << fieldOf(packages.dev, "Depends");
    EXPECT_NE(fieldOf(packages.dev, "Depends")
                  .find(runtimeName + " (= " + fieldOf(packages.dev, "Version") + ")"),
              std::string::npos);

    const std::string lib = run("dpkg-architecture -qDEB_HOST_MULTIARCH").output;
    const fs::path libdir = root.path() / "usr/lib" / lib.substr(0, lib.find('\n'));
    EXPECT_TRUE(fs::is_regular_file(root.path() / "usr/include/GL/glui.h"));
    EXPECT_FALSE(fs::exists(root.path() / "usr/include/GL/glui_testing.h"));
    EXPECT_EQ(fs::read_symlink(libdir / "libglui.so"), fs::path(sharedLibrary()).filename());
    EXPECT_TRUE(fs::is_regular_file(libdir / "libglui_static.a"));
    const std::string pc = contentOf(libdir / "pkgconfig/glui.pc");
    EXPECT_EQ(pc.rfind("prefix=/usr\n", 0), 0u) << pc;
    EXPECT_NE(pc.find("\nLibs: -L${libdir} -lglui\n"), std::string::npos) << pc;
    const std::string targets = contentOf(libdir / "cmake/glui/gluiTargets.cmake");
    for (const char *target : {"glui::glui ", "glui::glui_static "})
        EXPECT_NE(targets.find(std::string("add_library(") + target), std::string::npos)
            << "the CMake configuration has no " << target;
    EXPECT_TRUE(fs::is_regular_file(libdir / "cmake/glui/gluiConfigVersion.cmake"));

    // How to build a GLUI program, the three ways.
    const std::string readme = contentOf(root.path() / "usr/share/doc" / devName / "README");
    for (const char *line :
         {"g++ prog.cpp -o prog -lglui -lglut -lGLU -lGL", "$(pkg-config --cflags --libs glui)",
          "find_package(glui REQUIRED)", "glui::glui_static", "not there yet"})
        EXPECT_NE(readme.find(line), std::string::npos) << "no \"" << line << "\" in:\n" << readme;
}

// The names GLUI_X in a text, each once.
std::set<std::string> gluiNames(const std::string &text) {
    std::set<std::string> names;
    for (size_t at = text.find("GLUI_"); at != std::string::npos; at = text.find("GLUI_", at + 1)) {
        size_t end = at + 5;
        while (end < text.size() &&
               (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
            ++end;
        names.insert(text.substr(at, end - at));
    }
    return names;
}

// The text from a line that starts with `heading` up to the next line that starts with `next`.
std::string section(const std::string &text, const std::string &heading, const std::string &next) {
    const size_t start = ("\n" + text).find("\n" + heading);
    if (start == std::string::npos)
        return {};
    const size_t end = text.find("\n" + next, start + heading.size());
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string listOf(const std::set<std::string> &names) {
    std::string list;
    for (const std::string &name : names)
        list += " " + name;
    return list;
}

// The README the -dev package carries keeps up with the toolkit: it names every control that
// the installed header declares, and as missing exactly those that glui/README.md calls missing,
// none of which the header declares.
TEST_F(GluiPackageTest, ReadmeNamesTheHeadersControlsAndThoseNotThereYet) {
    const std::string readme = contentOf(root.path() / "usr/share/doc" / devName / "README");
    const std::string header = contentOf(root.path() / "usr/include/GL/glui.h");
    std::set<std::string> declared;
    std::istringstream lines(header);
    for (std::string line; std::getline(lines, line);)
        for (const char *base :
             {" : public GLUI_Control", " : public GLUI_Panel", " : public GLUI_Node"})
            if (line.rfind("class GLUI_", 0) == 0 && line.find(base) != std::string::npos &&
                line.find("GLUI_Control :") == std::string::npos)
                declared.insert(line.substr(6, line.find(' ', 6) - 6));
    ASSERT_GE(declared.size(), 10u) << header;
    const std::set<std::string> named =
        gluiNames(section(readme, "The controls there are:", "What is better"));
    std::set<std::string> unnamed;
    for (const std::string &control : declared)
        if (!named.count(control))
            unnamed.insert(control);
    EXPECT_EQ(listOf(unnamed), "")
        << "glui/packaging/README does not name these controls of GL/glui.h among those there";

    const std::set<std::string> missing =
        gluiNames(section(readme, "Which of GLUI's controls are not there yet", "A program"));
    const std::string toolkitReadme = contentOf(fs::path(ROBOT_SOURCE_DIR) / "glui/README.md");
    EXPECT_EQ(listOf(missing),
              listOf(gluiNames(section(toolkitReadme, "What it does not have yet:", "\n"))))
        << "glui/packaging/README (left) and glui/README.md (right) differ on what is missing";
    for (const std::string &control : missing)
        EXPECT_FALSE(declared.count(control))
            << control << " is in GL/glui.h, yet glui/packaging/README calls it missing";
}

// Each package's copyright file: the toolkit under Expat with LICENSE's text, and the notice
// of the ImGui that libglui.so links, as the installed libimgui-dev's copyright file has it.
TEST_F(GluiPackageTest, CopyrightFilesNameExpatAndCarryTheInstalledImguiNotice) {
    const std::string installed = contentOf(ROBOT_IMGUI_COPYRIGHT);
    ASSERT_FALSE(installed.empty()) << ROBOT_IMGUI_COPYRIGHT << " is missing or empty";
    const std::string license = contentOf(fs::path(ROBOT_SOURCE_DIR) / "LICENSE");
    const auto permission = license.find("\n\nPermission is hereby granted");
    ASSERT_NE(permission, std::string::npos) << license;
    for (const std::string &package : {runtimeName, devName}) {
        SCOPED_TRACE(package);
        const fs::path doc = root.path() / "usr/share/doc" / package;
        EXPECT_TRUE(fs::is_regular_file(doc / "changelog.gz"));
        const std::string text = contentOf(doc / "copyright");
        const auto copyright = deb822::parse(text);
        ASSERT_GE(copyright.size(), 2u) << text;
        ASSERT_TRUE(copyright[0].find("Format")) << "not machine-readable:\n" << text;
        const deb822::Field *licence = copyright.back().find("License");
        ASSERT_TRUE(licence) << text;
        EXPECT_EQ(licence->firstLine, "Expat");
        EXPECT_EQ(deb822::continuationText(*licence), license.substr(permission + 2));
        EXPECT_EQ(textsOf(carriedImguiNotice(copyright)),
                  textsOf(deb822::imguiNotice(deb822::parse(installed))))
            << "the ImGui notice is not that of the installed libimgui-dev";
    }
}

struct GluiInstallCase {
    const char *name;
    const char *prefix;
};

const GluiInstallCase GLUI_INSTALL_CASES[] = {{"UsrPrefix", "/usr"}, {"OwnPrefix", "/opt/glui"}};

void PrintTo(const GluiInstallCase &c, std::ostream *os) {
    *os << c.name;
}

class GluiInstallTest : public ::testing::TestWithParam<GluiInstallCase> {};

// make install-glui, the toolkit alone, puts under PREFIX what its two packages hold, the same
// bytes but for the library, which the package has stripped, and glui.pc, which names PREFIX.
TEST_P(GluiInstallTest, PutsUnderPrefixWhatTheTwoPackagesHold) {
    if (run("command -v dpkg").status != 0)
        GTEST_SKIP() << "no dpkg: not a Debian system";
    const GluiPackages made = gluiPackages();
    ASSERT_FALSE(made.runtime.empty() || made.dev.empty()) << GLUI_PACKAGE_DIR;
    const TempDir unpacked("glui_deb");
    const TempDir destdir("glui_destdir");
    for (const fs::path &deb : {made.runtime, made.dev})
        ASSERT_EQ(run("dpkg-deb --extract " + quoted(deb) + " " + unpacked.quotedPath()).status, 0);
    const PackageLock lock; // install-deps reads the package database (MakeInstallTest)
    ASSERT_TRUE(lock.held());
    const std::string prefix = GetParam().prefix;
    const Result install =
        run("env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -C " + quoted(ROBOT_SOURCE_DIR) +
            " install-glui DESTDIR=" + destdir.quotedPath() + " PREFIX=" + prefix);
    ASSERT_EQ(install.status, 0) << install.output;

    const auto installed = filesUnder(destdir.path() / fs::path(prefix).relative_path());
    const auto packaged = filesUnder(unpacked.path() / "usr");
    EXPECT_EQ(namesOf(installed), namesOf(packaged))
        << "make install-glui and the packages differ (left: make install-glui)";
    EXPECT_EQ(filesUnder(destdir.path()).size(), installed.size())
        << "make install-glui put files outside " << prefix;
    for (const auto &[name, content] : packaged) {
        const auto copy = installed.find(name);
        if (copy == installed.end() || name.find("/libglui.so.") != std::string::npos)
            continue;
        std::string expected = content;
        if (name.find("pkgconfig/glui.pc") != std::string::npos)
            expected.replace(0, std::string("prefix=/usr").size(), "prefix=" + prefix);
        EXPECT_EQ(copy->second, expected) << name << " differs from the package's";
    }
}

INSTANTIATE_TEST_SUITE_P(Prefixes, GluiInstallTest, ::testing::ValuesIn(GLUI_INSTALL_CASES),
                         [](const auto &info) { return std::string(info.param.name); });

class PackageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Never on a machine that did not ask for it: make test leaves the package database alone.
        const char *wanted = std::getenv("ROBOT_TEST_PACKAGE_INSTALL");
        if (wanted == nullptr || std::string(wanted) != "1")
            GTEST_SKIP() << "installs the package into this machine's package database: only with "
                         << "ROBOT_TEST_PACKAGE_INSTALL=1, which make test-package-install sets "
                         << "in the throwaway root of make test-fresh-root";
        if (geteuid() != 0)
            GTEST_SKIP() << "installing a package needs root (CI runs as root)";
        if (run("command -v dpkg").status != 0)
            GTEST_SKIP() << "no dpkg: not a Debian system";
        ASSERT_TRUE(fs::exists(ROBOT_PACKAGE_FILE))
            << ROBOT_PACKAGE_FILE << " is missing: the package tests' fixture makes it "
            << "(shipped_package_build, package_build)";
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
