# Entry points for users and CI. Each target does all the set-up it needs on a fresh Debian
# machine, and no more: the missing packages of the groups it needs are installed
# (scripts/install-deps.sh), the build is configured once with the parts it needs
# (scripts/configure.sh), then ninja builds what changed of what it uses.
#
#   make run        build and start robot_panel (headless: screenshots in out/screenshots/)
#   make run-plain  the same for robot_plain
#   make test       build everything and run every test, each test process on its own Xvfb
#   make            build everything (the programs, the tests and the documentation's tools)
#   make test-sanitize  the same in a second build with ASan, LSan and UBSan (build-sanitize)
#   make lint       clang-tidy (.clang-tidy) and cppcheck over the project's own code
#   make bench      build the benchmarks in their own build dir, run them, print the tables
#   make package    build the Debian package (CPack) into $(BUILD_DIR)/packages/
#   make install    build, then install what the package holds under PREFIX (/usr/local),
#                   inside DESTDIR if given (make install DESTDIR=/tmp/stage PREFIX=/usr)
#   make screenshots  regenerate the pictures in docs/images/ and the icons in data/icons/
#   make screenshot-readme  regenerate the README's picture of robot_panel, as make run takes it
#   make test-installed-glui  the project built against an installed GLUI, with every test: the
#                   toolkit installed in GLUI's layout into a prefix of its own, then a second
#                   build against it (build-installed-glui; scripts/test-installed-glui.sh).
#                   GLUI_LAYOUT_DUMP=OFF installs one that writes no layout file, as GLUI: the
#                   tests that need it must skip (build-installed-glui-nodump)
#   make test-fresh-root  make test from a fresh clone of HEAD on a minimal Debian root
#                   (debootstrap; root, several minutes; scripts/test-fresh-root.sh), of this
#                   machine's release or of SUITE (make test-fresh-root SUITE=trixie)
#   make test-debian-releases  test-fresh-root on Debian 12, 13 and testing in turn
#                   (bookworm, trixie, forky; about a quarter of an hour)
#   make windows    both programs for 64-bit Windows, cross-built with MinGW-w64, and their zip
#                   (build-windows/packages/robot-<version>-windows-x86_64.zip); freeglut and
#                   Dear ImGui are built once from Debian's source packages (scripts/windows-deps.sh)
#   make test-windows  the end-to-end tests against the .exe under Wine 10 with a window manager
#                   (scripts/test-windows.sh); on Debian 12, whose Wine is too old, in a fresh
#                   trixie root (test-fresh-root)
#   make clean      remove the build and the screenshots
#
# BUILD_DIR, WINDOWS_BUILD_DIR, BUILD_TYPE, TEST_TIMEOUT (seconds per test), JOBS (tests at once),
# PREFIX and DESTDIR can be overridden; CTEST_ARGS goes to make test's ctest
# (make test CTEST_ARGS="-L package").

BUILD_DIR ?= build
WINDOWS_BUILD_DIR ?= build-windows
SANITIZE_BUILD_DIR ?= build-sanitize
BENCH_BUILD_DIR ?= build-bench
BUILD_TYPE ?= RelWithDebInfo
TEST_TIMEOUT ?= 300
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CTEST_ARGS ?=
PREFIX ?= /usr/local
DESTDIR ?=

# The order of prerequisites matters (packages before configuring), so no parallel make here;
# ninja and ctest run in parallel themselves.
.NOTPARALLEL:
.DEFAULT_GOAL := build
.PHONY: configure build run run-plain test package install screenshots bench clean

# deps-GROUP+GROUP...: the missing Debian packages of those groups of scripts/install-deps.sh
# (deps-run+test installs the groups run and test), in one apt run.
deps-%:
	scripts/install-deps.sh $(subst +, ,$*)

# configure-PART+PART...: BUILD_DIR configured with the programs and those parts (tests, docs);
# configure-programs, with the programs only. A folder configured before gets the parts it
# lacks and keeps the others (scripts/configure.sh).
configure-%:
	BUILD_TYPE=$(BUILD_TYPE) scripts/configure.sh $(BUILD_DIR) $(filter-out programs,$(subst +, ,$*))

# What a developer's plain cmake configures: everything but the benchmarks.
ALL_DEPS := run+test+docs
ALL_PARTS := tests+docs

configure: deps-$(ALL_DEPS) configure-$(ALL_PARTS)

build: deps-$(ALL_DEPS) configure-$(ALL_PARTS)
	cmake --build $(BUILD_DIR)

# scripts/run.sh builds the program, and robot_screenshot where there is no display.
run: deps-run configure-programs
	BUILD_DIR=$(BUILD_DIR) scripts/run.sh robot_panel

run-plain: deps-run configure-programs
	BUILD_DIR=$(BUILD_DIR) scripts/run.sh robot_plain

test: deps-$(ALL_DEPS)+package configure-$(ALL_PARTS)
	cmake --build $(BUILD_DIR)
	ctest --test-dir $(BUILD_DIR) --output-on-failure --no-tests=error -j $(JOBS) \
		--timeout $(TEST_TIMEOUT) $(CTEST_ARGS)

