// scripts/apt-sources.sh: the apt sources that the fresh roots bootstrap from and that the
// Windows build fetches its source packages through, read from one-line and deb822 files.
#include "testsupport/process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

// One row of the table test: a file to write and the exact text the script must print for it. The
// members are pointers to string literals, so copying a row into a test parameter leaves nothing
// to own or free.
struct SourcesCase {
    const char *name;
    const char *fileName; // its extension says the form
    const char *text;
    // A "-" stands for no options, while missing components leave the last field empty, so such a
    // line ends in a tab.
    const char *expected; // the script's output: "URI\tSUITE\tOPTIONS\tCOMPONENTS" lines
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SourcesCase. Without it a failure would show the struct's raw bytes, which are mere pointers.
void PrintTo(const SourcesCase &c, std::ostream *out) {
    *out << c.name;
}

// Stanzas expand with the URI as the outer loop and the suite as the inner one: URIs a and b with
// suites trixie and forky give a/trixie, a/forky, b/trixie, b/forky. The mixed-case field names in
// that row also check that case does not matter.
const SourcesCase cases[] = {
    {"Deb822SuitesEachALine", "debian.sources",
     "Types: deb\n"
     "# a comment inside the stanza\n"
     "URIs: http://deb.debian.org/debian\n"
     "Suites: bookworm bookworm-updates\n"
     "Components: main contrib\n"
     "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n"
     "\n"
     "Types: deb\n"
     "URIs: http://deb.debian.org/debian-security\n"
     "Suites: bookworm-security\n"
     "Components: main\n",
     "http://deb.debian.org/debian\tbookworm\tsigned-by=/usr/share/keyrings/"
     "debian-archive-keyring.gpg\tmain contrib\n"
     "http://deb.debian.org/debian\tbookworm-updates\tsigned-by=/usr/share/keyrings/"
     "debian-archive-keyring.gpg\tmain contrib\n"
     "http://deb.debian.org/debian-security\tbookworm-security\t-\tmain\n"},
    {"Deb822EveryUriWithEverySuite", "two.sources",
     "types: deb deb-src\nURIS: http://a/debian  http://b/debian\nSuites: trixie forky\n"
     "Components: main\n",
     "http://a/debian\ttrixie\t-\tmain\nhttp://a/debian\tforky\t-\tmain\n"
     "http://b/debian\ttrixie\t-\tmain\nhttp://b/debian\tforky\t-\tmain\n"},
    {"Deb822DisabledOrSourceOnlyStanzasLeftOut", "off.sources",
     "Types: deb\nURIs: http://off/debian\nSuites: bookworm\nComponents: main\nEnabled: No\n"
     "\n"
     "Types: deb-src\nURIs: http://src/debian\nSuites: bookworm\nComponents: main\n"
     "\n"
     "Types: deb\nURIs: http://on/debian\nSuites: bookworm\nComponents: main\nEnabled: yes\n",
     "http://on/debian\tbookworm\t-\tmain\n"},
    // Only a key file is an option of the one-line form: not a key written into the stanza,
    // whose lines are not fields, nor a fingerprint.
    {"Deb822OnlyAKeyFileIsAnOption", "keys.sources",
     "Types: deb\nURIs: http://k/debian\nSuites: bookworm\nComponents: main\n"
     "Signed-By:\n -----BEGIN PGP PUBLIC KEY BLOCK-----\n .\n Suites: evil\n"
     " -----END PGP PUBLIC KEY BLOCK-----\n"
     "\n"
     "Types: deb\nURIs: http://f/debian\nSuites: bookworm\nComponents: main\n"
     "Signed-By: A7236886F3CCCAAD148A27F80E98404D386FA1D9\n",
     "http://k/debian\tbookworm\t-\tmain\nhttp://f/debian\tbookworm\t-\tmain\n"},
    {"OneLineOptionsKept", "options.list",
     "deb [arch=amd64 signed-by=/etc/apt/keyrings/k.gpg] http://o/debian bookworm main non-free\n"
     "deb [ trusted=yes ] http://t/debian bookworm main\n",
     "http://o/debian\tbookworm\tarch=amd64 signed-by=/etc/apt/keyrings/k.gpg\tmain non-free\n"
     "http://t/debian\tbookworm\ttrusted=yes\tmain\n"},
    {"OneLineCommentsAndSourceLinesLeftOut", "sources.list",
     "# deb http://commented/debian bookworm main\n"
     "deb-src http://src/debian bookworm main\n"
     "\n"
     "deb http://deb.debian.org/debian bookworm main # the main archive\n"
     "deb http://short/debian\n",
     "http://deb.debian.org/debian\tbookworm\t-\tmain\n"},
    {"OneLineFlatRepositoryHasNoComponents", "flat.list", "deb file:/srv/repo ./\n",
     "file:/srv/repo\t./\t-\t\n"},
};

// Serves both the table test and the plain TEST_F below, which has no parameter and so must not
// call GetParam.
class AptSourcesTest : public testing::TestWithParam<SourcesCase> {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory; tests within one process run in turn and can reuse the name.
        dir = testing::TempDir() + "apt_sources." + std::to_string(getpid());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ignored;
        // The error_code overload does not throw on a filesystem error, so a failed cleanup does
        // not fail the test.
        std::filesystem::remove_all(dir, ignored);
    }

    std::string write(const std::string &name, const std::string &text) {
        const std::string path = dir + "/" + name;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the script is started on it.
        std::ofstream(path) << text;
        return path;
    }
    // The script's output for these files; a failure if it does not end with status 0.
    std::string sources(const std::vector<std::string> &files) {
        auto child =
            testsupport::ChildProcess::start(ROBOT_SOURCE_DIR "/scripts/apt-sources.sh", files);
        const auto status = child.waitExit(30s);
        // The status is tested before it is dereferenced, as the wait may yield none. EXPECT is
        // used because ASSERT needs a function returning void; the output is therefore still
        // returned and compared after a failure.
        EXPECT_TRUE(status && *status == 0) << child.howItEnded() << ": " << child.output();
        return child.output();
    }

    std::string dir;
};

TEST_P(AptSourcesTest, PrintsEachEnabledDebSourceALine) {
    const SourcesCase &c = GetParam();
    // The whole output is compared, so line order, tabs and the final newline all count.
    EXPECT_EQ(sources({write(c.fileName, c.text)}), c.expected);
}

// Each row's name becomes the test's suffix, so names must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Files, AptSourcesTest, testing::ValuesIn(cases),
                         [](const auto &info) { return std::string(info.param.name); });

// In the order given, as apt reads sources.list before sources.list.d; a missing file is none.
TEST_F(AptSourcesTest, ReadsTheFilesInOrderAndSkipsMissingOnes) {
    const std::string list = write("sources.list", "deb http://first/debian bookworm main\n");
    const std::string deb822 =
        write("z.sources", "Types: deb\nURIs: http://second/debian\nSuites: bookworm\n");
    // The missing path stands between the two real files, so stopping at it would lose the second
    // line. That line ends in an empty field because its stanza has no Components.
    EXPECT_EQ(sources({list, dir + "/missing.list", deb822}),
              "http://first/debian\tbookworm\t-\tmain\nhttp://second/debian\tbookworm\t-\t\n");
}

} // namespace
