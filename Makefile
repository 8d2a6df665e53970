# Entry points for users and CI; `make help` lists them. Each target does all the set-up it needs
# on a fresh Debian machine, and no more: the missing packages of the groups it needs are
# installed (scripts/install-deps.sh), then it runs CMake presets (CMakePresets.json: each build
# folder, its options, its tests' options) or a script that does. The folders are the presets':
# build/ for the developer's build, build-<preset> for the others.
#
# JOBS (tests at once; the test presets' 8), TEST_TIMEOUT (seconds per test without a time-out of
# its own; the test presets' 300) and CTEST_ARGS (more ctest options: make test CTEST_ARGS="-L
# package") go to the tests, in every target that runs them (scripts/run-tests.sh and the
# scripts that run tests put them together, in scripts/lib.sh's runTests); JOBS also to make
# lint's analysers (all cores). PREFIX (/usr/local) and DESTDIR go to make install.

JOBS ?=
TEST_TIMEOUT ?=
CTEST_ARGS ?=
export JOBS TEST_TIMEOUT CTEST_ARGS
PREFIX ?= /usr/local
DESTDIR ?=

# The order of prerequisites matters (packages before building), so no parallel make here;
# ninja and ctest run in parallel themselves.
.NOTPARALLEL:
.DEFAULT_GOAL := build
.PHONY: help build run run-plain test test-sanitize lint bench package install install-glui \
	screenshots screenshot-readme test-installed-glui test-package-install in-fresh-root \
	test-fresh-root test-debian-releases windows test-windows clean

help: ## these targets
	@awk -F ':.*## ' '/^[a-z][a-z-]*:.*## / { printf "  make %-22s %s\n", $$1, $$2 }' \
		$(firstword $(MAKEFILE_LIST))

# deps-GROUP+GROUP...: the missing Debian packages of those groups of scripts/install-deps.sh
# (deps-run+test installs the groups run and test), in one apt run.
deps-%:
	scripts/install-deps.sh $(subst +, ,$*)

# $(call suite,PRESET): the preset's folder configured and built, and its tests run, as its
# workflow preset does (which takes no options), with the options above.
define suite
cmake --preset $(1)
cmake --build --preset $(1)
scripts/run-tests.sh $(1)
endef

# The developer's build: the programs, the tests and the documentation's tools.
DEV_DEPS := run+test+docs

build: deps-$(DEV_DEPS) ## build everything that make test runs, in build/
	cmake --preset dev
	cmake --build --preset dev

# scripts/run.sh builds the program as it ships (the preset programs), and robot_screenshot
# where there is no display.
run: deps-run ## build and start robot_panel (headless: screenshots in out/screenshots/)
	scripts/run.sh robot_panel

run-plain: deps-run ## the same for robot_plain
	scripts/run.sh robot_plain

# The package tests check what ships, which the preset programs builds: built here first, so
# that its compiling is not left to a test.
test: deps-$(DEV_DEPS)+package ## build everything and run every test, each on its own Xvfb
	cmake --workflow --preset programs
	$(call suite,dev)

# Any sanitizer report ends the process that made it with a non-zero status, failing its test.
test-sanitize: deps-$(DEV_DEPS)+package ## every test under ASan, LSan and UBSan (build-sanitize)
	$(call suite,sanitize)

lint: deps-$(DEV_DEPS)+lint ## clang-tidy, cppcheck and shellcheck over the project's own code
	scripts/lint.sh

bench: deps-run+bench ## the benchmarks (build-bench), run, and their tables
	bench/run.sh

# The toolkit's two packages come from its own build (glui/CMakePresets.json, build-glui).
package: deps-run+package ## the Debian packages: robot's, and the toolkit's libglui0 and -dev
	cmake --workflow --preset package
	cd glui && cmake --workflow --preset glui-package

install: deps-run ## what the package holds, under PREFIX inside DESTDIR
	cmake --workflow --preset programs
	DESTDIR="$(DESTDIR)" cmake --install build-programs --prefix "$(PREFIX)"

install-glui: deps-run ## the toolkit alone, as its two packages hold it, under PREFIX in DESTDIR
	cd glui && cmake --workflow --preset glui
	DESTDIR="$(DESTDIR)" cmake --install build-glui --prefix "$(PREFIX)"

# robot_panel.png, the README's panel picture, is screenshot-readme's. The tools that take the
# others find the panel's controls through the toolkit's test hooks: the developer's build.
screenshots: deps-$(DEV_DEPS) screenshot-readme ## the pictures in docs/images/, the icons
	scripts/screenshots.sh

# Always headless, whatever DISPLAY says, so the picture is the same on any machine.
screenshot-readme: deps-run ## the README's picture of robot_panel, as make run takes it
	env -u DISPLAY SHOTS=1 scripts/run.sh robot_panel
	mkdir -p docs/images
	cp out/screenshots/robot_panel-1.png docs/images/robot_panel.png

# GLUI_TEST_HOOKS=OFF (the toolkit's CMake option): the toolkit installed as it ships, without
# its test hooks, which writes no layout file, as GLUI.
GLUI_TEST_HOOKS ?= ON
test-installed-glui: deps-$(DEV_DEPS)+package ## every test against the toolkit installed as GLUI
	GLUI_TEST_HOOKS=$(GLUI_TEST_HOOKS) scripts/test-installed-glui.sh

# The package installed with dpkg, the installed robot_plain started and the package removed
# again (PackageTest): only in the throwaway root of make test-fresh-root, which marks it so and
# runs this after make test there. make test itself leaves the package database alone.
FRESH_ROOT_MARK := /etc/robot-fresh-root
in-fresh-root:
	@if [ ! -e $(FRESH_ROOT_MARK) ]; then \
		echo "test-package-install: this installs and removes the package robot with dpkg, so it" \
			"runs only in a throwaway root: make test-fresh-root runs it there" >&2; \
		exit 1; \
	fi
test-package-install: in-fresh-root deps-$(DEV_DEPS)+package ## the package through dpkg (fresh root only)
	cmake --preset dev
	cmake --build --preset dev --target package_test
	scripts/run-tests.sh package-install

# On this machine only debootstrap (deps-fresh-root); the fresh root installs its own packages.
# FRESH_ROOT_TARGETS: what make runs there (make test-fresh-root FRESH_ROOT_TARGETS="run package").
# SUITE: the Debian release of the root; empty, the one this machine's apt sources name.
FRESH_ROOT_TARGETS ?= test
SUITE ?=
test-fresh-root: deps-fresh-root ## make test from a fresh clone on a minimal Debian root
	scripts/test-fresh-root.sh $(if $(SUITE),--suite $(SUITE)) $(FRESH_ROOT_TARGETS)

test-debian-releases: deps-fresh-root ## test-fresh-root on Debian 12, 13 and testing in turn
	scripts/test-debian-releases.sh $(FRESH_ROOT_TARGETS)

# freeglut and Dear ImGui are built once from Debian's source packages, into the prefix that the
# Windows presets name.
windows: deps-run+windows ## both programs for 64-bit Windows and their zip (build-windows)
	scripts/windows-deps.sh build-windows/deps
	cmake --workflow --preset windows

# Its packages come in scripts/test-windows.sh: on Debian 12 only debootstrap here, the trixie
# root installs for itself.
test-windows: ## the end-to-end tests against the .exe under Wine 10
	scripts/test-windows.sh

clean: ## remove the build folders and out/
	rm -rf build build-* out