# Any sanitizer report ends the process that made it with a non-zero status, failing its test.
.PHONY: test-sanitize
$(SANITIZE_BUILD_DIR)/build.ninja:
	cmake -S . -B $(SANITIZE_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DROBOT_SANITIZE=ON

test-sanitize: deps-$(ALL_DEPS)+package $(SANITIZE_BUILD_DIR)/build.ninja
	cmake --build $(SANITIZE_BUILD_DIR)
	ctest --test-dir $(SANITIZE_BUILD_DIR) --output-on-failure --no-tests=error -j $(JOBS) \
		--timeout $(TEST_TIMEOUT)

# The lint build has every part, so that all of the code is seen.
.PHONY: lint
lint: deps-$(ALL_DEPS)+lint
	scripts/lint.sh

bench: deps-run+bench
	cmake -S . -B $(BENCH_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
		-DROBOT_BUILD_BENCH=ON -DROBOT_BUILD_TESTS=OFF -DROBOT_BUILD_DOCS=OFF
	cmake --build $(BENCH_BUILD_DIR)
	BUILD_DIR=$(BENCH_BUILD_DIR) bench/run.sh

# Both build what BUILD_DIR is configured with: the programs at least.
package: deps-run+package configure-programs
	cmake --build $(BUILD_DIR) --target package

install: deps-run configure-programs
	cmake --build $(BUILD_DIR)
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

# robot_panel.png, the README's panel picture, is screenshot-readme's. scripts/screenshots.sh
# builds the programs and the tools it runs.
screenshots: deps-run+docs configure-docs screenshot-readme
	BUILD_DIR=$(BUILD_DIR) scripts/screenshots.sh

# Always headless, whatever DISPLAY says, so the picture is the same on any machine.
.PHONY: screenshot-readme
screenshot-readme: deps-run configure-programs
	env -u DISPLAY BUILD_DIR=$(BUILD_DIR) SHOTS=1 scripts/run.sh robot_panel
	mkdir -p docs/images
	cp out/screenshots/robot_panel-1.png docs/images/robot_panel.png

GLUI_LAYOUT_DUMP ?= ON
.PHONY: test-installed-glui
test-installed-glui: deps-$(ALL_DEPS)+package
	GLUI_LAYOUT_DUMP=$(GLUI_LAYOUT_DUMP) BUILD_TYPE=$(BUILD_TYPE) JOBS=$(JOBS) \
		TEST_TIMEOUT=$(TEST_TIMEOUT) scripts/test-installed-glui.sh

# The package installed with dpkg, the installed robot_plain started and the package removed
# again (PackageTest): only in the throwaway root of make test-fresh-root, which marks it so and
# runs this after make test there. make test itself leaves the package database alone.
FRESH_ROOT_MARK := /etc/robot-fresh-root
.PHONY: test-package-install in-fresh-root
in-fresh-root:
	@if [ ! -e $(FRESH_ROOT_MARK) ]; then \
		echo "test-package-install: this installs and removes the package robot with dpkg, so it" \
			"runs only in a throwaway root: make test-fresh-root runs it there" >&2; \
		exit 1; \
	fi
test-package-install: in-fresh-root deps-run+test+package configure-tests
	cmake --build $(BUILD_DIR) --target package_test
	ROBOT_TEST_PACKAGE_INSTALL=1 ctest --test-dir $(BUILD_DIR) --output-on-failure --no-tests=error \
		-R '^PackageTest\.' --timeout $(TEST_TIMEOUT)

# On this machine only debootstrap (deps-fresh-root); the fresh root installs its own packages.
# FRESH_ROOT_TARGETS: what make runs there (make test-fresh-root FRESH_ROOT_TARGETS="run package").
# SUITE: the Debian release of the root; empty, the one this machine's apt sources name.
FRESH_ROOT_TARGETS ?= test
SUITE ?=
.PHONY: test-fresh-root test-debian-releases
test-fresh-root: deps-fresh-root
	scripts/test-fresh-root.sh $(if $(SUITE),--suite $(SUITE)) $(FRESH_ROOT_TARGETS)

test-debian-releases: deps-fresh-root
	scripts/test-debian-releases.sh $(FRESH_ROOT_TARGETS)

# The toolchain file and the dependencies' prefix are set at the first configure only.
.PHONY: windows test-windows
windows: deps-run+windows
	scripts/windows-deps.sh $(WINDOWS_BUILD_DIR)/deps
	test -e $(WINDOWS_BUILD_DIR)/build.ninja || cmake -S . -B $(WINDOWS_BUILD_DIR) -G Ninja \
		-DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake \
		-DROBOT_WINDOWS_PREFIX=$(abspath $(WINDOWS_BUILD_DIR))/deps/prefix
	cmake --build $(WINDOWS_BUILD_DIR) --target package

# Its packages come in scripts/test-windows.sh: on Debian 12 only debootstrap here, the trixie
# root installs for itself.
test-windows:
	BUILD_DIR=$(BUILD_DIR) WINDOWS_BUILD_DIR=$(WINDOWS_BUILD_DIR) JOBS=$(JOBS) \
		TEST_TIMEOUT=$(TEST_TIMEOUT) scripts/test-windows.sh

clean:
	rm -rf $(BUILD_DIR) $(BENCH_BUILD_DIR) $(WINDOWS_BUILD_DIR) out
	rm -rf $(SANITIZE_BUILD_DIR) build-lint build-installed-glui build-installed-glui-nodump
