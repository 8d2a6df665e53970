// The package database as the tests read it: which package holds a file, what a package
// depends on. For the package's own dependencies (package_test) and for the groups of
// scripts/install-deps.sh (install_deps_test).
#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace packages {

// The package that holds a file, without its architecture; empty if none does. With merged
// /usr, a package may have registered the file under /lib while the loader names it under
// /usr/lib, or the other way round, so both are asked; then the same for the file that links
// end in (an alternative's /usr/bin/c++ is the compiler's package's file).
std::string ownerOf(const std::filesystem::path &file);

// Package names in a Depends field, without versions, alternatives counted alike.
std::set<std::string> dependedOn(const std::string &depends);

} // namespace packages
